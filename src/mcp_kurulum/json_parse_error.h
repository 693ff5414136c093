#pragma once
// The parser error text the user reads: a short English message followed by
// " at line L column C", counted in the text the parser was given.
#include <optional>
#include <string>
#include <string_view>

namespace mcp_kurulum {

// Deepest nesting of arrays and objects a configuration file may have; deeper
// files are refused rather than risking the stack in the writer.
inline constexpr int kMaxJsonNesting = 128;

// Why strict JSON parsing rejects `text`, e.g. "trailing comma at line 3
// column 1". Only meaningful for a text the parser rejects.
std::string describe_json_parse_failure(std::string_view text);

// For a text that parses: the error text when its nesting goes deeper than
// kMaxJsonNesting, else nothing.
std::optional<std::string> json_nesting_failure(std::string_view text);

}  // namespace mcp_kurulum
