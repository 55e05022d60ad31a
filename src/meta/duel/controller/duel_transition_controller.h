#pragma once

#include "engine/core.h"
#include "engine/graphics/picture_gate.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "meta/duel/view/duel_popup.h"

namespace Kelvo::Lumora::Duel {

class DuelMatchModel;

// The versus screen: both players over the whole screen while the duel scene is prepared behind it. Its clips
// "showLoading" (the sides meet) and "showGame" (they part, uncovering the duel) are on its own node.
class DuelTransitionView final : public Component {
 public:
  static constexpr std::string_view ShowLoading = "showLoading";
  static constexpr std::string_view ShowGame = "showGame";
  // The transition covers the screen at least this long.
  static constexpr float LoadingSeconds = 2;

  void Init(const DuelMatchModel& match, Ui::IPMProfilePictureProvider& pictures);
  // It comes once its pictures can be drawn without holding a frame up.
  Task<> ShowLoadingScreen();
  // Leaves for the game screen below.
  Task<> ShowGameScreen();
  // The line that tells how long the duel lasts fades in.
  void SetDuration();
  void CancelReady() { PrepareForReuse(); }

 private:
  void PrepareForReuse();
  void OnDestroy() override { _fade.Kill(); }

  Inject<PictureGate> _pictures{this};
  Child<Animator> _animator{this};
  Child<PlayerProfileView> _player{this, "Player"};
  Child<PlayerProfileView> _opponent{this, "Opponent"};
  Child<Text> _duration{this, "Duration"};
  int _seconds = 0;
  Tween _fade;
};

// Makes the transition view and leads it through a match's start. The view goes once the duel shows, or once a start
// has failed, and with it the versus art and the players' pictures, which nothing shows until the next start.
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
  void LetViewGo();

  Inject<DuelMatchModel> _match{this};
  Inject<Ui::IPMProfilePictureProvider> _pictures{this};
  Ref<Node> _parent;
  Ref<DuelTransitionView> _view;
};

}  // namespace Kelvo::Lumora::Duel
