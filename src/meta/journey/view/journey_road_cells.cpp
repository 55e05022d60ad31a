#include "meta/journey/view/journey_road_cells.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/rewards/generic_reward_view.h"
#include "meta/journey/view/journey_scene_decorations.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneyRewardItem, JourneyHeaderCell, JourneyProgressCell, JourneyGoldChestCell,
                       JourneyUnlockChestCell>
    Registration;

constexpr float CollectPopScale = 1.25f;
constexpr float CollectPopSeconds = 0.14f;
constexpr float UnlockPopScale = 1.3f;
constexpr float UnlockPopSeconds = 0.15f;
constexpr float LockOpenScale = 1.35f;
constexpr float LockOpenSeconds = 0.2f;
constexpr float LockFadeSeconds = 0.3f;
constexpr float LockDrop = 60;
constexpr Color Reached{1, 1, 1, 1};
constexpr Color Unreached{0.62f, 0.64f, 0.72f, 1};

}  // namespace

std::string SeasonArt(std::string_view prefix, std::string_view seasonName) {
  for (const auto& [name, suffix] : {std::pair{"Spring", "spring"}, std::pair{"Summer", "summer"},
                                     std::pair{"Fall", "fall"}, std::pair{"Winter", "winter"}}) {
    if (seasonName == name) return std::string(prefix) + suffix;
  }
  return "";
}

void JourneyRewardItem::OnAwake() {
  _button->Clicked.Subscribe(this, [this] {
    if (IsClaimable()) {
      CollectClicked.Raise();
    } else if (_model && !_model->IsEmpty()) {
      RewardClicked.Raise();
    }
  });
  _collect->Clicked.Subscribe(this, [this] {
    if (IsClaimable()) CollectClicked.Raise();
  });
  _question->Clicked.Subscribe(this, [this] { QuestionClicked.Raise(); });
  _lock->Clicked.Subscribe(this, [this] { TicketClicked.Raise(); });
}

void JourneyRewardItem::SetData(std::shared_ptr<JourneyStepRewardModel> model, bool isActivated, bool isLocked) {
  _model = std::move(model);
  _isActivated = isActivated;
  _isLocked = isLocked;
  GetNode().SetScale(1);
  Refresh();
}

void JourneyRewardItem::Refresh() {
  const bool isEmpty = !_model || _model->IsEmpty();
  _reward->GetNode().SetActive(!isEmpty && !_model->HasChest());
  _chest->GetNode().SetActive(!isEmpty && _model->HasChest());
  if (!isEmpty && !_model->HasChest()) _reward->Configure(*_model->GetDefaultReward(), true, true);
  const bool isCollected = !isEmpty && _model->isCollected;
  _check->SetActive(isCollected);
  _lock->GetNode().SetActive(!isEmpty && _isLocked && !isCollected);
  _question->GetNode().SetActive(!isEmpty && _model->HasChest() && !_isActivated && !isCollected);
  _glow->SetActive(IsClaimable());
  _collect->GetNode().SetActive(IsClaimable());
  GetNode().SetAlpha(isCollected ? 0.6f : 1);
}

bool JourneyRewardItem::IsClaimable() const {
  return _isActivated && !_isLocked && _model && !_model->IsEmpty() && !_model->isCollected;
}

Task<> JourneyRewardItem::AnimateCollected() {
  co_await Tweens::Scale(GetNode(), CollectPopScale, CollectPopSeconds);
  co_await Tweens::Scale(GetNode(), 1, CollectPopSeconds);
  Refresh();
}

Vec2 JourneyRewardItem::RewardPosition() const { return GetNode().WorldPosition(); }

void JourneyHeaderCell::SetSeason(const std::string& seasonName) {
  // The season's name is the server's; it only ever picks a term or a sign that exists.
  const std::string name = _terms->Find("Journey/season_" + seasonName).value_or(seasonName);
  _title->SetTerm("Journey/season_title", name);
  const std::string sprite = SeasonArt("season_", seasonName);
  _sign->GetNode().SetActive(!sprite.empty());
  if (!sprite.empty()) _sign->SetSprite(sprite);
}

void JourneyProgressCell::SetData(const JourneyProgressCellModel& model) {
  const bool hasPass = model.ticketType != JourneyTicket::None;
  _gold->SetData(model.goldPassRewardItem, model.isActivated, !hasPass);
  _free->SetData(model.freeRewardItem, model.isActivated, false);
  _step->SetText(std::to_string(model.stepNumber));
  _step->GetNode().SetActive(!model.isActivated && model.stepNumber > 0);
  _done->SetActive(model.isActivated && model.stepNumber > 0);
  _badge->SetColor(model.isActivated ? Reached : Unreached);
  _railDone->GetNode().SetActive(model.isNextCellActivated);
  _rail->GetNode().SetActive(!model.isNextCellActivated);
  _rail->GetNode().SetVisible(!model.isLast);
  _railDone->GetNode().SetVisible(!model.isLast);
  _divider->SetActive(model.showDivider);
}

Task<> JourneyProgressCell::AnimateUnlocked() {
  co_await Tweens::Scale(_badge->GetNode(), UnlockPopScale, UnlockPopSeconds);
  co_await Tweens::Scale(_badge->GetNode(), 1, UnlockPopSeconds);
}

void JourneyProgressCell::SetTrainVisible(bool isVisible) { _train->SetActive(isVisible); }

Task<> JourneyProgressCell::PlayTrainStop() { co_await _train->PlayStopAnimation(); }

void JourneyGoldChestCell::SetData(const JourneyFooterChestCellModel& model) {
  const bool hasPass = model.ticketType != JourneyTicket::None;
  _chest->GetNode().SetScale(1);
  if (!_isUnlocking) _lock->SetActive(!hasPass);
  _coins->SetText(std::to_string(model.collectableCoin));
  _info->SetTerm(model.didFinishAllSteps ? "Journey/gold_chest_filling" : "Journey/gold_chest_info",
                 std::to_string(model.spinMultiplier));
}

Task<> JourneyGoldChestCell::PlayOpen() {
  co_await Tweens::Scale(_chest->GetNode(), CollectPopScale, CollectPopSeconds * 2);
  co_await Tweens::Scale(_chest->GetNode(), 1, CollectPopSeconds);
}

Task<> JourneyGoldChestCell::Unlock(JourneyFooterChestCellModel model) {
  if (std::exchange(_isUnlocking, true)) co_return;
  SetData(model);
  Node& lock = *_lock;
  lock.SetActive(true);
  lock.SetAlpha(1);
  co_await Tweens::Scale(lock, LockOpenScale, LockOpenSeconds);
  Tweens::Fade(lock, 0, LockFadeSeconds);
  co_await Tweens::LocalMoveY(lock, lock.LocalPosition().y - LockDrop, LockFadeSeconds);
  lock.SetActive(false);
  lock.SetAlpha(1);
  lock.SetScale(1);
  lock.SetLocalPosition(lock.LocalPosition() + Vec2{0, LockDrop});
  co_await Tweens::Scale(_chest->GetNode(), CollectPopScale, CollectPopSeconds);
  co_await Tweens::Scale(_chest->GetNode(), 1, CollectPopSeconds);
  _isUnlocking = false;
}

void JourneyUnlockChestCell::OnAwake() {
  _activate->Clicked.Subscribe(this, [this] { ActivateClicked.Raise(); });
}

}  // namespace Kelvo::Lumora::Journey
