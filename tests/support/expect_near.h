#pragma once
// Component-wise closeness of vectors, for world-space results. A failure is reported at
// the caller's line, with both vectors in full.
#include <cmath>
#include <source_location>

#include <gtest/gtest.h>

#include "platform/math.h"

namespace testing_support {

inline void ExpectNear(platform::Vector3 actual, platform::Vector3 expected, float tolerance = 1e-3f,
                       std::source_location where = std::source_location::current()) {
  const bool near = std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
                    std::abs(actual.z - expected.z) <= tolerance;
  if (near) return;
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance << " of ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace testing_support
