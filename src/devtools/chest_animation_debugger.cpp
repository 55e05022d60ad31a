#include "devtools/chest_animation_debugger.h"

#include "app/shop/model/random_reward_generator.h"
#include "engine/runtime/runtime.h"

namespace Kelvo::Lumora::Devtools {

namespace {

constexpr int RewardCount = 3;
constexpr float InitialScale = 0.37f;
constexpr int SortingOrder = 100;

}  // namespace

Task<> ChestAnimationDebugger::Open(Shop::ChestType type, Vec2 pointer) {
  Shop::ChestAnimationData data{.type = type,
                                .rewards = Shop::RandomRewardGenerator::GetRandomRewards(GetRandom(), RewardCount),
                                .spawnPos = pointer,
                                .initialScale = InitialScale,
                                .showOverlay = true,
                                .playParticles = true};
  // A red chest does not read them; they stand for the settings that a server's chest brings.
  if (type == Shop::ChestType::Red)
    data.remoteChestSettings = Shop::RemoteChestSettings{"EndlessChestAnimation", "chest_3-1"};
  co_await _chests->Init(data);
  _chests->Play(data, SortingOrder, false).RunSilent();
}

}  // namespace Kelvo::Lumora::Devtools
