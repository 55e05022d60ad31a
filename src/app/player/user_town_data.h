#pragma once

#include <cstdint>
#include <vector>

namespace Kelvo::Lumora::Player {

inline constexpr int TownItemCount = 5;

// The player's progress in the current town. `UserTownData{.id = n}` is town n with nothing built.
struct UserTownData {
  bool operator==(const UserTownData&) const = default;

  int id = 1;
  // The built level of each item.
  std::vector<uint8_t> levels = std::vector<uint8_t>(TownItemCount);
};

}  // namespace Kelvo::Lumora::Player
