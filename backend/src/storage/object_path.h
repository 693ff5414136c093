#pragma once
// Pure pieces of the storage API: object addresses and multipart upload bodies.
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

struct UploadedFile {
  std::string content_type;
  std::string bytes;
};

// The file part (the one with a filename) of a multipart/form-data body.
std::optional<UploadedFile> multipart_file(std::string_view content_type, std::string_view body);

}  // namespace mizanet::backend
