#pragma once

#include <functional>

#include "board/presentation/particles/i_pebblemoor_particle_system.h"
#include "ui/particles/flight_tasks.h"
#include "ui/particles/i_particle_target.h"
#include "ui/particles/particle_system_base.h"

namespace Kelvo::Lumora {
namespace MainScene {
class IGameHeaderController;
class IInfiniteLifeController;
}  // namespace MainScene
namespace Profile {
class AvatarModel;
}
namespace Shop {
struct RewardBaseModel;
}
namespace Town {
class ITownCanvasView;
}
namespace Ui {
class IPMProfilePictureProvider;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Game {

class BoostersAnimationController;
class IBoostersView;

enum class ParticleType {
  Coin,
  Booster,
  Life,
  InfiniteLife,
  StarUpgradeParticle,
  StarParticle,
  ProgressBarParticle,
  Avatar
};

// The views of the main scene that rewards land on.
struct HeaderParticleTargets {
  Ref<Ui::IParticleTarget> coinView;
  Ref<Ui::IParticleTarget> lifeView;
  Ref<Ui::IParticleTarget> starView;
  Ref<Ui::IParticleTarget> menuButtonView;
};

// The main scene's layer of flying rewards.
class LumoraParticleSystem final : public Ui::ParticleSystemBase, public IPebblemoorParticleSystem {
 public:
  // For the main scene's installer: puts the layer under `parent` and exports it as itself and as its interface.
  static void Install(Scope& scope, Node& parent, HeaderParticleTargets targets);

  Handle CreateCoinParticles(int64_t amount, float speed = 1) override;
  Handle CreateCoinParticles(int64_t amount, Vec2 spawnPos, float speed = 1, bool setToModelValues = true) override;
  Handle CreateLifeParticles(int64_t amount, float speed = 1) override;
  Handle CreateLifeParticles(int64_t amount, Vec2 spawnPos, float speed = 1, bool setToModelValues = true) override;
  Handle CreateBoosterParticles(int amount, BoosterType type, bool isContextTown, float speed = 1) override;
  Handle CreateBoosterParticles(int amount, Vec2 spawnPos, BoosterType type, bool isContextTown,
                                float speed = 1) override;
  Handle CreateInfiniteLifeParticle(float speed = 1) override;
  Handle CreateInfiniteLifeParticle(Vec2 spawnPos, float speed = 1) override;
  Handle CreateStarParticle(int64_t amount, Vec2 spawnPos, float speed = 1, bool setToModelValues = true) override;
  Handle CreateStarParticle(int64_t amount, const CustomParticleParams& params, bool setToModelValues = true) override;
  Handle CreateAvatarParticles(int bundleId) override;
  Handle CreateAvatarParticles(int bundleId, Vec2 spawnPos) override;

  // The star that rises from a town item.
  Handle CreateStarParticle(Vec2 spawnPos, std::function<void()> hitCallback, int64_t starAmount);
  // One star that changes size on its way.
  Handle CreateStarParticle(Vec2 spawnPos, Vec2 spawnScale, Vec2 targetScale, float speed, bool setToModelValues);
  // As many particles as `amount`, to any point of the screen.
  Handle CreateProgressBarParticles(int64_t amount, Vec2 spawnPos, Vec2 targetPos, std::function<void()> onHit,
                                    float speed = 1);

  // Plays the flight that fits the reward in the town, if there is one.
  Task<> PlayParticleAnimation(const Shop::RewardBaseModel& reward, Vec2 spawnPoint);

 private:
  using Callback = std::function<void()>;

  void OnAwake() override;

  Ui::ParticleTaskParams TaskParams(ParticleType type, int64_t count, float spawnDuration, Callback onLanded,
                                    Callback onAllLanded = {});
  Ui::BurstParams Burst(const CustomParticleParams& shape, Vec2 target) const;
  Handle CreateGain(ParticleType type, int64_t amount, const CustomParticleParams& shape, Ui::IParticleTarget& target,
                    Callback count, Callback settle);
  Handle CreateStars(int64_t amount, const CustomParticleParams& shape, bool animates, bool setToModelValues);
  void LandStars(int64_t amount);

  HeaderParticleTargets _targets;
  Child<Node> _coinSource{this, "CoinSource"};
  Child<Node> _lifeSource{this, "LifeSource"};

  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<MainScene::IInfiniteLifeController> _infiniteLife{this};
  Inject<Ui::IPMProfilePictureProvider> _profilePictures{this};
  Inject<Profile::AvatarModel> _avatars{this};
  Lazy<BoostersAnimationController> _boosterCounts{this};
  Lazy<IBoostersView> _boostersView{this};
  Lazy<Town::ITownCanvasView> _townCanvas{this};
};

}  // namespace Kelvo::Lumora::Game
