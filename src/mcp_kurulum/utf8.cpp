/*
 * Decodes UTF-8 one sequence at a time with decode_at. is_valid_utf8 walks that across the whole
 * text, and trim_unicode_space applies it at both ends of a view. Trimming from the end steps back
 * with last_character_start. Each side stops at the first character that is not white space or
 * fails to decode.
 */
#include "mcp_kurulum/utf8.h"

#include <cstdint>
#include <optional>

namespace mcp_kurulum {
namespace {

struct Decoded {
  char32_t code_point;
  std::size_t length;
};

// Decodes one well-formed sequence at `at`: shortest form only, no surrogates,
// nothing above U+10FFFF.
std::optional<Decoded> decode_at(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  // ASCII bytes are their own code point.
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t code_point = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code_point = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code_point = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code_point = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is rejected before its continuation bytes are read.
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    code_point = (code_point << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms fail the minimum: C0 80 decodes to 0, below 0x80. F4 90 80 80 decodes to
  // 0x110000 and fails the upper bound.
  if (code_point < minimum || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    return std::nullopt;
  }
  return Decoded{code_point, length};
}

// The code points that carry the Unicode White_Space property, given as ranges and single values.
bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// Where the last character of a valid UTF-8 text begins.
std::size_t last_character_start(std::string_view text) {
  // Steps back over continuation bytes (10xxxxxx). Both callers keep text non-empty, so size() - 1
  // does not wrap.
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<std::uint8_t>(text[start]) & 0xC0) == 0x80) --start;
  return start;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = decode_at(text, at);
    if (!decoded) return false;
    at += decoded->length;
  }
  return true;
}

std::string_view trim_unicode_space(std::string_view text) {
  while (!text.empty()) {
    const auto first = decode_at(text, 0);
    if (!first || !is_unicode_space(first->code_point)) break;
    text.remove_prefix(first->length);
  }
  while (!text.empty()) {
    const std::size_t start = last_character_start(text);
    const auto last = decode_at(text, start);
    if (!last || !is_unicode_space(last->code_point)) break;
    // Removes the whole last character, one to four bytes.
    text.remove_suffix(text.size() - start);
  }
  return text;
}

}  // namespace mcp_kurulum
