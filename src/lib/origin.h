#pragma once
#include <string_view>

namespace mizanet {
// True for pages served by this program: http://localhost on one of the candidate ports.
bool is_local_origin(std::string_view page_uri);
}  // namespace mizanet
