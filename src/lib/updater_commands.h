#pragma once
// The updater's bridge commands: `updater.check`, `updater.download`, `updater.install` and
// `updater.download_and_install`. Network and disk work runs off the event-loop thread; answers
// and progress events go back through the loop.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "lib/bridge.h"
#include "updater/updater.h"

namespace mizanet {

struct UpdaterHost {
  // Queues work for the event-loop thread; false when the loop cannot take it.
  std::function<bool(std::function<void()>)> on_loop;
  // Delivers a named event to the page's listeners; called on the loop thread.
  std::function<void(const std::string& event, const nlohmann::json& payload)> emit;
};

// The settings the program runs with: the release address and key fixed at build time, the
// running version, this platform's target and the program file to replace.
updater::Settings program_update_settings(const std::string& executable);

class UpdaterCommands {
 public:
  struct State;
  explicit UpdaterCommands(std::shared_ptr<State> state);
  // Work still running afterwards neither answers nor reports.
  ~UpdaterCommands();
  UpdaterCommands(const UpdaterCommands&) = delete;
  UpdaterCommands& operator=(const UpdaterCommands&) = delete;

 private:
  std::shared_ptr<State> state_;
};

std::unique_ptr<UpdaterCommands> add_updater_commands(Bridge& bridge, updater::Settings settings, UpdaterHost host);

}  // namespace mizanet
