#pragma once
// Many clients accept // and /* */ comments in their JSON settings; the parser
// does not, so they are cut out first.
#include <string>
#include <string_view>

namespace mcp_kurulum {

// Drops line and block comments outside string literals; everything else,
// line feeds after line comments included, is copied unchanged.
std::string strip_json_comments(std::string_view text);

}  // namespace mcp_kurulum
