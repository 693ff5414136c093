// The program as a whole, in a real window on the test display.
#include <gtest/gtest.h>

#include <filesystem>

#include "program.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;
using test_support::Program;
using test_support::run_capture;

// Each test gets a fresh temporary folder that the program receives as its runtime folder, and
// TearDown removes it with everything inside.
class DesktopProcess : public ::testing::Test {
 protected:
  void SetUp() override { runtime_ = test_support::make_temp_dir(); }
  void TearDown() override { std::filesystem::remove_all(runtime_); }
  std::string runtime_;
};

TEST_F(DesktopProcess, ServesTheEntryPageOnTheNextPortWhenTheFirstIsHeld) {
  // Holding 14199 pushes the program past its first candidate, so the reported address must name
  // 14200.
  test_support::PortHolder held(14199);
  ASSERT_TRUE(held.held());
  Program program(runtime_);
  EXPECT_EQ(program.address().value_or("none"), "http://localhost:14200");
  EXPECT_NE(test_support::http_get(14200, "/").find("<title>Mizanet AI</title>"), std::string::npos);
}

TEST_F(DesktopProcess, UsesTheFirstPortWhenAllAreHeldAndStillOpensItsWindow) {
  // With all three candidates held, the program is still expected to report the first port and
  // keep running rather than quit.
  test_support::PortHolder a(14199), b(14200), c(14201);
  ASSERT_TRUE(a.held() && b.held() && c.held());
  Program program(runtime_);
  EXPECT_EQ(program.address().value_or("none"), "http://localhost:14199");
  EXPECT_TRUE(program.running());
}

TEST_F(DesktopProcess, ASecondStartShowsAndFocusesTheFirstWindowAndEnds) {
  Program first(runtime_);
  ASSERT_TRUE(first.address());
  // The query matches only visible windows of the first copy's pid whose title equals the anchored
  // name, so an empty result means the window is hidden.
  const std::string visible_query =
      "xdotool search --onlyvisible --pid " + std::to_string(first.pid()) + " --name '^Mizanet AI$' 2>/dev/null";
  const std::string window = run_capture(visible_query);
  ASSERT_FALSE(window.empty());
  // --sync waits until the window is actually unmapped, so the check right after sees it gone.
  run_capture("xdotool windowunmap --sync " + window);
  ASSERT_EQ(run_capture(visible_query), "");

  // The second copy shares the runtime folder and is expected to end with status 0 within ten
  // seconds while the first keeps running.
  Program second(runtime_, {"mizanet://giris?code=1"});
  EXPECT_EQ(second.wait_exit(10s), 0);
  EXPECT_TRUE(first.running());
  std::string visible;
  // Up to 50 polls 100 ms apart, about five seconds, give the first copy time to show the window
  // again.
  for (int i = 0; i < 50 && visible.empty(); ++i) {
    visible = run_capture(visible_query);
    usleep(100 * 1000);
  }
  EXPECT_EQ(visible, window);
  // The same window id must also be the one holding focus.
  EXPECT_EQ(run_capture("xdotool getwindowfocus 2>/dev/null"), window);
}

}  // namespace
