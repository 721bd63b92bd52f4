// Keys and axes as the front end reports them.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "support/engine_fixture.h"

namespace {

class InputTest : public testing_support::EngineFixture {
 protected:
  platform::Input& In() { return engine->Service<platform::Input>(); }
};

TEST_F(InputTest, AKeyIsDownInTheFrameItWasPressedAndHeldUntilReleased) {
  In().SetKey("t", true);
  EXPECT_TRUE(In().GetKeyDown("t"));
  EXPECT_TRUE(In().GetKey("t"));
  // Ending the frame clears the fresh press but not the held state, so the two queries differ from
  // here on.
  Step();
  EXPECT_FALSE(In().GetKeyDown("t")) << "down once";
  EXPECT_TRUE(In().GetKey("t"));
  In().SetKey("t", true);  // a repeat while held
  EXPECT_FALSE(In().GetKeyDown("t"));
  In().SetKey("t", false);
  EXPECT_FALSE(In().GetKey("t"));
  EXPECT_FALSE(In().GetKey("never"));
}

TEST_F(InputTest, MouseAxesRestAtTheEndOfAFrameAndOthersKeepTheirValue) {
  In().SetAxis("Mouse X", 3);
  In().SetAxis("Horizontal", -1);
  EXPECT_EQ(In().GetAxis("Mouse X"), 3);
  // A mouse axis holds one frame's movement and falls back to 0, while Horizontal keeps its -1
  // until it is set again.
  Step();
  EXPECT_EQ(In().GetAxis("Mouse X"), 0);
  EXPECT_EQ(In().GetAxis("Horizontal"), -1);
  // An axis nobody has set reads as 0.
  EXPECT_EQ(In().GetAxis("none"), 0);
}

}  // namespace
