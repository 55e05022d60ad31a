/*
 * Turns rewards into flights of particles towards the header, a booster button, the Play button or
 * the menu button. A Create method chooses the shape of the flight, builds the callbacks for
 * landing and for the end, converts the points to particle space and registers a task, whose
 * handle it returns. Counters are raised from the landing callbacks, in shares of the amount, and
 * the closing callback can then set the header to the real value. Install supplies the targets,
 * which must be there before a flight is created.
 */
#include "board/presentation/particles/lumora_particle_system.h"

#include "board/presentation/particles/reward_particles.h"
#include "board/presentation/particles/reward_tasks.h"
#include "board/session/boosters_animation_controller.h"
#include "board/session/i_boosters_view.h"
#include "engine/runtime/scope.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_infinite_life_controller.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/profile/model/avatar_model.h"
#include "meta/town/i_town_canvas_view.h"

namespace Kelvo::Lumora::Game {
namespace {

using Handle = Ui::ParticleTaskHandle;

const ViewRegistration<LumoraParticleSystem> Registration;

// One pool for each particle type. The type, cast to int, is the key of the pool, and TaskParams
// uses the same cast to name it.
constexpr struct {
  ParticleType type;
  const char* templateKey;
  int initialSize;
} Pools[] = {
    {ParticleType::Coin, "CoinFlight", 10},
    {ParticleType::Booster, "BoosterFlight", 5},
    {ParticleType::Life, "LifeFlight", 5},
    {ParticleType::InfiniteLife, "InfiniteLifeFlight", 1},
    {ParticleType::StarUpgradeParticle, "StarUpgradeFlight", 5},
    {ParticleType::StarParticle, "StarFlight", 10},
    {ParticleType::ProgressBarParticle, "ProgressBarFlight", 10},
    {ParticleType::Avatar, "AvatarFlight", 20},
};

// Caps the coins, lives, stars and boosters of one flight. Avatars and progress bar particles are
// not capped.
constexpr int64_t MaxParticles = 10;
constexpr float MoveSeconds = 0.66f;
constexpr Vec2 DefaultSpawn{0, 250};

// What each particle adds to the counter.
int64_t ShareOf(int64_t amount) { return amount < MaxParticles ? 1 : amount / MaxParticles; }

CustomParticleParams TightBurst(Vec2 spawnPos, float speed) {
  // The default flight, with its spawn scatter cut from 0.75 to 0.5 units.
  CustomParticleParams shape = CustomParticleParams::Default(spawnPos, speed);
  shape.spawnRandomness = Units(0.5f);
  return shape;
}

}  // namespace

CustomParticleParams CustomParticleParams::Default(Vec2 spawnPos, float speed) {
  // The durations shrink as speed grows: at speed 2 the move takes 0.33 seconds. Speed must
  // therefore be above zero. The initial scale and alpha are not named, so they stay at zero.
  return {.moveDuration = MoveSeconds / speed,
          .speed = speed,
          .spreadDuration = 0.625f / speed,
          .spawnPosition = spawnPos,
          .shadowTarget = Units(2, -2.2f),
          .spawnRandomness = Units(0.75f),
          .spawnDuration = 0.45f / speed};
}

void LumoraParticleSystem::Install(Scope& scope, Node& parent, HeaderParticleTargets targets) {
  const Ref<Node> layer = scope.Resolve<Templates>().Instantiate(scope, "RewardParticles", &parent);
  const Ref system(&layer->Get<LumoraParticleSystem>());
  // Filled before the binding, so whoever resolves the system finds its targets in place.
  system->_targets = std::move(targets);
  scope.BindInstance<IPebblemoorParticleSystem>(system).Export();
}

void LumoraParticleSystem::OnAwake() {
  for (const auto& [type, templateKey, initialSize] : Pools) AddPool(static_cast<int>(type), templateKey, initialSize);
}

Ui::ParticleTaskParams LumoraParticleSystem::TaskParams(ParticleType type, int64_t count, float spawnDuration,
                                                        Callback onLanded, Callback onAllLanded) {
  return {this, static_cast<int>(type), count, spawnDuration, std::move(onLanded), std::move(onAllLanded)};
}

Ui::BurstParams LumoraParticleSystem::Burst(const CustomParticleParams& shape, Vec2 target) const {
  // Added in world space, before the conversion. From a spawn at (0, 250) the middle point is
  // (-75, 250).
  constexpr Vec2 Swerve{-75, 0};
  return {.moveDuration = shape.moveDuration,
          .spreadDuration = shape.spreadDuration,
          .spawnPosition = WorldToParticleSpace(shape.spawnPosition),
          .midPosition = WorldToParticleSpace(shape.spawnPosition + Swerve),
          .targetPosition = WorldToParticleSpace(target),
          .spawnRandomness = shape.spawnRandomness};
}

// The shared path of coins, lives and stars. `count` runs with each landing and `settle` at the
// end, both after the target has been told. The target is captured by reference, so it must
// outlive the flight.
Handle LumoraParticleSystem::CreateGain(ParticleType type, int64_t amount, const CustomParticleParams& shape,
                                        Ui::IParticleTarget& target, Callback count, Callback settle) {
  const auto onLanded = [&target, count] {
    target.OnParticleHit();
    count();
  };
  const auto onAllLanded = [&target, settle] {
    target.CompleteParticleHit();
    settle();
  };
  // The target's position is read once, now; a target that moves later is not followed.
  const Ui::ParticleGainTaskParams gain{Burst(shape, target.GetParticlePosition()), shape.shadowTarget,
                                        shape.initialScale, shape.initialAlpha};
  return RegisterTask(Make<Ui::ParticleGainTask>(
      TaskParams(type, std::min(amount, MaxParticles), shape.spawnDuration, onLanded, onAllLanded), gain));
}

Handle LumoraParticleSystem::CreateCoinParticles(int64_t amount, float speed) {
  return CreateCoinParticles(amount, _coinSource->WorldPosition(), speed);
}

Handle LumoraParticleSystem::CreateCoinParticles(int64_t amount, Vec2 spawnPos, float speed, bool setToModelValues) {
  // For 25 coins, ten particles add 2 each and the header reaches 20; the closing update then
  // shows the player's real amount. Without `setToModelValues` the header is left at the sum of
  // the shares.
  const auto count = [this, amount] { _header->UpdateCoin(ShareOf(amount), true).RunSilent(); };
  const auto settle = [this, setToModelValues] {
    if (setToModelValues) _header->UpdateCoin(false).RunSilent();
  };
  return CreateGain(ParticleType::Coin, amount, TightBurst(spawnPos, speed), *_targets.coinView, count, settle);
}

Handle LumoraParticleSystem::CreateLifeParticles(int64_t amount, float speed) {
  return CreateLifeParticles(amount, _lifeSource->WorldPosition(), speed);
}

Handle LumoraParticleSystem::CreateLifeParticles(int64_t amount, Vec2 spawnPos, float speed, bool setToModelValues) {
  // Adds one life for each particle and not a share, so beyond ten lives the closing update makes
  // up the whole difference.
  const auto count = [this] { _header->UpdateLife(1, false).RunSilent(); };
  const auto settle = [this, setToModelValues] {
    if (setToModelValues) _header->UpdateLife(false).RunSilent();
  };
  return CreateGain(ParticleType::Life, amount, TightBurst(spawnPos, speed), *_targets.lifeView, count, settle);
}

Handle LumoraParticleSystem::CreateStarParticle(int64_t amount, Vec2 spawnPos, float speed, bool setToModelValues) {
  // The header animates its steps only when a share has two digits or more: 99 stars give steps of
  // 9 without animation, 100 give steps of 10 with it.
  constexpr int64_t LargestUnanimatedShare = 9;
  return CreateStars(amount, TightBurst(spawnPos, speed), ShareOf(amount) > LargestUnanimatedShare, setToModelValues);
}

Handle LumoraParticleSystem::CreateStarParticle(int64_t amount, const CustomParticleParams& params,
                                                bool setToModelValues) {
  // A flight with its own shape animates the header whatever the size of the share.
  return CreateStars(amount, params, true, setToModelValues);
}

Handle LumoraParticleSystem::CreateStars(int64_t amount, const CustomParticleParams& shape, bool animates,
                                         bool setToModelValues) {
  const auto count = [this, amount, animates] { _header->UpdateStar(ShareOf(amount), animates).RunSilent(); };
  const auto settle = [this, setToModelValues] {
    if (setToModelValues) _header->UpdateStar(false).RunSilent();
  };
  return CreateGain(ParticleType::StarParticle, amount, shape, *_targets.starView, count, settle);
}

// The landing step of the two flights that consist of a single star; `amount` is all that this one
// particle brings.
void LumoraParticleSystem::LandStars(int64_t amount) {
  _targets.starView->OnParticleHit();
  _header->UpdateStar(amount, false).RunSilent();
}

// Flies one star that is worth 1 and goes from `spawnScale` to `targetScale` on the way. It has no
// burst, so its spawn duration is 0.
Handle LumoraParticleSystem::CreateStarParticle(Vec2 spawnPos, Vec2 spawnScale, Vec2 targetScale, float speed,
                                                bool setToModelValues) {
  const auto settle = [this, setToModelValues] {
    _targets.starView->CompleteParticleHit();
    if (setToModelValues) _header->UpdateStar(false).RunSilent();
  };
  const Ui::CatmullMoveTaskParams move{MoveSeconds / speed, spawnScale, targetScale, WorldToParticleSpace(spawnPos),
                                       WorldToParticleSpace(_targets.starView->GetParticlePosition())};
  return RegisterTask(
      Make<Ui::CatmullMoveTask>(TaskParams(ParticleType::StarParticle, 1, 0, [this] { LandStars(1); }, settle), move));
}

Handle LumoraParticleSystem::CreateStarParticle(Vec2 spawnPos, std::function<void()> hitCallback, int64_t starAmount) {
  // The header is raised before the caller's callback runs, so the callback can build on that. An
  // empty callback is allowed.
  const auto onHit = [this, hitCallback, starAmount] {
    LandStars(starAmount);
    if (hitCallback) hitCallback();
  };
  // The times are fixed here, as this flight takes no speed.
  const ParticleStarTaskParams star{.onParticleHit = onHit,
                                    .topOffset = StarParticle::TopOffset,
                                    .targetPosition = WorldToParticleSpace(_targets.starView->GetParticlePosition()),
                                    .spawnPosition = WorldToParticleSpace(spawnPos),
                                    .midPosition = WorldToParticleSpace({0, 0}),
                                    .moveDuration = 0.5f,
                                    .waitDuration = 1.0833334f};
  // The landing callback of TaskParams stays empty because the hit is reported through
  // `onParticleHit`; filling both could count the stars twice.
  return RegisterTask(Make<ParticleStarTask>(TaskParams(ParticleType::StarUpgradeParticle, 1, 0, {}), star));
}

Handle LumoraParticleSystem::CreateInfiniteLifeParticle(float speed) {
  return CreateInfiniteLifeParticle(_lifeSource->WorldPosition(), speed);
}

Handle LumoraParticleSystem::CreateInfiniteLifeParticle(Vec2 spawnPos, float speed) {
  constexpr float SpawnSeconds = 0.045f;
  // There is no amount to add, so the landing refreshes the infinite life display instead of
  // counting.
  const auto onLanded = [this] {
    _infiniteLife->UpdateHeader();
    _targets.lifeView->OnParticleHit();
  };
  const auto settle = [this] { _targets.lifeView->CompleteParticleHit(); };
  const CustomParticleParams shape = TightBurst(spawnPos, speed);
  const ParticleScaleGainTaskParams gain{.burst = Burst(shape, _targets.lifeView->GetParticlePosition()),
                                         .shadowTarget = shape.shadowTarget,
                                         .startSize = 1.67f,
                                         .endSize = 1};
  // Uses its own short spawn time instead of the one in the shape, as there is just one particle
  // to release.
  return RegisterTask(Make<ParticleScaleGainTask>(
      TaskParams(ParticleType::InfiniteLife, 1, SpawnSeconds / speed, onLanded, settle), gain));
}

Handle LumoraParticleSystem::CreateBoosterParticles(int amount, BoosterType type, bool isContextTown, float speed) {
  return CreateBoosterParticles(amount, DefaultSpawn, type, isContextTown, speed);
}

Handle LumoraParticleSystem::CreateBoosterParticles(int amount, Vec2 spawnPos, BoosterType type, bool isContextTown,
                                                    float speed) {
  constexpr Vec2 Swerve{5, 0};
  // The button's scene may close while the boosters fly.
  const Weak<Ui::IParticleTarget> button =
      isContextTown ? &_townCanvas->GetPlayButton() : _boostersView->GetButtonFromType(type);
  // The lambda copies the weak pointer, so each landing can check whether the button still exists.
  // In the town the particles only hit the Play button, and no booster count is touched.
  const auto onLanded = [=, this] {
    if (button) button->OnParticleHit();
    if (!isContextTown && _boosterCounts) _boosterCounts->UpdateBooster(type, 1);
  };
  const auto settle = [=, this] {
    if (button) button->CompleteParticleHit();
    if (!isContextTown && _boosterCounts) _boosterCounts->UpdateBooster(type);
  };
  const CustomParticleParams shape = CustomParticleParams::Default(spawnPos, speed);
  // The button must exist at this point, since its position is read without a check; only the
  // callbacks allow for its loss.
  Ui::BurstParams burst = Burst(shape, button->GetParticlePosition());
  // Replaces the middle point that Burst has set, so boosters swerve by 5 along x and not by -75.
  burst.midPosition = WorldToParticleSpace(spawnPos + Swerve);
  return RegisterTask(Make<BoosterParticleTask>(
      TaskParams(ParticleType::Booster, std::min<int64_t>(amount, MaxParticles), shape.spawnDuration, onLanded, settle),
      burst, [type](BoosterParticle& particle) { particle.SetBoosterType(type); }));
}

Handle LumoraParticleSystem::CreateAvatarParticles(int bundleId) {
  return CreateAvatarParticles(bundleId, DefaultSpawn);
}

Handle LumoraParticleSystem::CreateAvatarParticles(int bundleId, Vec2 spawnPos) {
  constexpr float MaxScale = 0.7f;
  const std::vector<Profile::AvatarData> avatars = _avatars->GetAvatarsFromBundle(bundleId).avatars;
  // Holds its own copy of the list, as the local one is gone by the time particles are dressed.
  // The particle's index picks its avatar, so the particle count must equal the size of the list.
  const auto dress = [this, avatars](AvatarParticle& particle, int index) {
    particle.SetViewData(avatars[index].id, avatars[index].bundleId, *_profilePictures);
  };
  // Landing only plays the hit on the menu button; there is no counter to raise and no closing
  // callback.
  const auto onLanded = [this] { _targets.menuButtonView->OnParticleHit(); };
  const CustomParticleParams shape = TightBurst(spawnPos, 1);
  return RegisterTask(
      Make<AvatarParticleTask>(TaskParams(ParticleType::Avatar, std::ssize(avatars), shape.spawnDuration, onLanded),
                               Burst(shape, _targets.menuButtonView->GetParticlePosition()), MaxScale, dress));
}

// Flies one particle for each unit of `amount`, without a cap. It does not touch the header: all
// that a landing does is left to `onHit`.
Handle LumoraParticleSystem::CreateProgressBarParticles(int64_t amount, Vec2 spawnPos, Vec2 targetPos,
                                                        std::function<void()> onHit, float speed) {
  const CustomParticleParams shape{.moveDuration = MoveSeconds / speed,
                                   .spreadDuration = 0.425f / speed,
                                   .spawnPosition = spawnPos,
                                   .spawnRandomness = Units(1),
                                   .spawnDuration = 0.15f / speed};
  return RegisterTask(Make<Ui::ProgressBarParticleTask>(
      TaskParams(ParticleType::ProgressBarParticle, amount, shape.spawnDuration, std::move(onHit)),
      Burst(shape, targetPos)));
}

Task<> LumoraParticleSystem::PlayParticleAnimation(const Shop::RewardBaseModel& reward, Vec2 spawnPoint) {
  // Returns the task of the chosen flight, and an already completed one for other types, so the
  // caller can await any reward alike.
  switch (reward.type) {
    case Shop::PMPurchaseItemType::Life:
      return CreateLifeParticles(reward.amount, spawnPoint).Play();
    case Shop::PMPurchaseItemType::Coin:
      return CreateCoinParticles(reward.amount, spawnPoint).Play();
    case Shop::PMPurchaseItemType::Star:
      return CreateStarParticle(reward.amount, spawnPoint).Play();
    case Shop::PMPurchaseItemType::Booster:
      // Passes true for the town, so the boosters fly to the Play button and not to their own
      // buttons.
      return CreateBoosterParticles(static_cast<int>(reward.amount), spawnPoint, reward.boosterType, true).Play();
    case Shop::PMPurchaseItemType::Mod:
      // The reward's amount is not used here, since this flight is a single particle.
      return CreateInfiniteLifeParticle(spawnPoint).Play();
    default:
      return Completed();
  }
}

}  // namespace Kelvo::Lumora::Game
