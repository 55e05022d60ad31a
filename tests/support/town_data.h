#pragma once

#include "app/player/schemas/town_data_generated.h"
#include "engine/storage/bytes.h"

namespace Kelvo::Testing {

// A town's data asset, with one item for each list of costs. It rewards three shuffles.
inline Bytes TownData(int id, const std::vector<std::vector<uint8_t>>& itemCosts) {
  namespace Save = Lumora::Save;
  flatbuffers::FlatBufferBuilder builder;
  std::vector<flatbuffers::Offset<Save::TownItem>> items;
  for (const auto& costs : itemCosts) items.push_back(Save::CreateTownItemDirect(builder, items.size(), &costs));
  const auto shuffle = Save::CreateBooster(builder, Save::BoosterData::Shuffle);
  const std::vector rewards{Save::CreateReward(builder, Save::RewardType::Booster, shuffle.Union(), 3)};
  builder.Finish(Save::CreateTownDirect(builder, id, id, &items, &rewards));
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

}  // namespace Kelvo::Testing
