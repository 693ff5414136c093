/*
 * Checks that two SingleInstance objects on one folder behave as a first copy and a later copy.
 * The first claim succeeds and keeps its callback. A later claim fails, and its arguments arrive
 * in the first copy's callback. After release, a new claim succeeds again.
 */
#include "lib/single_instance.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace {

TEST(SingleInstance, ALaterStartHandsItsArgumentsToTheFirst) {
  char pattern[] = "/tmp/mizanet-tek-XXXXXX";
  const std::string dir = mkdtemp(pattern);

  // The arguments arrive only through the first copy's callback, so the test waits on a condition
  // variable, guarding received with the mutex.
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<std::vector<std::string>> received;
  mizanet::SingleInstance first(dir);
  ASSERT_TRUE(first.claim({}, [&](std::vector<std::string> args) {
    std::lock_guard lock(mutex);
    received.push_back(std::move(args));
    arrived.notify_all();
  }));

  mizanet::SingleInstance second(dir);
  EXPECT_FALSE(second.claim({"mizanet://giris?code=1", "--x"}, [](auto) { FAIL() << "second copy listened"; }));
  {
    std::unique_lock lock(mutex);
    // The wait is bounded at five seconds, and the predicate makes spurious wakeups harmless.
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !received.empty(); }));
    EXPECT_EQ(received.front(), (std::vector<std::string>{"mizanet://giris?code=1", "--x"}));
  }

  // Once the first copy lets go (as before a restart), a new copy becomes the first.
  first.release();
  mizanet::SingleInstance third(dir);
  EXPECT_TRUE(third.claim({}, [](auto) {}));
  third.release();
  std::filesystem::remove_all(dir);
}

}  // namespace
