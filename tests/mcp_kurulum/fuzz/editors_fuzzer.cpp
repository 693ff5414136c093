// Runs the settings editors over arbitrary files. The first byte picks the
// editor and its options, the rest is the file. Beyond not crashing: the
// written JSON reads back as what was written, and installing then removing
// keeps every other member (JSON) or every kept line (TOML).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "mcp_kurulum/entry_forms.h"
#include "mcp_kurulum/json_comments.h"
#include "mcp_kurulum/json_config.h"
#include "mcp_kurulum/json_entry.h"
#include "mcp_kurulum/pretty_json.h"
#include "mcp_kurulum/toml_table.h"
#include "mcp_kurulum/utf8.h"

namespace {

using nlohmann::json;
using namespace mcp_kurulum;

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

json reread(const json& value) {
  const auto back = parse_json_config(to_pretty_json(value) + "\n");
  require(back.ok(), "written JSON does not read back");
  require(back.value() == value, "written JSON reads back different");
  return back.value();
}

void check_json(std::string_view text, std::uint8_t options) {
  require(strip_json_comments(text).size() <= text.size(), "comment removal added bytes");
  const auto original = parse_json_config(text);
  if (!original) {
    require(!original.error().empty(), "empty error text");
    return;
  }
  const json& before = original.value();
  const std::string key = (options & 2) ? "servers" : "mcpServers";
  const EntryForm forms[] = {EntryForm::UrlOnly, EntryForm::TypeAndUrl, EntryForm::NpxCommand};
  const json entry = json_entry(forms[(options >> 2) % 3], "https://mcp.example/mcp");

  const auto installed = with_json_entry(before, key, entry);
  if (!installed) {
    require(before.contains(key) && !before[key].is_object(), "refused a usable file");
    return;
  }
  const json after_install = reread(installed.value());
  require(after_install[key]["mizanet"] == entry, "entry missing after install");
  const json after_remove = reread(without_json_entry(after_install, key));

  for (const auto& [name, value] : before.items()) {
    if (name == key) continue;
    require(after_remove.contains(name) && after_remove[name] == value, "member lost");
  }
  const json& servers = after_remove[key];
  require(servers.is_object() && !servers.contains("mizanet"), "entry left after remove");
  if (before.contains(key)) {
    for (const auto& [name, value] : before[key].items()) {
      if (name == "mizanet") continue;
      require(servers.contains(name) && servers[name] == value, "other server lost");
    }
  }
  require(after_remove.size() == before.size() + (before.contains(key) ? 0 : 1),
          "members added");
}

// Lines without their ends (carriage returns before the end count as part of
// it), trailing blank lines dropped: the content removal must keep.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    while (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (feed == std::string_view::npos) break;
    text.remove_prefix(feed + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

void check_toml(std::string_view text, std::uint8_t options) {
  if (!is_valid_utf8(text)) return;  // refused before editing
  const std::string url = (options & 2) ? "https://x\"\n[evil]\\" : "https://mcp.example/mcp";
  const std::string kept = remove_toml_block(text);
  const std::string installed = with_toml_table(text, url);

  // A second install replaces the table; only blank lines may differ, since
  // each pass drops one blank line at the end of the kept text.
  const auto non_blank = [](std::string_view file) {
    auto lines = lines_of(file);
    std::erase_if(lines, [](std::string_view line) { return line.empty(); });
    return lines;
  };
  require(non_blank(with_toml_table(installed, url)) == non_blank(installed),
          "second install differs");
  require(lines_of(remove_toml_block(installed)) == lines_of(kept), "install-remove lost lines");
  int headers = 0;
  for (const std::string_view line : lines_of(installed)) {
    headers += trim_unicode_space(line) == kTomlHeader ? 1 : 0;
  }
  require(headers == 1, "not exactly one connector table");

  // Removal only drops lines: what is kept appears in the original, in order.
  const auto original = lines_of(text);
  std::size_t at = 0;
  for (const std::string_view line : lines_of(kept)) {
    while (at < original.size() && original[at] != line) ++at;
    require(at < original.size(), "removal invented a line");
    ++at;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    check_toml(text, data[0]);
  } else {
    check_json(text, data[0]);
  }
  return 0;
}
