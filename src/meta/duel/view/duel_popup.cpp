/*
 * Fills the duel's entry popup and hands its taps to the controller through a weak delegate.
 * SetData writes the price, the prize and the player. ShowCountdown and ShowPlayButton then swap
 * the two contents of the footer and share one tween sequence. StopReelAnim reads the opponent
 * from the match, so that side must be filled before it is called.
 */
#include "meta/duel/view/duel_popup.h"

#include <cmath>

#include "app/player/player_model.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/duel/controller/duel_popup_controller.h"
#include "meta/duel/duel_constants.h"
#include "meta/duel/duel_match_model.h"

namespace Kelvo::Lumora::Duel {
namespace {

const ViewRegistration<DuelPopup, PlayerProfileView> Registration;

constexpr float SwitchSeconds = 0.2f;
constexpr float SwitchScale = 0.7f;
// The search's picture is not awaited longer; the reel stops whenever it arrives.
constexpr float PictureWaitSeconds = 5;

}  // namespace

void DuelPopup::OnAwake() {
  Popup::OnAwake();
  _play->Clicked.Subscribe(this, [this] {
    const auto controller = _delegate.Lock();
    if (!controller) return;
    // One tap starts one entry: Play takes no more until it is shown again.
    _play->SetInteractable(false);
    controller->PlayClicked().RunSilent();
  });
  _close->Clicked.Subscribe(this, [this] {
    if (const auto controller = _delegate.Lock()) controller->DismissClicked();
  });
}

// The sequence holds references to child nodes, so it has to end before the popup goes.
void DuelPopup::OnDestroy() {
  _sequence.Kill();
  Popup::OnDestroy();
}

void DuelPopup::SetData(const Ui::IPopupData& data) {
  const auto* duel = dynamic_cast<const DuelPopupData*>(&data);
  // Data of another type leaves the popup as it was.
  if (!duel) return;
  _reward->SetTerm(std::string(RewardKey), DuelConstants::GroupedNumber(duel->reward));
  // A cost of 0 shows the translated word for free in place of the figure.
  const std::string amount = duel->cost == 0 ? _terms->Get(CostFreeKey) : std::to_string(duel->cost);
  _cost->SetText(fmt::format("<sprite name=coin> {0}", amount));
  // The player as they are now: the match's record of them is blank between duels, when the popup also opens by
  // itself.
  DuelPlayer me;
  me.Update(*_player);
  _playerProfile->SetAvatar({.avatarId = me.avatarId, .bundleId = me.bundleId, .pictureUrl = me.facebookImageUrl},
                            *_pictures);
  _playerProfile->SetName(me.name);
  // A preview hides the whole footer, and with it Play, the price and the countdown.
  if (duel->isPreview) {
    _footer->SetActive(false);
    _preview->ConfigureButtonText(duel->previewLimit, duel->previewLocalizationId);
    _preview->GetNode().SetActive(true);
  } else {
    _footer->SetActive(true);
  }
}

void DuelPopup::HideProfileViews() {
  _playerProfile->GetNode().SetActive(false);
  _opponentProfile->SetActive(false);
}

void DuelPopup::UpdateCountdown(float remaining) {
  _remaining->SetText(DuelConstants::GroupedNumber(static_cast<int64_t>(std::nearbyint(remaining))));
}

// Play goes inactive only once its fade has finished, so both nodes are active during the switch.
void DuelPopup::ShowCountdown() {
  _countdown->SetActive(true);
  _sequence.Kill();
  Node& play = _play->GetNode();
  Node& countdown = *_countdown;
  _sequence = Tweens::Sequence(*this)
                  .Join(Tweens::Fade(play, 0, SwitchSeconds))
                  .Join(Tweens::Fade(countdown, 1, SwitchSeconds).From(0.f))
                  .Join(Tweens::Scale(play, SwitchScale, SwitchSeconds))
                  .Join(Tweens::Scale(countdown, 1.f, SwitchSeconds).From(SwitchScale).SetEase(Ease::OutBack))
                  .OnComplete([&play] { play.SetActive(false); });
}

void DuelPopup::ShowPlayButton() {
  // Killed before Play is restored, or a running switch would go on fading it. Scale and alpha
  // need resetting because a finished switch leaves them at 0.7 and 0.
  _sequence.Kill();
  Node& play = _play->GetNode();
  play.SetScale(1);
  play.SetAlpha(1);
  play.SetActive(true);
  _play->SetInteractable(true);
  _countdown->SetActive(false);
}

Task<> DuelPopup::StopReelAnim() {
  const DuelPlayer& opponent = _match->opponent;
  // Shared with the callback, which can run after this task has given up waiting and ended.
  const auto arrived = std::make_shared<Completion<>>();
  const Weak<DuelPopup> weak(this);
  // The reel stops on the picture whenever it comes, also after the wait has given up.
  _pictures->GetProfilePic(
      {.avatarId = opponent.avatarId, .bundleId = opponent.bundleId, .pictureUrl = opponent.facebookImageUrl},
      [weak, arrived](Sprite sprite) {
        if (const auto popup = weak.Lock()) {
          popup->_reel->SetResultAvatar(sprite);
          popup->_reel->StopSpin(0, {});
        }
        // Resolved even when the popup is gone, so that a waiting task needn't sit out the full
        // time.
        arrived->Resolve();
      });
  co_await EndsWithin(arrived->GetTask(), PictureWaitSeconds);
}

}  // namespace Kelvo::Lumora::Duel
