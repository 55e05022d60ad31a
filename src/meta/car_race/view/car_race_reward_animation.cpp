/*
 * Lifts a race's rewards from where they were shown into a row, waits for a tap, then sends them
 * off with particle flights while the header is shown. Init comes first, then PlayAnimation, then
 * ShowClaim, whose task ends when the Claim started by the tap has finished and put the containers
 * away. PlayAnimation fills the containers, their scales and the claimed rewards, and the later
 * steps pair these by index, so their order must match. The flights come from the function given
 * to Init.
 */
#include "meta/car_race/view/car_race_reward_animation.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_view.h"
#include "kit/rewards/generic_reward_view.h"
#include "ui/widgets/ribbon_view.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::CarRace {
namespace {

const ViewRegistration<CarRaceRewardAnimation> Registration;

constexpr float ScaleDuration = 0.75f;
constexpr float MoveDuration = 0.46666667f;
constexpr float MoveDelay = 0.1f;
constexpr float OverlayShowDuration = 0.56f;
constexpr float OverlayAlpha = 165 / 255.f;
constexpr Vec2 PeakOffset{0, 260};
// One or two rewards grow larger than three.
constexpr float FewRewardsScale = 1.2f;
constexpr float CardParticleDelay = 1;
constexpr float CardOutDelay = 1.15f;
constexpr float HeaderSlide = 0.35f;
constexpr float HeaderShowDelay = 0.5f;
constexpr float HeaderHideDelay = 1.3f;

// A card stays while its particles set off, and vanishes once its amount has faded.
Tween CardOut(Node& container, Text* amount) {
  Tween out = Tweens::Sequence(container);
  if (amount) out = out.Append(Tweens::Fade(*amount, 0, 0.1f));
  // The zero-length scale hides the card at once. The delay holds the whole sequence: the amount
  // fades from 1.15 to 1.25 seconds, around the 0.2 + 1 = 1.2 seconds at which the card's
  // particles are due.
  return out.Append(Tweens::Scale(container, 0.f, 0.f)).SetDelay(CardOutDelay);
}

}  // namespace

void CarRaceRewardAnimation::OnAwake() {
  _tapArea->Clicked.Subscribe(this, [this] {
    // Testing and clearing the flag in one step keeps a second tap from starting another claim.
    if (std::exchange(_isListening, false)) Claim().RunSilent();
  });
}

void CarRaceRewardAnimation::Init(ParticleFlight flight) {
  _flight = std::move(flight);
  _ribbon->Init();
}

Task<> CarRaceRewardAnimation::PlayAnimation(RewardViews rewardViews, Shop::RewardList claimedRewards) {
  _claimedRewards = std::move(claimedRewards);
  if (rewardViews.size() == 1 || rewardViews.size() == 2) _scaleEndValue *= FewRewardsScale;
  _activeContainers.clear();
  _defaultScales.clear();
  const auto& containers = _containers->Children();
  const auto& places = _row->Children();
  for (size_t index = 0; index < containers.size(); ++index) {
    Node& container = *containers[index];
    // A container with no reward view, or a null one, is switched off along with its place in the
    // row.
    const bool used = index < rewardViews.size() && rewardViews[index];
    container.SetActive(used);
    if (index < places.size()) places[index]->SetActive(used);
    if (!used) continue;
    Shop::GenericRewardView& from = *rewardViews[index];
    from.GetNode().SetActive(false);
    // Taking over the hidden view's position and scale makes the reward seem to lift off from
    // where it was.
    container.SetWorldPosition(from.GetNode().WorldPosition());
    // Saved before the next line overwrites it; ResetStates puts it back.
    _defaultScales.push_back(container.Scale());
    container.SetScale(from.GetNode().WorldScale());
    container.Find("Reward")->Get<Shop::GenericRewardView>().Configure(from.Reward(), true, true);
    container.Find("Glow")->SetAlpha(0);
    _activeContainers.push_back(&container);
  }
  _root->SetActive(true);
  // The places were just switched on or off, and their world positions are read only after this
  // frame.
  co_await NextFrame();
  Tweens::Fade(_overlay, OverlayAlpha, OverlayShowDuration).From(0.f);
  for (size_t index = 0; index < _activeContainers.size() && index < places.size(); ++index) {
    // Not awaited, so all rewards move together. Each takes 0.75 seconds, which the waits of 0.45
    // and 1 second below outlast.
    TransitionRewardToPosition(Ref<Node>(_activeContainers[index]), places[index]->WorldPosition()).RunSilent();
  }
  co_await Delay(0.45f);
  _ribbon->Show(1);
  co_await Delay(1);
}

Task<> CarRaceRewardAnimation::TransitionRewardToPosition(Ref<Node> node, Vec2 worldPosition) {
  Node& container = *node;
  const Vec2 start = container.WorldPosition();
  // The path bends through the midpoint, raised by the offset: from (0, 0) to (200, 100) it passes
  // (100, 50 + 260) = (100, 310).
  const Vec2 middle = (start + worldPosition) / 2.f + PeakOffset;
  Tweens::MoveAlong(container, {middle, worldPosition}, MoveDuration).SetDelay(MoveDelay);
  Tweens::Fade(*container.Find("Glow"), 1, MoveDuration).SetDelay(MoveDelay);
  // The scale is the longest of the three, 0.75 seconds against 0.1 + 0.47 for the others, so
  // awaiting it covers them all.
  co_await Tweens::Scale(container, _scaleEndValue, ScaleDuration).SetEase(Ease::OutBack);
}

Task<> CarRaceRewardAnimation::ShowClaim() {
  co_await _tapToContinue->Show(0);
  // Created before taps are listened to, because Claim resolves it; a new one is made for each
  // showing.
  _claimed.emplace();
  _isListening = true;
  co_await _claimed->GetTask();
}

Task<> CarRaceRewardAnimation::Claim() {
  const Task<> label = _tapToContinue->Hide(0);
  const Task<> ribbon = _ribbon->Hide(1);
  std::vector<Task<>> outs;
  for (Node* container : _activeContainers) {
    const Shop::GenericRewardView& reward = container->Find("Reward")->Get<Shop::GenericRewardView>();
    // Cards wait for their particles. Other rewards swell by a tenth and then shrink away: a scale
    // of 1.2 goes to 1.32, then to 0.
    outs.push_back(reward.IsCardReward() ? CardOut(*container, reward.GetActiveRewardText())
                                         : Tweens::Sequence(*container)
                                               .Append(Tweens::Scale(*container, container->Scale().x * 1.1f, 0.1f))
                                               .Append(Tweens::Scale(*container, 0.f, 0.3f)));
  }
  // Runs beside the claim, which does not wait for the header to hide again.
  HandleHeader().RunSilent();
  co_await WhenAll(label, ribbon, WhenAll(std::move(outs)), PlayParticleAnimations(0.2f));
  co_await Delay(0.5f);
  // Comes before the resolve, so whoever awaits ShowClaim finds the containers already put away.
  ResetStates();
  if (_claimed) _claimed->Resolve();
}

void CarRaceRewardAnimation::ResetStates() {
  for (size_t index = 0; index < _activeContainers.size(); ++index) {
    Node& container = *_activeContainers[index];
    container.Find("Glow")->SetAlpha(0);
    // Both lists were filled in the same pass, so the index pairs a container with its own scale.
    container.SetScale(_defaultScales[index]);
    // The container carries its own scale-out: put back at full size, it is put away too.
    container.SetActive(false);
  }
}

Task<> CarRaceRewardAnimation::HandleHeader() {
  _header->SetGameHeaderSettings(MainScene::GameHeaderBuilder().Star().StarDrawOnTop().Coin().CoinDrawOnTop().Build());
  co_await _header->ShowHeader(HeaderSlide, HeaderShowDelay);
  // Its delay counts from the end of the showing awaited above.
  co_await _header->HideHeader(HeaderSlide, HeaderHideDelay);
}

Task<> CarRaceRewardAnimation::PlayParticleAnimations(float delay) {
  co_await Delay(delay);
  // A single card among the rewards sets the higher speed for every flight, not just its own.
  const bool anyCard = std::ranges::any_of(_claimedRewards, [](const Shop::RewardBaseModel& reward) {
    return reward.type == Shop::PMPurchaseItemType::Card;
  });
  std::vector<Task<>> flights;
  // A claimed reward flies from the container at the same place in the row.
  for (size_t index = 0; index < _activeContainers.size() && index < _claimedRewards.size(); ++index) {
    const Shop::RewardBaseModel& reward = _claimedRewards[index];
    const bool isCard = reward.type == Shop::PMPurchaseItemType::Card;
    MainScene::RewardAnimationParams params{.reward = reward,
                                            .spawnPoint = _activeContainers[index]->WorldPosition(),
                                            .speed = anyCard ? 1.5f : 1.f,
                                            .setToModelValues = false,
                                            .initialScale = isCard ? 0.35f : 1.f,
                                            .showOverlay = false,
                                            .delay = isCard ? CardParticleDelay : 0.f,
                                            .duringAnimationHeaderState = MainScene::HeaderState::Show};
    // Without a flight function the list stays empty and there is nothing to wait for.
    if (_flight) flights.push_back(_flight(params));
  }
  co_await WhenAll(std::move(flights));
}

}  // namespace Kelvo::Lumora::CarRace
