#pragma once

#include <optional>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Ui {
class RibbonView;
class TapToContinueView;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::LadyBug {

class LadyBugProgressView;
struct LadyBugRewardModel;

// The town's full-screen ladybug view. The jar from which the bugs caught in a won level fly into the bar, one after
// another along one of three curved paths, each making the bar's emblem pulse as it arrives; and the celebration of
// the steps they complete: the screen dims, each step's reward flies from the bar into a grid in the middle, a reward
// of a kind already there joins it and its number grows, and a ribbon and a prompt wait for the tap that lets the
// rewards go.
class LadyBugRewardAnimationView final : public Component {
 public:
  static constexpr int MaxBugParticleCount = 10;
  static constexpr float JarFadeDuration = 0.3f;
  static constexpr float BugFlightDuration = 1;
  static constexpr float BugGap = 0.1f;

  // Ends just before the first bug arrives; the others are still on their way.
  Task<> PlayBugParticles(int count, Ref<LadyBugProgressView> bar);
  // Closes and fades the jar, once after the bugs have flown.
  Task<> HideJar(int bugCount);
  bool IsJarOut() const { return _isJarOut; }

  // Before a claim's first step: the grid has a slot for each of `itemCount` items.
  void PrepareItems(int itemCount);
  // A new item: `reward` flies from `from` (world space) to the item's slot while the screen dims.
  Task<> SingleShow(int item, LadyBugRewardModel reward, Vec2 from);
  // A step that joins an item: it flies into the item's slot, and the item bounces to show `combined`.
  Task<> CombineShow(int item, LadyBugRewardModel combined, Vec2 from);
  // The ribbon unrolls after `delay` seconds.
  void ShowRibbon(float delay);
  // The prompt appears; ends with the first tap once touches are heard.
  Task<> ShowClaim();
  void ActivateTouch() { _isListening = true; }
  // The items shrink away (a chest stays for its opening), the dim clears and the ribbon rolls up.
  Task<> HideItems();
  Vec2 ItemPosition(int item) const;
  void HideItem(int item);
  // Back to the town as it was.
  void Dismiss();
  bool IsCelebrating() const { return _celebration->IsActive(); }

 private:
  void OnAwake() override;
  Task<> FlyBugs(int count, Ref<LadyBugProgressView> bar);
  Node* ItemNode(int item) const;
  static void SetReward(Node& view, const LadyBugRewardModel& reward);
  void Dim();

  Child<Node> _jarHolder{this, "JarHolder"};
  Child<Animator> _jar{this, "JarHolder/Jar"};
  Child<Text> _count{this, "JarHolder/Count"};
  Children<Node> _bugs{this, "Bugs"};
  Children<Node> _paths{this, "Paths"};
  Child<Node> _celebration{this, "Celebration"};
  Child<Node> _overlay{this, "Celebration/Overlay"};
  Child<Button> _tapArea{this, "Celebration/TapArea"};
  Children<Node> _items{this, "Celebration/Items"};
  Child<Node> _flyer{this, "Celebration/Flyer"};
  Child<Ui::RibbonView> _ribbon{this, "Celebration/Ribbon"};
  Child<Ui::TapToContinueView> _prompt{this, "Celebration/TapToContinue"};
  std::vector<Vec2> _slots;
  std::vector<bool> _isChestItem;
  std::optional<Completion<>> _claimed;
  bool _isListening = false;
  bool _isDimmed = false;
  bool _isJarOut = false;
};

}  // namespace Kelvo::Lumora::LadyBug
