/*
 * Checks port choice among three loopback candidates: the first one with no listener wins, and
 * when every candidate is held the first is returned anyway.
 */
#include "lib/port_probe.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

constexpr unsigned short kCandidates[] = {14199, 14200, 14201};

TEST(PortProbe, TakesTheFirstFreeCandidate) {
  // Relies on 14199 being free on the test machine before any holder exists.
  EXPECT_EQ(mizanet::choose_port(kCandidates), 14199);
  test_support::PortHolder first(14199);
  ASSERT_TRUE(first.held());
  EXPECT_EQ(mizanet::choose_port(kCandidates), 14200);
  test_support::PortHolder second(14200);
  EXPECT_EQ(mizanet::choose_port(kCandidates), 14201);
}

TEST(PortProbe, FallsBackToTheFirstWhenAllAreTaken) {
  test_support::PortHolder a(14199), b(14200), c(14201);
  ASSERT_TRUE(a.held() && b.held() && c.held());
  EXPECT_EQ(mizanet::choose_port(kCandidates), 14199);
}

}  // namespace
