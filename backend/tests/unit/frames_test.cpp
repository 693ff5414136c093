#include <gtest/gtest.h>

#include "functions/frames.h"

using namespace mizanet::backend;

TEST(Frames, OneDataLineEndedByAnEmptyLine) {
  struct Case {
    nlohmann::json event;
    std::string frame;
  };
  const Case cases[] = {
      {{{"type", "done"}}, "data: {\"type\":\"done\"}\n\n"},
      // Line breaks inside the text are escaped, so the frame is not cut at them.
      {{{"type", "delta"}, {"delta", "a\n\nb\r\n"}},
       "data: {\"delta\":\"a\\n\\nb\\r\\n\",\"type\":\"delta\"}\n\n"},
      {{{"type", "delta"}, {"delta", "Çağrı ş"}}, "data: {\"delta\":\"Çağrı ş\",\"type\":\"delta\"}\n\n"},
      // A broken byte from upstream does not break the stream.
      {{{"type", "delta"}, {"delta", std::string("x\xff")}},
       "data: {\"delta\":\"x\xef\xbf\xbd\",\"type\":\"delta\"}\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(event_frame(c.event), c.frame);
}
