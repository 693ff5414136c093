#include "mcp_kurulum/entry_forms.h"

namespace mcp_kurulum {

nlohmann::json json_entry(EntryForm form, const std::string& url) {
  switch (form) {
    case EntryForm::TypeAndUrl:
      return {{"type", "http"}, {"url", url}};
    case EntryForm::NpxCommand:
      // The desktop app only starts local programs, so mcp-remote bridges it
      // to the remote address.
      return {{"command", "npx"}, {"args", {"-y", "mcp-remote", url}}};
    case EntryForm::UrlOnly:
    case EntryForm::TomlTable:
      break;
  }
  return {{"url", url}};
}

}  // namespace mcp_kurulum
