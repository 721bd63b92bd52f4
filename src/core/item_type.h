#pragma once
#include <cstdint>
#include <string_view>

namespace core {

// Reward and currency kinds. Only gold, diamon and Energy are counted.
enum class ItemType : std::int32_t { gold = 1, diamon = 2, gun = 3, RemoveAD = 4, Energy = 5, GunBox = 6 };

// The value's name as written in stored keys ("Item_" + name); "" for a value outside the enum.
constexpr std::string_view ItemTypeName(ItemType it) {
  switch (it) {
    case ItemType::gold: return "gold";
    case ItemType::diamon: return "diamon";
    case ItemType::gun: return "gun";
    case ItemType::RemoveAD: return "RemoveAD";
    case ItemType::Energy: return "Energy";
    case ItemType::GunBox: return "GunBox";
  }
  return "";
}

}  // namespace core
