#pragma once
// The page's calls into the program: {id, cmd, args} messages, checked for their sender and
// their arguments before any command runs.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace mizanet {

class Bridge {
 public:
  using Json = nlohmann::json;
  // A command answers through the reply, now or later (or never, for a restart).
  using Handler = std::function<void(const Json& args, std::shared_ptr<platform::Reply> reply)>;

  explicit Bridge(std::string window_label);

  // `string_keys` are the arguments the command needs, each a JSON string.
  void add(std::string name, std::vector<std::string> string_keys, Handler handler);
  // Shorthand for commands that answer at once with a value or a Turkish error.
  void add_sync(std::string name, std::vector<std::string> string_keys,
                std::function<Result<Json>(const Json& args)> handler);

  void handle(const platform::PageMessage& message, std::shared_ptr<platform::Reply> reply) const;

 private:
  struct Command {
    std::vector<std::string> string_keys;
    Handler handler;
  };
  std::string window_label_;
  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace mizanet
