/*
 * Edits the connector table of a TOML file line by line. remove_toml_block drops the header line
 * and the lines after it, up to the next line that starts with "[". with_toml_table appends a
 * fresh table at the end. The path functions read with read_utf8_file and write through
 * write_config. add treats a missing file as empty; remove fails on it.
 */
#include "mcp_kurulum/toml_table.h"

#include <vector>

#include "mcp_kurulum/text_file.h"
#include "mcp_kurulum/utf8.h"
#include "mcp_kurulum/write_config.h"

namespace mcp_kurulum {
namespace {

// Splits on line feeds and strips one carriage return before each feed. A last line with no feed
// keeps any '\r'. A trailing feed adds no empty line: "a\nb\n" gives {"a", "b"}, and empty text
// gives no lines.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (feed == std::string_view::npos) break;
    text.remove_prefix(feed + 1);
  }
  return lines;
}

// A TOML basic string holding `text`. An address is written as it is; the
// escapes only matter for a quote, backslash or control character, which
// could otherwise end the string and add settings of their own.
std::string toml_basic_string(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string remove_toml_block(std::string_view text) {
  std::string out;
  bool skipping = false;
  bool first = true;
  for (const std::string_view line : split_lines(text)) {
    const std::string_view trimmed = trim_unicode_space(line);
    // The header is compared after trimming, so an indented header still matches. A header
    // followed by a trailing comment does not.
    if (trimmed == kTomlHeader) {
      skipping = true;
      continue;
    }
    // Inside the block every line is dropped until a trimmed line starts with '['. An array table
    // such as [[x]] also ends it. A repeated header starts skipping again.
    if (skipping && !trimmed.starts_with('[')) continue;
    skipping = false;
    if (!first) out += '\n';
    first = false;
    out += line;
  }
  // Kept lines are joined with feeds and given one final feed. An empty result stays empty.
  if (!out.empty() && !out.ends_with('\n')) out += '\n';
  return out;
}

std::string with_toml_table(std::string_view text, std::string_view url) {
  std::string out = remove_toml_block(text);
  // Leaves one blank line between earlier content and the table: "a\n" becomes "a\n\n".
  if (!out.empty() && !out.ends_with("\n\n")) out += '\n';
  out += kTomlHeader;
  out += "\nurl = " + toml_basic_string(url) + "\n";
  return out;
}

mizanet::Result<void> add_toml_table(const std::filesystem::path& path, std::string_view url) {
  std::string text;
  if (metadata_readable(path)) {
    auto read = read_utf8_file(path);
    if (!read) return mizanet::fail("Dosya okunamadı: " + read.error());
    text = std::move(read.value());
  }
  return write_config(path, with_toml_table(text, url));
}

mizanet::Result<void> remove_toml_table(const std::filesystem::path& path) {
  auto text = read_utf8_file(path);
  if (!text) return mizanet::fail(text.error());
  return write_config(path, remove_toml_block(text.value()));
}

}  // namespace mcp_kurulum
