#pragma once

#include <memory>

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/journey/model/journey_road_model.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::Journey {

// The sprite `prefix` + the season's name in lower case, for the four seasons that have art; empty for another name,
// since the name comes from the server.
std::string SeasonArt(std::string_view prefix, std::string_view seasonName);

// One reward of a step: its picture and amount, a lock on the gold track without a pass, a glow and a tap while it
// waits for its claim, and a tick once it is collected. A tap while it cannot be collected asks why, and a chest not
// yet reached shows a question mark that asks what it holds.
class JourneyTrainView;

class JourneyRewardItem final : public Component {
 public:
  void SetData(std::shared_ptr<JourneyStepRewardModel> model, bool isActivated, bool isLocked);
  // Shows the state of the model as it is now, without animation.
  void Refresh();
  // The step has just been reached, or the pass bought: the item brightens, its lock opens, and a moment later its
  // collect button pops up and its glow starts to pulse. A view bound to another reward meanwhile shows that one.
  Task<> ShowCollect(float delay = 0);
  // The claim: the collect button shrinks away, the tick pops up, the glow goes out and the item dims.
  Task<> AnimateCollected();
  // Whether the item is within the window it is seen through; out of it its glow stands still.
  void SetInSight(bool isInSight);
  Vec2 RewardPosition() const;
  const std::shared_ptr<JourneyStepRewardModel>& Model() const { return _model; }
  bool IsClaimable() const;
  bool IsActivated() const { return _isActivated; }
  Vec2 QuestionMarkPosition() const { return _question->GetNode().WorldPosition(); }

  Event<> CollectClicked;
  Event<> RewardClicked;
  Event<> QuestionClicked;
  // The lock of a gold reward: the pass is offered.
  Event<> TicketClicked;

 private:
  void OnAwake() override;
  void OnDestroy() override { StopGlow(); }
  void AnimateGlow();
  void ShowCompleted();
  // Every item's glow pulses under one tween id, so a claim stills them all until their next binding.
  void StopGlow();
  Tween ShowCollectAnimation();
  Tween HideCollectAnimation();
  Tween ShowTickAnimation();

  Child<Button> _button{this};
  Child<Button> _question{this, "Question"};
  Child<Node> _slot{this, "Slot"};
  Child<Shop::GenericRewardView> _reward{this, "Reward"};
  Child<Image> _chest{this, "Chest"};
  Child<Node> _glow{this, "Shine"};
  Child<Node> _check{this, "Check"};
  Child<Button> _collect{this, "Collect"};
  Child<Button> _lock{this, "Lock"};
  std::shared_ptr<JourneyStepRewardModel> _model;
  Tween _collectAnimation;
  // Between a step's opening and the pop of its collect button.
  bool _isCollectPending = false;
  // Whether its glow is to pulse, as it does while it is in sight.
  bool _isPulsing = false;
  bool _isInSight = true;
  bool _isActivated = false;
  bool _isLocked = false;
};

// The season's sign above the first step.
class JourneyHeaderCell final : public Component {
 public:
  void SetSeason(const std::string& seasonName);
  // The gold track's name offers the pass while the player has none.
  void TicketTypeUpdated(JourneyTicket ticket) { _goldPass->SetInteractable(ticket == JourneyTicket::None); }

  Event<> GoldPassClicked;

 private:
  void OnAwake() override;
  // The season's name is a term of its own, read into the title: a new language reads it again.
  void ShowTitle();

  std::string _seasonName;
  Inject<Terms> _terms{this};
  Child<Text> _title{this, "Title"};
  Child<Button> _goldPass{this, "GoldPass"};
  Child<Image> _sign{this, "Sign"};
};

// A step's badge on the rails: its number until the step is reached, a tick after.
class JourneyCellStepBadge final : public Component {
 public:
  void SetStep(bool isCompleted, int step);
  // The step just reached: the badge swells with its number, turns to its tick, throws sparks and settles.
  Task<> Complete();
  // Leaves the sparks of an opening to another step's binding.
  void PrepareForReuse();

 private:
  void Show(bool isCompleted);
  // Halfway through the completion.
  void SwitchSprites();

  Child<Image> _image{this};
  Child<Text> _step{this, "Step"};
  Child<Node> _done{this, "Done"};
  Child<Node> _burst{this, "Burst"};
  int _stepNumber = 0;
};

// The line under the step that the player last reached.
class JourneyCellDivider final : public Component {
 public:
  void SetCurrent(bool isCurrent);
  // It shrinks into its middle, or grows out of it.
  Tween ScaleDown(float duration, float delay = 0);
  Tween ScaleUp(float duration, float delay = 0);
};

// One step: its number on the rails, the gold reward on the left and the free one on the right.
class JourneyProgressCell final : public Component {
 public:
  void SetData(const JourneyProgressCellModel& model);
  void SetTrainVisible(bool isVisible);
  // Out of the road's window, its train's smoke and its rewards' glow stand still.
  void SetInSight(bool isInSight);
  // The step just reached: its badge pops, turns from the number to the tick and throws sparks, its stretch of rails
  // fills over `barSeconds` after `barDelay`, and its rewards open.
  Task<> AnimateUnlocked(float barSeconds, float barDelay);
  // The rails fill down to the badge at the player's step (`isCurrent`), or through the whole cell.
  Tween AnimateBar(float duration, bool isCurrent, float delay);
  // The jolt of the train that stops here.
  Task<> PlayTrainStop();
  // The line under the step.
  JourneyCellDivider& Divider() const { return *_divider; }
  // A pass has just been bought: a reached step's gold reward opens.
  Task<> TicketTypeUpdated();
  JourneyRewardItem& FreeRewardView() const { return *_free; }
  JourneyRewardItem& GoldRewardView() const { return *_gold; }

 private:
  // Empty short of the step, at the badge at the player's, full past it.
  void ConfigureBar(bool isActivated, bool isCurrent, bool isSameStep);

  Child<JourneyRewardItem> _free{this, "Free"};
  Child<JourneyRewardItem> _gold{this, "Gold"};
  Child<JourneyCellStepBadge> _badge{this, "Badge"};
  Child<Image> _rail{this, "Rail"};
  Child<Node> _bar{this, "Bar"};
  Tween _barFill;
  float _barTarget = 0;
  Child<JourneyCellDivider> _divider{this, "Divider"};
  // At the player's step.
  Child<JourneyTrainView> _train{this, "Train"};
  int _stepNumber = -1;
  bool _isActivated = false;
  bool _isCurrent = false;
};

// The gold chest after the last step: the coins it holds, and a lock without a pass.
class JourneyGoldChestCell final : public Component {
 public:
  void SetData(const JourneyFooterChestCellModel& model);
  Vec2 ChestPosition() const { return _chest->GetNode().WorldPosition(); }
  Task<> PlayOpen();
  // The pass has just been bought: the lock springs open and falls away.
  Task<> Unlock(JourneyFooterChestCellModel model);

 private:
  Child<Image> _chest{this, "Chest"};
  Child<Node> _tooltip{this, "Tooltip"};
  Child<Text> _coins{this, "Tooltip/Coins"};
  Child<Node> _lock{this, "Lock"};
  Child<Text> _detail{this, "Detail"};
  // While the lock opens, a binding leaves it to the animation.
  bool _isUnlocking = false;
};

// Invites the player to buy the pass.
class JourneyUnlockChestCell final : public Component {
 public:
  Event<> ActivateClicked;

 private:
  void OnAwake() override;

  Child<Button> _activate{this, "Activate"};
};

}  // namespace Kelvo::Lumora::Journey
