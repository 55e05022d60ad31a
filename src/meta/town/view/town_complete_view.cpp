/*
 * Plays the celebration of a finished town in two halves. Show fills the reward slots, waits for
 * the pictures, zooms the camera out and turns on the overlay, banner, fireworks and rewards in
 * turn, then ends on a touch. Hide reverses this and destroys the node once the camera is back.
 * Both use the reward count that InitRewards sets, so Show has to come first.
 */
#include "meta/town/view/town_complete_view.h"

#include <algorithm>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Town {
namespace {

const ViewRegistration<TownCompleteRewardItem> ItemRegistration;
const ViewRegistration<TownCompleteView> Registration;

constexpr float CameraZoomOutAmount = Units(1.8f);
constexpr float CameraZoomOutDuration = 1.6f;
constexpr float OverlayAnimationDuration = 0.3f;

}  // namespace

// A type that is not in the table leaves the icon's sprite as it was. The amount is written in any
// case: 3 reads "+3".
void TownCompleteRewardItem::Init(const RewardModel& reward) {
  static constexpr std::pair<BoosterType, const char*> Icons[] = {{BoosterType::Undo, "booster_undo"},
                                                                  {BoosterType::Shuffle, "booster_shuffle"},
                                                                  {BoosterType::MagicWand, "booster_magic_wand"},
                                                                  {BoosterType::ExtraSlot, "booster_extra_slot"},
                                                                  {BoosterType::TileReturn, "booster_tile_return"}};
  for (const auto& [type, sprite] : Icons) {
    if (type == reward.type) _icon->SetSprite(sprite);
  }
  _amountText->SetText(fmt::format("+{0}", reward.amount));
}

Task<> TownCompleteView::Show() {
  constexpr float OverlayAlpha = 0.8f;
  constexpr float CameraAnimCrossDuration = 0.5f;
  constexpr float BannerDelay = 0.5f;
  constexpr float RewardsDelay = 2;
  constexpr float PromptDelay = 1;
  constexpr float TouchDelay = 0.3f;
  // Has to come before the list of waits, which takes its number of slots from _rewardCount.
  InitRewards();
  // The banner, the fireworks and the rewards turn on one after another, each from pages that the town does not hold:
  // all of them are waited for before the first, rather than decoded and uploaded in the frames that turn them on.
  std::vector<Task<>> ready{_pictures->Ready(Ref(&GetNode())), _pictures->Ready(Ref(&_banner->GetNode())),
                            _pictures->Ready(Ref(&*_fireworks))};
  for (int i = 0; i < _rewardCount; ++i) ready.push_back(_pictures->Ready(Ref(&_rewardSlots[i].GetNode())));
  if (const Task<> all = WhenAll(std::move(ready)); !all.IsDone()) co_await all;
  ZoomOut(0, CameraZoomOutAmount);
  // The fade starts at 1.6 - 0.5 = 1.1 s and ends at 1.4 s, shortly before the zoom does.
  Tweens::Fade(_overlay, OverlayAlpha, OverlayAnimationDuration)
      .SetDelay(CameraZoomOutDuration - CameraAnimCrossDuration);

  // The zoom is not awaited, so the delays count from its start: banner at 0.5 s, rewards at 2.5
  // s, prompt at 3.5 s, touch from 3.8 s.
  co_await Delay(BannerDelay);
  _banner->SetActive(true);
  _banner->Play("animation");
  _fireworks->SetActive(true);

  co_await Delay(RewardsDelay);
  for (int i = 0; i < _rewardCount; ++i) _rewardSlots[i].SetActive(true);

  co_await Delay(PromptDelay);
  _tapToContinue->Show().RunSilent();
  co_await Delay(TouchDelay);
  // Subscribed only now, so that a tap made during the show does not end it early.
  _swipes->OnTouchDown.Subscribe(this, [this] { _touched.Resolve(); });
  co_await _touched.GetTask();
  _swipes->OnTouchDown.Unsubscribe(this);
}

Task<> TownCompleteView::Hide() {
  constexpr float ExitDuration = 1.1f;
  Tweens::Fade(_overlay, 0, OverlayAnimationDuration);
  _tapToContinue->Hide().RunSilent();
  _banner->Play("out");
  for (int i = 0; i < _rewardCount; ++i) _rewardSlots[i].Hide();
  // The node lives until the zoom ends at 1.6 s, while this task ends at 1.1 s: the caller goes on
  // with the camera still moving.
  ZoomOut(CameraZoomOutAmount, 0).OnComplete([this] { GetNode().Destroy(); });
  co_await Delay(ExitDuration);
}

void TownCompleteView::InitRewards() {
  constexpr float ItemSpacing = Units(2.66f);
  const auto& rewards = _town->Rewards();
  // Rewards beyond the number of slots are not shown.
  _rewardCount = std::min(static_cast<int>(rewards.size()), _rewardSlots.Count());
  for (int i = 0; i < _rewardCount; ++i) {
    _rewardSlots[i].Init(rewards[i]);
    // Centres the row: three rewards stand at -1, 0 and 1 spacings, two at -0.5 and 0.5. Dividing
    // by 2.f matters, since whole numbers would put two at 0 and 1.
    _rewardSlots[i].GetNode().SetLocalPosition({(i - (_rewardCount - 1) / 2.f) * ItemSpacing, 0});
  }
}

Tween TownCompleteView::ZoomOut(float from, float to) {
  constexpr float HalfHeight = ScreenHeight / 2;
  // Turns extra height into a zoom factor: 0 gives 1, and an amount equal to HalfHeight gives 0.5.
  const auto apply = [this](float amount) { _camera->SetZoom(HalfHeight / (HalfHeight + amount)); };
  return Tweens::Value(*this, from, to, CameraZoomOutDuration, apply).SetEase(Ease::OutCubic);
}

}  // namespace Kelvo::Lumora::Town
