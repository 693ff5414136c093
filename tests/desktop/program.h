/*
 * Starts the built desktop binary as a child process with its own runtime folder and reads the
 * child's standard output through a pipe. Tests can then wait for the line announcing its address,
 * wait for it to exit, or stop it. The constructor does the spawning. address() consumes the
 * buffered output one line at a time. stop(), which the destructor also runs, sends SIGTERM and
 * falls back to SIGKILL after five seconds. make_temp_dir and run_capture are free helpers for
 * temporary folders and shell output.
 */
#pragma once
// Runs the built desktop program as a child process for the process-level tests.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

// mkdtemp replaces the XXXXXX suffix in place, so the pattern must be a writable array, not a
// string literal.
inline std::string make_temp_dir() {
  char pattern[] = "/tmp/mizanet-test-XXXXXX";
  return mkdtemp(pattern);
}

// Output of a shell command (the tests use xdotool for the window manager's view).
inline std::string run_capture(const std::string& command) {
  std::string out;
  // Using pclose as the deleter closes the pipe and waits for the shell on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  // Trailing newlines and spaces are trimmed afterwards, so one window id captured twice compares
  // equal.
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

class Program {
 public:
  Program(const std::string& runtime_dir, std::vector<std::string> args = {}) {
    int out[2];
    // With O_CLOEXEC neither pipe end leaks into the child except through the dup2 below, which
    // installs the write end as stdout without the close-on-exec flag.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> env_strings;
    // Any inherited XDG_RUNTIME_DIR is dropped and replaced, so the child sees exactly one,
    // pointing at the test's folder.
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string(*e).rfind("XDG_RUNTIME_DIR=", 0) != 0) env_strings.emplace_back(*e);
    }
    env_strings.push_back("XDG_RUNTIME_DIR=" + runtime_dir);
    std::vector<char*> envp;
    // envp and argv hold pointers into env_strings, args and binary, which must stay alive until
    // posix_spawn has run.
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string binary = DESKTOP_BINARY;
    std::vector<char*> argv{binary.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its own copy of the write end, so reads see end of file once the child's
    // output closes.
    close(out[1]);
    out_ = out[0];
  }
  ~Program() {
    stop();
    if (out_ >= 0) close(out_);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t pid() const { return pid_; }

  // The line the program prints once its window is open: "Mizanet AI: http://localhost:N".
  std::optional<std::string> address(std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      // Lines before the announcement are discarded one by one. A partial line stays buffered
      // until more output arrives, and a line starting with the lead returns only the text after
      // it.
      const auto nl = output_.find('\n');
      if (nl != std::string::npos) {
        const std::string line = output_.substr(0, nl);
        const std::string lead = "Mizanet AI: ";
        if (line.rfind(lead, 0) == 0) return line.substr(lead.size());
        output_.erase(0, nl + 1);
        continue;
      }
      pollfd p{out_, POLLIN, 0};
      // Polling in 200 ms slices lets the deadline be checked even while the child prints nothing.
      // End of file or a read error ends the wait with nullopt.
      if (poll(&p, 1, 200) > 0) {
        char buffer[512];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        output_.append(buffer, static_cast<std::size_t>(n));
      }
    }
    return std::nullopt;
  }

  // Exit status once the process ends within the limit, else nullopt.
  std::optional<int> wait_exit(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      // WNOHANG keeps the loop checking the deadline. Once the child is reaped, pid_ is cleared so
      // stop() and running() treat it as gone. A child killed by a signal reports -1.
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(50 * 1000);
    }
    return std::nullopt;
  }

  // Signal 0 only checks that the pid still exists.
  bool running() const { return pid_ > 0 && kill(pid_, 0) == 0; }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // A child still running five seconds after SIGTERM is killed and then reaped with a blocking
    // wait.
    if (!wait_exit(std::chrono::seconds(5))) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  // Output already read but not yet consumed as lines, kept across calls to address().
  std::string output_;
};

}  // namespace test_support
