/*
 * Registers the updater commands on the bridge, runs their work on detached threads, and posts
 * replies and progress events back to the loop thread. A shared State holds the settings, the host
 * callbacks, the updates found by check keyed by increasing rid, and any downloaded archive, all
 * behind one mutex. updater.check stores an update and returns its rid. The download, install and
 * download_and_install commands take a rid, claim the single busy slot, and free it when they end.
 * Destroying the returned UpdaterCommands marks the state dead, after which worker threads post
 * nothing more to the loop.
 */
#include "lib/updater_commands.h"

#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "config.h"
#include "update_key.h"

namespace mizanet {

using Json = nlohmann::json;

// Shared through shared_ptr by the handlers, the worker threads and UpdaterCommands, so it lives
// until the last of them lets go.
struct UpdaterCommands::State {
  updater::Settings settings;
  UpdaterHost host;
  std::mutex mutex;
  bool alive = true;
  bool busy = false;  // one download or install at a time
  long next_rid = 0;
  struct Held {
    updater::Update update;
    std::optional<std::string> archive;  // once downloaded
  };
  std::map<long, Held> updates;

  // Runs `task` on the loop thread while the commands still exist.
  void to_loop(std::function<void()> task) {
    std::lock_guard lock(mutex);
    // Once alive is false, tasks are dropped, including any reply still pending.
    if (alive) host.on_loop(std::move(task));
  }
  void answer(const std::shared_ptr<platform::Reply>& reply, Result<Json> result) {
    to_loop([reply, result = std::move(result)] {
      if (result) {
        reply->resolve(result.value().dump());
      } else {
        reply->reject(result.error());
      }
    });
  }
  void emit(const std::string& channel, Json payload) {
    // An empty channel means the caller asked for no progress events.
    if (channel.empty()) return;
    to_loop([deliver = host.emit, channel, payload = std::move(payload)] { deliver(channel, payload); });
  }
};

namespace {

using State = UpdaterCommands::State;

// The rid is the handle the page passes back to the download and install commands.
Json handle_json(long rid, const updater::Update& update) {
  return {{"rid", rid},
          {"currentVersion", update.current_version},
          {"version", update.version},
          {"date", update.date},
          {"body", update.body},
          {"rawJson", update.raw}};
}

// A start with a known length of 1000 gives {"event":"Started","data":{"contentLength":1000}}; an
// unknown length leaves data empty.
Json progress_json(const updater::Progress& p) {
  switch (p.kind) {
    case updater::Progress::Kind::started: {
      Json data = Json::object();
      if (p.content_length) data["contentLength"] = *p.content_length;
      return {{"event", "Started"}, {"data", data}};
    }
    case updater::Progress::Kind::progress:
      return {{"event", "Progress"}, {"data", {{"chunkLength", p.chunk_length}}}};
    case updater::Progress::Kind::finished:
      break;
  }
  return {{"event", "Finished"}};
}

// The work of one call, off the loop thread; `state` keeps what it needs alive.
void off_loop(std::shared_ptr<State> state, std::shared_ptr<platform::Reply> reply,
              std::function<Result<Json>(State&)> work) {
  // The lambda's copy of the state keeps it alive even after UpdaterCommands is destroyed.
  std::thread([state = std::move(state), reply = std::move(reply), work = std::move(work)] {
    state->answer(reply, work(*state));
  }).detach();
}

// Checked here because these commands declare no string keys, so the bridge checks nothing.
Result<long> rid_of(const std::string& command, const Json& args) {
  if (!args.contains("rid") || !args["rid"].is_number_integer()) {
    return fail("\"" + command + "\" komutu için \"rid\" değeri sayı olmalı.");
  }
  return args["rid"].get<long>();
}

// Takes the update for a download or install, or says why it cannot.
Result<updater::Update> claim(State& state, long rid) {
  std::lock_guard lock(state.mutex);
  const auto found = state.updates.find(rid);
  if (found == state.updates.end()) return fail("Güncelleme bulunamadı, yeniden kontrol edin.");
  // The rid must exist before busy is tested, and both happen under one lock, so two calls cannot
  // both take the slot.
  if (state.busy) return fail("Bir güncelleme zaten indiriliyor.");
  state.busy = true;
  return found->second.update;
}

Result<std::string> download(State& state, long rid, const updater::Update& update, const std::string& channel) {
  // The first callback emits each progress step on the channel. The second reports true once the
  // commands have been destroyed.
  auto archive = updater::download_update(state.settings, update, [&](const updater::Progress& p) {
    state.emit(channel, progress_json(p));
  }, [&] {
    std::lock_guard lock(state.mutex);
    return !state.alive;
  });
  if (archive) {
    std::lock_guard lock(state.mutex);
    // The archive is kept only while its rid is still held.
    if (auto held = state.updates.find(rid); held != state.updates.end()) held->second.archive = archive.value();
  }
  return archive;
}

Result<std::string> kept_archive(State& state, long rid) {
  std::lock_guard lock(state.mutex);
  const auto held = state.updates.find(rid);
  // updater.install needs an earlier successful download of the same rid.
  if (held == state.updates.end() || !held->second.archive) return fail("Önce güncelleme indirilmeli.");
  return *held->second.archive;
}

enum class Steps { download, install, download_and_install };

Result<Json> transfer(State& state, long rid, const updater::Update& update, const std::string& channel, Steps steps) {
  // install reuses the kept archive, while the other two steps download first.
  auto archive = steps == Steps::install ? kept_archive(state, rid) : download(state, rid, update, channel);
  Result<void> done = archive ? Result<void>() : Result<void>(Error{archive.error()});
  if (archive && steps != Steps::download) done = updater::install_update(state.settings, update, archive.value());
  std::lock_guard lock(state.mutex);
  // busy is cleared on every outcome, so a failed transfer can be retried with the same rid.
  state.busy = false;
  // An installed update is done with; its archive need not stay in memory.
  if (done && steps != Steps::download) state.updates.erase(rid);
  if (!done) return Error{done.error()};
  return Json(nullptr);
}

std::string channel_of(const Json& args) {
  return args.contains("kanal") && args["kanal"].is_string() ? args["kanal"].get<std::string>() : std::string();
}

// The rid is checked and the slot claimed on the calling thread, so a rejection comes back at once
// and only accepted calls start a worker.
Bridge::Handler transfer_command(std::shared_ptr<State> state, std::string command, Steps steps) {
  return [state, command, steps](const Json& args, std::shared_ptr<platform::Reply> reply) {
    const auto rid = rid_of(command, args);
    if (!rid) return reply->reject(rid.error());
    auto update = claim(*state, rid.value());
    if (!update) return reply->reject(update.error());
    off_loop(state, std::move(reply),
             [rid = rid.value(), update = std::move(update.value()), channel = channel_of(args), steps](State& s) {
               return transfer(s, rid, update, channel, steps);
             });
  };
}

}  // namespace

// Combines the build's update configuration with this build's target and the given executable
// path.
updater::Settings program_update_settings(const std::string& executable) {
  return {config::kUpdateEndpoint, config::kUpdatePublicKey, config::kVersion, std::string(updater::this_target()),
          executable, config::kPackageName, config::kUpdateAuthority};
}

UpdaterCommands::UpdaterCommands(std::shared_ptr<State> state) : state_(std::move(state)) {}

// Threads are not joined here; they only stop posting once they see alive is false.
UpdaterCommands::~UpdaterCommands() {
  std::lock_guard lock(state_->mutex);
  state_->alive = false;
}

std::unique_ptr<UpdaterCommands> add_updater_commands(Bridge& bridge, updater::Settings settings, UpdaterHost host) {
  auto state = std::make_shared<State>();
  state->settings = std::move(settings);
  state->host = std::move(host);

  // Resolves with null when no update is found. Each found update gets a fresh rid, and earlier
  // ones stay in the map.
  bridge.add("updater.check", {}, [state](const Json&, std::shared_ptr<platform::Reply> reply) {
    off_loop(state, std::move(reply), [](State& s) -> Result<Json> {
      auto found = updater::check_for_update(s.settings);
      if (!found) return Error{found.error()};
      if (!found.value()) return Json(nullptr);
      std::lock_guard lock(s.mutex);
      // Rids start at 1 and are never reused.
      const long rid = ++s.next_rid;
      s.updates[rid] = State::Held{*found.value(), std::nullopt};
      return handle_json(rid, *found.value());
    });
  });

  bridge.add("updater.download", {}, transfer_command(state, "updater.download", Steps::download));
  bridge.add("updater.install", {}, transfer_command(state, "updater.install", Steps::install));
  bridge.add("updater.download_and_install", {},
             transfer_command(state, "updater.download_and_install", Steps::download_and_install));
  // The caller keeps this object alive while replies may still be posted; destroying it stops
  // them.
  return std::make_unique<UpdaterCommands>(std::move(state));
}

}  // namespace mizanet
