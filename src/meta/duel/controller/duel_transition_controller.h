#pragma once

#include "engine/core.h"
#include "engine/motion/tween.h"
#include "meta/duel/view/duel_popup.h"

namespace Kelvo::Lumora::Duel {

class DuelMatchModel;

// The versus screen: both players over the whole screen while the duel scene is prepared behind it.
class DuelTransitionView final : public Component {
 public:
  void Init(const DuelMatchModel& match, Ui::IPMProfilePictureProvider& pictures);
  Task<> ShowLoadingScreen();
  // Leaves for the game screen below.
  Task<> ShowGameScreen();
  void Hide();

 private:
  void OnDestroy() override;

  Child<PlayerProfileView> _player{this, "Player"};
  Child<PlayerProfileView> _opponent{this, "Opponent"};
  Child<Node> _loading{this, "Loading"};
  Tween _fade;
};

// Makes the one transition view and leads it through a match's start.
class DuelTransitionController final : public Object {
 public:
  explicit DuelTransitionController(Ref<Node> parent) : _parent(std::move(parent)) {}

  Task<> CreateView();
  void InitView();
  Task<> ShowLoadingScreen();
  Task<> ShowGameScreen();
  // A start that failed leaves the town without the transition.
  void CancelReady();

 private:
  Inject<DuelMatchModel> _match{this};
  Inject<Ui::IPMProfilePictureProvider> _pictures{this};
  Ref<Node> _parent;
  Ref<DuelTransitionView> _view;
};

}  // namespace Kelvo::Lumora::Duel
