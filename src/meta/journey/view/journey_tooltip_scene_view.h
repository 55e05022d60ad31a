#pragma once

#include <memory>
#include <string>

#include "engine/view.h"

namespace Kelvo::Engine {
class RecyclingList;
class Terms;
}  // namespace Kelvo::Engine
namespace Kelvo::Lumora::Ui {
class RewardsTooltip;
class SimpleTextTooltip;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Journey {

class JourneyMainModel;
struct JourneyStepRewardModel;

// What a step's rewards tell when they are tapped but cannot be collected.
class IJourneyCellTooltipDelegate {
 public:
  virtual ~IJourneyCellTooltipDelegate() = default;

  // A chest's question mark: what the chest holds. The gold track is the road's left side.
  virtual void OnQuestionMarkClicked(Vec2 spawnPos, std::shared_ptr<JourneyStepRewardModel> reward,
                                     bool isLeftSide) = 0;
  // `isActivated`: the reward's step has been reached.
  virtual void OnRewardItemClicked(Vec2 pos, std::shared_ptr<JourneyStepRewardModel> reward, bool isActivated) = 0;
};

// The road's bubbles: a chest's contents, and a line on why a reward waits. One of each at a time; the road stands
// still while either is up, and the next touch anywhere closes it.
class JourneyTooltipSceneView final : public Component, public IJourneyCellTooltipDelegate {
 public:
  static constexpr std::string_view DefaultTooltipKey = "Journey/tooltip_default";
  static constexpr std::string_view DefaultTooltipText = "Activate to unlock this reward.";

  void SetRoad(Weak<RecyclingList> road) { _road = std::move(road); }
  void OnQuestionMarkClicked(Vec2 spawnPos, std::shared_ptr<JourneyStepRewardModel> reward, bool isLeftSide) override;
  void OnRewardItemClicked(Vec2 pos, std::shared_ptr<JourneyStepRewardModel> reward, bool isActivated) override;
  // Closes whatever is open, as the season ends.
  void DismissTooltips();
  std::string GetTooltipText(bool isActivated, const JourneyStepRewardModel& reward);

 private:
  void TryShowSimpleTooltip(std::string text, Vec2 pos);
  void SetRoadScrollable(bool isScrollable);
  void KeepOnScreen(Node& tooltip) const;

  Inject<JourneyMainModel> _model{this};
  Inject<Terms> _terms{this};
  Child<Ui::RewardsTooltip> _rewardsLeft{this, "RewardsLeft"};
  Child<Ui::RewardsTooltip> _rewardsRight{this, "RewardsRight"};
  Child<Ui::SimpleTextTooltip> _text{this, "Text"};
  Weak<RecyclingList> _road;
  Weak<Ui::RewardsTooltip> _selected;
  bool _isRewardTooltipShown = false;
  bool _isSimpleTooltipVisible = false;
};

}  // namespace Kelvo::Lumora::Journey
