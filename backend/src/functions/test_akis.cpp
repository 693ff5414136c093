// test-akis: streams the words of `text` as `delta` events, then `done`, and keeps the whole
// text as the recovery row under `mesajId`. Registered only for the gateway's own tests
// (MIZANET_TEST_FUNCTIONS=1); it exercises framing, cancellation and recovery end to end.
#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "functions/builtin.h"

namespace mizanet::backend {

void test_akis(const FunctionCall& call, const EventSink& send) {
  const std::string text = body_text(call.body, "text");
  const std::string key = body_text(call.body, "mesajId");
  const int pause_ms = call.body.contains("araMs") && call.body["araMs"].is_number_integer()
                           ? std::clamp(call.body["araMs"].get<int>(), 0, 200)
                           : 0;
  std::istringstream words(text);
  std::string word;
  bool connected = true;
  while (connected && words >> word) {
    connected = send({{"type", "delta"}, {"delta", word + " "}});
    if (pause_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
  }
  if (!key.empty() && !call.user_id.empty()) {
    write_recovery(call.gw, call.user_id, key, text, {{"kesildi", !connected}});
  }
  if (connected) send({{"type", "done"}});
}

}  // namespace mizanet::backend
