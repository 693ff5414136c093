/*
 * Writes a JSON value as text with two-space indentation, one member or element per line and ": "
 * after each key. It recurses with a depth that sets the indent. Strings escape only quotes,
 * backslashes and control bytes, so other bytes, UTF-8 included, pass through. Numbers keep their
 * integer or floating kind.
 */
#include "mcp_kurulum/pretty_json.h"

#include <array>
#include <charconv>
#include <cmath>

namespace mcp_kurulum {
namespace {

using nlohmann::json;

void write_string(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast keeps bytes of 0x80 and above, which are negative as char, out of this branch,
        // so UTF-8 is copied unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0x0F];
          out += kHex[c & 0x0F];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Shortest text that reads back as the same double; a whole value keeps a
// ".0" so that it stays a floating-point number.
void write_double(std::string& out, double value) {
  if (!std::isfinite(value)) {  // the reader refuses these, so none arrive here
    out += "null";
    return;
  }
  std::array<char, 32> buffer{};
  // 32 bytes hold any shortest double form, so to_chars has room for every finite value.
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  out += text;
  // Example: 2.0 prints as "2" and gains ".0"; 1e+20 already has an "e" and stays as it is.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void write_value(std::string& out, const json& value, std::size_t depth) {
  // Members sit one level deeper than their closing bracket: at depth 1 that is four spaces inside
  // and two before the bracket.
  const std::string inner((depth + 1) * 2, ' ');
  const std::string outer(depth * 2, ' ');
  switch (value.type()) {
    case json::value_t::object: {
      if (value.empty()) {
        out += "{}";
        return;
      }
      out += "{\n";
      bool first = true;
      // Keys come out in the object's iteration order, which nlohmann::json keeps sorted, so
      // rewritten files list keys alphabetically.
      for (const auto& [key, member] : value.items()) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        write_string(out, key);
        out += ": ";
        write_value(out, member, depth + 1);
      }
      out += "\n" + outer + "}";
      return;
    }
    case json::value_t::array: {
      if (value.empty()) {
        out += "[]";
        return;
      }
      out += "[\n";
      bool first = true;
      for (const json& element : value) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        write_value(out, element, depth + 1);
      }
      out += "\n" + outer + "]";
      return;
    }
    case json::value_t::string:
      write_string(out, value.get_ref<const std::string&>());
      return;
    case json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case json::value_t::number_integer:
      out += std::to_string(value.get<std::int64_t>());
      return;
    case json::value_t::number_unsigned:
      out += std::to_string(value.get<std::uint64_t>());
      return;
    case json::value_t::number_float:
      write_double(out, value.get<double>());
      return;
    case json::value_t::null:
    case json::value_t::binary:
    case json::value_t::discarded:
      // Binary and discarded values cannot come from parsed text; they are written as null, like
      // null itself.
      out += "null";
      return;
  }
}

}  // namespace

std::string to_pretty_json(const nlohmann::json& value) {
  std::string out;
  write_value(out, value, 0);
  return out;
}

}  // namespace mcp_kurulum
