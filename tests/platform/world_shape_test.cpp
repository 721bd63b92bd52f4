/*
 * Checks platform::Overlaps on pairs of boxes and capsules placed just inside or just outside
 * contact. One table holds the pairs with the expected answer, and a loop asks about each pair in
 * both argument orders.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/world/shape.h"

using platform::Quaternion;
using platform::Vector3;
using platform::WorldShape;

namespace {

struct PairCase {
  std::string what;
  WorldShape first, second;
  bool overlaps;
};

TEST(ShapeOverlap, PairsOfEveryKindMeetWhereTheirSurfacesDo) {
  // Half extents of 1 make boxes two units wide, so unturned ones meet at a centre distance of 2;
  // the first two cases sit 0.01 to either side.
  const Vector3 half{1, 1, 1};
  const Quaternion turned = Quaternion::Euler(0, 45, 0);
  // Capsules meet when their axes come closer than the sum of the radii: 0.9 against 0.5 + 0.5
  // overlaps, 1.1 does not. The capsule past the box corner is only 0.5 away along x and along y,
  // less than its radius of 0.6, so comparing those axes one by one would wrongly report a hit.
  const PairCase cases[] = {
      {"boxes side by side", WorldShape::Box({0, 0, 0}, {}, half), WorldShape::Box({1.99f, 0, 0}, {}, half), true},
      {"boxes apart", WorldShape::Box({0, 0, 0}, {}, half), WorldShape::Box({2.01f, 0, 0}, {}, half), false},
      // The turned box reaches sqrt(2) along x.
      {"turned box corner in", WorldShape::Box({0, 0, 0}, {}, half), WorldShape::Box({2.4f, 0, 0}, turned, half), true},
      {"turned box corner out", WorldShape::Box({0, 0, 0}, {}, half), WorldShape::Box({2.45f, 0, 0}, turned, half),
       false},
      {"boxes turned on different axes apart", WorldShape::Box({0, 0, 0}, Quaternion::Euler(45, 0, 0), half),
       WorldShape::Box({2.9f, 0, 2.9f}, Quaternion::Euler(0, 0, 45), half), false},
      {"parallel capsules in reach", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
       WorldShape::Capsule({0.9f, 1, 0}, {0.9f, 3, 0}, 0.5f), true},
      {"parallel capsules apart", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
       WorldShape::Capsule({1.1f, 1, 0}, {1.1f, 3, 0}, 0.5f), false},
      {"crossed capsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
       WorldShape::Capsule({0, 0.39f, -2}, {0, 0.39f, 2}, 0.2f), true},
      {"capsule along a box face", WorldShape::Capsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.5f),
       WorldShape::Box({0, 0, 0}, {}, half), true},
      {"capsule past a box corner", WorldShape::Capsule({1.5f, 1.5f, -3}, {1.5f, 1.5f, 3}, 0.6f),
       WorldShape::Box({0, 0, 0}, {}, half), false},  // 0.707 from the edge
      {"capsule through a box", WorldShape::Capsule({0, -5, 0}, {0, 5, 0}, 0.1f),
       WorldShape::Box({0, 0, 0}, turned, half), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Overlaps(c.first, c.second), c.overlaps) << c.what;
    // The answer must not depend on which shape comes first, which matters most for the mixed
    // capsule and box pairs.
    EXPECT_EQ(platform::Overlaps(c.second, c.first), c.overlaps) << c.what << " (swapped)";
  }
}

}  // namespace
