#pragma once
// Component-wise closeness of vectors, for world-space results.
#include <gtest/gtest.h>

#include "platform/math.h"

namespace testing_support {

inline void ExpectNear(platform::Vector3 actual, platform::Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
