#pragma once
// The operating system's own wording of a failure, as the user is shown it.
#include <string>

namespace mcp_kurulum {

// "No such file or directory (os error 2)" for ENOENT.
std::string system_error_text(int error_number);

}  // namespace mcp_kurulum
