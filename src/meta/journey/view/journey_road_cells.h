#pragma once

#include <memory>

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
  // Shows the state of the model as it is now.
  void Refresh();
  // The pop of a claim, and the tick.
  Task<> AnimateCollected();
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

  Child<Button> _button{this};
  Child<Button> _question{this, "Question"};
  Child<Shop::GenericRewardView> _reward{this, "Reward"};
  Child<Image> _chest{this, "Chest"};
  Child<Node> _glow{this, "Shine"};
  Child<Node> _check{this, "Check"};
  Child<Button> _collect{this, "Collect"};
  Child<Button> _lock{this, "Lock"};
  std::shared_ptr<JourneyStepRewardModel> _model;
  bool _isActivated = false;
  bool _isLocked = false;
};

// The season's sign above the first step.
class JourneyHeaderCell final : public Component {
 public:
  void SetSeason(const std::string& seasonName);

 private:
  Inject<Terms> _terms{this};
  Child<Text> _title{this, "Title"};
  Child<Image> _sign{this, "Sign"};
};

// One step: its number on the rails, the gold reward on the left and the free one on the right.
class JourneyProgressCell final : public Component {
 public:
  void SetData(const JourneyProgressCellModel& model);
  void SetTrainVisible(bool isVisible);
  // The step just reached: its badge pops.
  Task<> AnimateUnlocked();
  // The jolt of the train that stops here.
  Task<> PlayTrainStop();
  JourneyRewardItem& FreeRewardView() const { return *_free; }
  JourneyRewardItem& GoldRewardView() const { return *_gold; }

 private:
  Child<JourneyRewardItem> _free{this, "Free"};
  Child<JourneyRewardItem> _gold{this, "Gold"};
  Child<Image> _badge{this, "Badge"};
  Child<Text> _step{this, "Badge/Step"};
  // A reached step's badge wears a tick in place of its number.
  Child<Node> _done{this, "Badge/Done"};
  Child<Image> _rail{this, "Rail"};
  Child<Image> _railDone{this, "RailDone"};
  Child<Node> _divider{this, "Divider"};
  // At the player's step.
  Child<JourneyTrainView> _train{this, "Train"};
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
  Child<Text> _coins{this, "Coins"};
  Child<Node> _lock{this, "Lock"};
  Child<Text> _info{this, "Info"};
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
