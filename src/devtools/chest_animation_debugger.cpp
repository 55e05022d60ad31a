#include "app/shop/chests/chest_animation_debugger.h"

#include "app/shop/model/random_reward_generator.h"
#include "engine/runtime/runtime.h"

namespace Kelvo::Lumora::Shop {
namespace {

constexpr int RewardCount = 3;
constexpr float InitialScale = 0.37f;
constexpr int SortingOrder = 100;

}  // namespace

Task<> ChestAnimationDebugger::Open(ChestType type, Vec2 pointer) {
  ChestAnimationData data{.type = type,
                          .rewards = RandomRewardGenerator::GetRandomRewards(GetRandom(), RewardCount),
                          .spawnPos = pointer,
                          .initialScale = InitialScale,
                          .showOverlay = true,
                          .playParticles = true};
  // A red chest does not read them; they stand for the settings that a server's chest brings.
  if (type == ChestType::Red) data.remoteChestSettings = RemoteChestSettings{"EndlessChestAnimation", "chest_3-1"};
  co_await _chests->Init(data);
  _chests->Play(data, SortingOrder, false).RunSilent();
}

}  // namespace Kelvo::Lumora::Shop
