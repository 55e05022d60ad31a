#pragma once

#include "board/session/level_end/level_end_view.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"

namespace Kelvo::Lumora::Ui {
struct ISwipeManager;
class RibbonView;
class TapToContinueView;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Knights {

class KnightsChallengeGameModel;

// The knights' scene on the level-complete screen: the board dims, a lance comes in with sparks, a ribbon opens over
// the points that the level earned and a line by its tries; a tap sends it away. It reads the points and tries as
// they were at the win, since the server's answer to the win resets them meanwhile.
class KnightsChallengeLevelEndAnim final : public Game::LevelEndContextView {
 public:
  static constexpr float StartDelay = 0.5f;
  static constexpr float RibbonDelay = 0.1f;
  static constexpr float RibbonShowSpeed = 1.2f;
  static constexpr float RibbonHideSpeed = 1.8750001f;
  static constexpr float DelayAfterTap = 0.5333333f;
  static constexpr float FadeoutDuration = 0.16666666f;

  void Play() override { PlayAsync().RunSilent(); }

 private:
  void Configure(const Attributes& attributes) override;
  void OnDestroy() override;
  Task<> PlayAsync();
  void SetData();
  void OnTap(Vec2 point);
  Task<> Close();

  Inject<Ui::ISwipeManager> _swipeManager{this};
  Inject<KnightsChallengeGameModel> _gameModel{this};
  Child<Node> _overlay{this, "Overlay"};
  Child<Ui::RibbonView> _ribbonView{this, "Ribbon"};
  Child<Ui::TapToContinueView> _tapToContinueView{this, "TapToContinue"};
  Child<Animator> _lanceAnimator{this, "Lance"};
  Child<Text> _pointText{this, "Points"};
  Child<Text> _infoText{this, "Info"};
  Child<Node> _particlesParent{this, "Particles"};
  float _lanceEnterAnimDuration = 0.3f;
  float _tapRegisterDelay = 1;
  std::optional<Completion<>> _animTcs;
  Tween _overlayFade;
  Tween _infoFade;
  bool _tapHandled = false;
};

}  // namespace Kelvo::Lumora::Knights
