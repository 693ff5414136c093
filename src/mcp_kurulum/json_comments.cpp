#include "mcp_kurulum/json_comments.h"

namespace mcp_kurulum {

// Works on bytes: every character it looks for is ASCII, and UTF-8 never uses
// an ASCII byte inside a longer sequence.
std::string strip_json_comments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool in_string = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (in_string) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) {
        out += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') in_string = false;
      ++i;
      continue;
    }
    if (c == '"') {
      in_string = true;
      out += c;
      ++i;
      continue;
    }
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '/' && next == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
      continue;
    }
    if (c == '/' && next == '/') {
      const std::size_t end = text.find('\n', i + 2);
      i = end == std::string_view::npos ? text.size() : end;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace mcp_kurulum
