/*
 * Runs the desktop program as one App object. It claims the single instance, starts the local
 * asset server on a chosen port, registers bridge commands, opens the window on that port and runs
 * the shell loop. Later starts hand their arguments to the running process, which brings its
 * window forward and emits any deep links to the page. A restart, whether from a bridge command or
 * from the loop's restart exit code, cleans up and then starts the executable again without the
 * deep-link arguments.
 */
#include "lib/app.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config.h"
#include "lib/asset_server.h"
#include "lib/bridge.h"
#include "lib/bridge_scripts.h"
#include "lib/connector_commands.h"
#include "lib/csp.h"
#include "lib/event_hub.h"
#include "lib/open_with_system.h"
#include "lib/port_probe.h"
#include "lib/relaunch.h"
#include "lib/single_instance.h"
#include "lib/updater_commands.h"
#include "platform/shell.h"

namespace mizanet {
namespace {

using Json = nlohmann::json;
// Page event that carries deep links received from a later start of the program.
constexpr const char* kNewLinkEvent = "deep-link";

// Only the argument side is lowercased before the comparison; the size check keeps std::equal from
// reading past a short argument.
bool is_deep_link(const std::string& arg) {
  const std::string prefix = std::string(config::kUrlScheme) + ":";
  if (arg.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), arg.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::vector<std::string> deep_links(const std::vector<std::string>& args) {
  std::vector<std::string> links;
  std::copy_if(args.begin(), args.end(), std::back_inserter(links), is_deep_link);
  return links;
}

class App {
 public:
  // argv + 1 skips the program name; links present at start are kept for deep_link.current.
  App(int argc, char** argv) : executable_(own_executable()), args_(argv + 1, argv + argc) {
    automation_ = std::find(args_.begin(), args_.end(), "--automation") != args_.end();
    start_links_ = deep_links(args_);
  }

  int run(int argc, char** argv) {
    // The port is chosen before the instance claim and is used both for the server and for the
    // window URL.
    const unsigned short port = choose_port(config::kPortCandidates);
    // If another process holds the instance, this one returns 0 at once; while this one holds it,
    // the arguments of later starts arrive through on_second_start.
    if (!instance_.claim(args_, [this](std::vector<std::string> args) { on_second_start(args); })) {
      return 0;
    }
    shell_ = platform::create_shell(argc, argv, automation_);

    server_ = std::make_unique<AssetServer>(port, content_security_policy());
    // Without the port the page cannot load, but the window still opens and says so.
    if (auto started = server_->start(); !started) std::cerr << started.error() << "\n";
    register_commands();

    platform::WindowOptions window{config::kWindowLabel, config::kProductName, config::kWindowWidth,
                                   config::kWindowHeight, config::kWindowMinWidth, config::kWindowMinHeight,
                                   "http://localhost:" + std::to_string(port), kPageBridgeScript,
                                   kPortBridgeScript};
    // Every page message goes to the bridge together with the reply handle it may answer through.
    auto created = shell_->create_window(window, [this](const platform::PageMessage& message,
                                                        std::shared_ptr<platform::Reply> reply) {
      bridge_.handle(message, std::move(reply));
    });
    // A window failure stops the server and releases the instance before exiting with 1.
    if (!created) {
      std::cerr << created.error() << "\n";
      cleanup();
      return 1;
    }
    std::cout << config::kProductName << ": " << window.url << std::endl;

    const int code = shell_->run();
    cleanup();
    // Both paths clean up first, so the port and the instance claim are free when the new process
    // starts.
    if (relaunch_requested_ || code == kRestartExitCode) {
      start_again(executable_, relaunch_args());
      return 0;
    }
    return code;
  }

 private:
  void on_second_start(std::vector<std::string> args) {
    // Links are extracted now, on the calling thread; presenting the window and emitting the links
    // run later on the loop thread.
    shell_->post([this, links = deep_links(args)] {
      shell_->present();
      if (!links.empty()) emit(kNewLinkEvent, links);
    });
  }

  void emit(const std::string& event, const Json& payload) {
    // The event hub turns one event into delivery scripts, and each one is run in the page.
    for (const auto& script : events_.delivery_scripts(event, payload)) shell_->run_page_script(script);
  }

  void register_commands() {
    add_connector_commands(bridge_);
    // The updater gets two callbacks: one posts tasks to the shell loop and the other emits page
    // events.
    updater_ = add_updater_commands(bridge_, program_update_settings(executable_),
                                    {[this](std::function<void()> task) { return shell_->post(std::move(task)); },
                                     [this](const std::string& event, const Json& payload) { emit(event, payload); }});
    // The handler ignores its reply; restart does not come back, so the page gets no answer.
    bridge_.add("yeniden_baslat", {}, [this](const Json&, std::shared_ptr<platform::Reply>) { restart(); });
    bridge_.add_sync("app.name", {}, [](const Json&) -> Result<Json> { return Json(config::kProductName); });
    bridge_.add_sync("app.version", {}, [](const Json&) -> Result<Json> { return Json(config::kVersion); });
    bridge_.add_sync("deep_link.current", {}, [this](const Json&) -> Result<Json> { return Json(start_links_); });
    // A failure to open the URL becomes the command's error; success answers null.
    bridge_.add_sync("opener.open", {"url"}, [](const Json& args) -> Result<Json> {
      auto opened = open_with_system(args["url"].get<std::string>());
      if (!opened) return fail(opened.error());
      return Json(nullptr);
    });
    bridge_.add_sync("event.listen", {"event"}, [this](const Json& args) -> Result<Json> {
      // Answers the listener id that event.unlisten later takes.
      return Json(events_.listen(args["event"].get<std::string>()));
    });
    bridge_.add_sync("event.unlisten", {"event", "id"}, [this](const Json& args) -> Result<Json> {
      events_.unlisten(args["id"].get<std::string>());
      return Json(nullptr);
    });
    bridge_.add_sync("event.emit", {"event"}, [this](const Json& args) -> Result<Json> {
      emit(args["event"].get<std::string>(), args.value("payload", Json(nullptr)));
      return Json(nullptr);
    });
  }

  // Never answers: the process ends and a new one starts.
  void restart() {
    // Blocking on the loop thread would keep the loop from quitting, so the relaunch happens
    // directly here.
    if (shell_->on_loop_thread()) return relaunch_now();
    relaunch_requested_ = true;
    // Otherwise the loop is asked to quit with the restart code, and run() does the relaunch; if
    // the post fails, this thread relaunches itself.
    if (!shell_->post([this] { shell_->quit(kRestartExitCode); })) relaunch_now();
    // The calling thread then blocks until the process ends.
    for (;;) pause();
  }

  [[noreturn]] void relaunch_now() {
    // Cleaning up before start_again frees the port and the instance for the new process; exit
    // keeps control from returning to the caller.
    cleanup();
    start_again(executable_, relaunch_args());
    std::exit(0);
  }

  // Links were meant for the run that received them; a restart does not replay them.
  std::vector<std::string> relaunch_args() const {
    std::vector<std::string> args;
    std::copy_if(args_.begin(), args_.end(), std::back_inserter(args), [](const auto& a) { return !is_deep_link(a); });
    return args;
  }

  void cleanup() {
    if (server_) server_->stop();
    instance_.release();
  }

  std::string executable_;
  std::vector<std::string> args_;
  bool automation_ = false;
  std::vector<std::string> start_links_;
  // Constructed together with the App, before run makes its claim.
  SingleInstance instance_{SingleInstance::default_runtime_dir()};
  std::unique_ptr<platform::Shell> shell_;
  std::unique_ptr<AssetServer> server_;
  Bridge bridge_{config::kWindowLabel};
  EventHub events_;
  // Set by restart and read by run after the loop ends, to choose a relaunch.
  bool relaunch_requested_ = false;
  std::unique_ptr<UpdaterCommands> updater_;  // last: ends before the shell it posts to
};

}  // namespace

// The App object lives on this frame until run returns.
int run_app(int argc, char** argv) {
  App app(argc, argv);
  return app.run(argc, argv);
}

}  // namespace mizanet
