#pragma once
// The few UTF-8 facts the editors need: validity and Unicode white space.
#include <string_view>

namespace mcp_kurulum {

bool is_valid_utf8(std::string_view text);

// Strips characters with the Unicode White_Space property from both ends.
// The text must be valid UTF-8.
std::string_view trim_unicode_space(std::string_view text);

}  // namespace mcp_kurulum
