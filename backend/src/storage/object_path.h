#pragma once
// Pure pieces of the storage API: object addresses, signed download links and multipart
// upload bodies.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mizanet::backend {

struct ObjectAddress {
  std::string bucket;
  std::string name;  // the path inside the bucket, segments joined by '/'
};

// "<bucket>/<path>" from the part of the request path after the route, percent-decoded.
// Refuses empty, "." and ".." segments, backslashes, control characters and over-long names.
std::optional<ObjectAddress> parse_object_address(std::string_view text);

// The token the sign route issues for "<bucket>/<path>" and the download route reads back.
std::string signed_link_token(const std::string& bucket_and_name, std::int64_t now, std::int64_t seconds,
                              const std::string& secret);

// A whole download address on `site`, each path segment percent-encoded.
std::string signed_link(const std::string& site, const std::string& bucket_and_name, std::int64_t now,
                        std::int64_t seconds, const std::string& secret);

struct UploadedFile {
  std::string content_type;
  std::string bytes;
};

// The file part (the one with a filename) of a multipart/form-data body.
std::optional<UploadedFile> multipart_file(std::string_view content_type, std::string_view body);

}  // namespace mizanet::backend
