/*
 * Keeps listener ids mapped to event names and turns one emitted payload into one script per
 * matching listener. Ids run "l1", "l2", ... and are not reused while the hub lives.
 */
#include "lib/event_hub.h"

namespace mizanet {

std::string EventHub::listen(const std::string& event) {
  std::string id = "l" + std::to_string(++next_);
  listeners_[id] = event;
  return id;
}

void EventHub::unlisten(const std::string& id) { listeners_.erase(id); }

std::vector<std::string> EventHub::delivery_scripts(const std::string& event, const nlohmann::json& payload) const {
  std::vector<std::string> scripts;
  for (const auto& [id, name] : listeners_) {
    if (name != event) continue;
    // The id and payload are JSON-encoded so they appear as literals in the script, and the guard
    // makes the script do nothing on a page without the bridge.
    scripts.push_back("window.__MIZANET__ && window.__MIZANET__.__deliver(" + nlohmann::json(id).dump() + ", " +
                      payload.dump() + ");");
  }
  return scripts;
}

}  // namespace mizanet
