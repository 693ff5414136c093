#pragma once
// Named events from the program to the page: the page listens by name, the program emits.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace mizanet {

class EventHub {
 public:
  std::string listen(const std::string& event);
  void unlisten(const std::string& id);
  // The page scripts that deliver the payload to every listener of the event.
  std::vector<std::string> delivery_scripts(const std::string& event, const nlohmann::json& payload) const;

 private:
  unsigned long next_ = 0;
  std::map<std::string, std::string> listeners_;  // listener id → event name
};

}  // namespace mizanet
