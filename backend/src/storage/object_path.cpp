/*
 * Parses and checks storage object addresses, picks the file part out of multipart/form-data
 * upload bodies, and builds signed download tokens and links. The parsed address feeds the storage
 * routes, while the signed token ties a bucket-and-name string to an expiry so the download route
 * can check it later. None of these functions touch the database or the filesystem.
 */
#include "storage/object_path.h"

#include "core/jwt.h"
#include "core/query_string.h"

#include <cctype>
#include <vector>

namespace mizanet::backend {
namespace {

// A boundary sent as "abc" with quotes comes back as abc; a lone quote character is left
// unchanged.
std::string_view trim_quotes(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

// Decodes first and then splits, so every check applies to the decoded text. The loop runs while
// start <= size so that a trailing slash yields a final empty segment. For example,
// "avatars/u1/a.png" splits into three segments, giving bucket "avatars" and name "u1/a.png".
// "avatars/" becomes ["avatars", ""] and is refused for the empty segment, and a lone "avatars" is
// refused for having fewer than two segments.
std::optional<ObjectAddress> parse_object_address(std::string_view text) {
  auto decoded = percent_decode(text, Plus::Literal);
  if (!decoded || decoded->size() > 1024) return std::nullopt;
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= decoded->size()) {
    auto slash = decoded->find('/', start);
    if (slash == std::string::npos) slash = decoded->size();
    segments.push_back(decoded->substr(start, slash - start));
    start = slash + 1;
  }
  if (segments.size() < 2) return std::nullopt;
  for (const auto& s : segments) {
    if (s.empty() || s == "." || s == "..") return std::nullopt;
    for (unsigned char c : s) {
      if (c < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
    }
  }
  ObjectAddress address;
  address.bucket = segments.front();
  // The name is the rest of the decoded text after the bucket and its slash, so inner slashes are
  // kept as they are.
  address.name = decoded->substr(address.bucket.size() + 1);
  return address;
}

// Both the multipart type and a boundary parameter must be present. The boundary ends at the next
// ';' and may be quoted.
std::optional<UploadedFile> multipart_file(std::string_view content_type, std::string_view body) {
  const auto at = content_type.find("boundary=");
  if (content_type.find("multipart/form-data") == std::string_view::npos || at == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view boundary = content_type.substr(at + 9);
  boundary = boundary.substr(0, boundary.find(';'));
  boundary = trim_quotes(boundary);
  if (boundary.empty()) return std::nullopt;
  const std::string delimiter = "--" + std::string(boundary);
  // Anything before the first delimiter is skipped. Each part must start with delimiter plus CRLF
  // and have a blank line after its headers, and its content ends at CRLF plus the next delimiter.
  // The first part whose headers mention filename= is returned.
  std::size_t pos = body.find(delimiter);
  while (pos != std::string_view::npos) {
    pos += delimiter.size();
    if (body.substr(pos, 2) == "--") return std::nullopt;  // closing delimiter: no file part
    if (body.substr(pos, 2) != "\r\n") return std::nullopt;
    pos += 2;
    const auto headers_end = body.find("\r\n\r\n", pos);
    if (headers_end == std::string_view::npos) return std::nullopt;
    const std::string_view headers = body.substr(pos, headers_end - pos);
    const auto content_start = headers_end + 4;
    const auto next = body.find("\r\n" + delimiter, content_start);
    if (next == std::string_view::npos) return std::nullopt;
    if (headers.find("filename=") != std::string_view::npos) {
      UploadedFile file;
      file.bytes = std::string(body.substr(content_start, next - content_start));
      file.content_type = "application/octet-stream";
      std::size_t line_start = 0;
      // Header names are matched without regard to case, and spaces after the colon are dropped. A
      // Content-Type line with nothing after the colon is ignored, so the octet-stream default
      // stays.
      while (line_start < headers.size()) {
        auto line_end = headers.find("\r\n", line_start);
        if (line_end == std::string_view::npos) line_end = headers.size();
        const std::string_view line = headers.substr(line_start, line_end - line_start);
        const std::string_view name = "content-type:";
        if (line.size() > name.size()) {
          std::string lowered(line.substr(0, name.size()));
          for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          if (lowered == name) {
            std::string_view value = line.substr(name.size());
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            file.content_type = std::string(value);
          }
        }
        line_start = line_end + 2;
      }
      return file;
    }
    // Moves past the CRLF so that pos sits on the next delimiter for the next pass of the loop.
    pos = next + 2;
  }
  return std::nullopt;
}

std::string signed_link_token(const std::string& bucket_and_name, std::int64_t now, std::int64_t seconds,
                              const std::string& secret) {
  // With now=1000 and seconds=60, the claims are iat 1000 and exp 1060. The url claim holds the
  // unencoded "<bucket>/<name>".
  return jwt_sign({{"url", bucket_and_name}, {"iat", now}, {"exp", now + seconds}}, secret);
}

std::string signed_link(const std::string& site, const std::string& bucket_and_name, std::int64_t now,
                        std::int64_t seconds, const std::string& secret) {
  // Bytes other than letters, digits, "-_.~" and '/' become %XX in uppercase hex. A space becomes
  // %20, and each byte of a multi-byte character is encoded on its own. The token still carries
  // the raw name.
  static const char* hex = "0123456789ABCDEF";
  std::string path;
  for (unsigned char c : bucket_and_name) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
      path.push_back(static_cast<char>(c));
    } else {
      path += {'%', hex[c >> 4], hex[c & 15]};
    }
  }
  return site + "/storage/v1/object/sign/" + path + "?token=" + signed_link_token(bucket_and_name, now, seconds, secret);
}

}  // namespace mizanet::backend
