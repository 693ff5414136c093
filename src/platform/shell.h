#pragma once
// The one seam between the program and the operating system's window toolkit. Only the
// files of this folder include toolkit headers; a macOS implementation plugs in here.
#include <functional>
#include <memory>
#include <string>

#include "common/result.h"

namespace mizanet::platform {

struct WindowOptions {
  std::string label;
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  std::string url;
  // Runs in the page's own world before any page script, top frame only.
  std::string page_script;
  // Runs in a world of its own that the page cannot reach; holds the native message port.
  std::string port_script;
};

// A message the page posted through the port, with what the shell knows of its sender.
struct PageMessage {
  std::string body;
  std::string window_label;
  std::string page_uri;
};

// Answers one message exactly once; dropping it unanswered is allowed (restart never answers).
class Reply {
 public:
  virtual ~Reply() = default;
  virtual void resolve(const std::string& json_value) = 0;
  virtual void reject(const std::string& message) = 0;
};

using MessageHandler = std::function<void(const PageMessage&, std::shared_ptr<Reply>)>;

class Shell {
 public:
  virtual ~Shell() = default;

  virtual Result<void> create_window(const WindowOptions& options, MessageHandler on_message) = 0;
  // Shows the window (also when hidden) and gives it the keyboard focus.
  virtual void present() = 0;
  // Runs a script in the page's world; used to deliver events.
  virtual void run_page_script(const std::string& script) = 0;
  // Queues work for the event-loop thread; false when the loop cannot take it.
  virtual bool post(std::function<void()> task) = 0;
  virtual bool on_loop_thread() const = 0;
  // Runs the event loop until quit(); returns the code given to quit (0 when the window closed).
  virtual int run() = 0;
  virtual void quit(int code) = 0;
};

// Creates the shell for this platform. `automation` lets a WebDriver session drive the window.
std::unique_ptr<Shell> create_shell(int& argc, char**& argv, bool automation);

}  // namespace mizanet::platform
