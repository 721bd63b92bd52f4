#pragma once
// What a board cell earns: every IncomeInterval seconds its gun pays its gold a second for
// the whole seconds waited, times the double-income factor. The first payouts after the
// board opens are spread out: each cell's first wait is longer by the board's yield time,
// which runs 0.2 s to 2.0 s in steps of 0.3 s and carries over from one opening to the next.
#include <optional>

namespace economy {

class ShopDataModule;

inline constexpr float IncomeInterval = 3.0f;
inline constexpr float FirstYieldTime = 0.2f;
inline constexpr float YieldStep = 0.3f;
inline constexpr float MaxYieldTime = 2.0f;

// The wait before a cell's next payout. A first wait (`isOpen`, then cleared) adds
// `yieldTime` and advances it.
float NextIncomeWait(bool& isOpen, float& yieldTime);

// The gold one payout brings: a 4.7 s wait pays 4 seconds' worth.
double CellPayout(double secGold, float waitTime, int doubleIncomeFactor);
// The same for a gun of `level` from the gun table; nothing when the level has no row.
std::optional<double> CellPayout(const ShopDataModule& shop, int level, float waitTime, int doubleIncomeFactor);

}  // namespace economy
