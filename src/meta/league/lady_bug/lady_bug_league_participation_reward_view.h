#pragma once

#include <functional>
#include <optional>

#include "engine/view.h"
#include "kit/rewards/reward_animation_params.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Engine {
class Animator;
class Image;
class Text;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Ui {
class RibbonView;
class TapToContinueView;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::LadyBug {

// The full-screen scene of a ladybug league place that pays no chest: the ladybug comes in under a ribbon with the
// reward, and after a tap the reward flies into the header. Children: "Overlay", "TapArea", "Figure" (an animator
// with the clips "Enter" and "Hide"), "Reward", "Ribbon" and "TapToContinue".
class LadyBugLeagueParticipationRewardView final : public Component {
 public:
  // The flight of the reward's particles.
  using ParticleFlight = std::function<Task<>(MainScene::RewardAnimationParams)>;

  static constexpr float FadeOutDuration = 1.f / 6;
  static constexpr float RibbonDelay = 0.1f;
  static constexpr float StartDelay = 0.5f;
  static constexpr float RibbonShowSpeed = 1.2f;
  static constexpr float RibbonHideSpeed = 1.8750001f;
  static constexpr float DelayAfterTap = 0.5333333f;
  static constexpr float OverlayAlpha = 0.8f;
  static constexpr float OverlayFadeIn = 0.5f;
  static constexpr float AmountFadeIn = 0.208f;
  static constexpr float PromptDelay = 0.7f;
  static constexpr float FigureExitSeconds = 0.23333333f;

  // Ends when the scene has gone and the reward's particles have landed.
  Task<> Play(Shop::RewardBaseModel reward, ParticleFlight flight);
  // Whether a tap would end the scene now.
  bool IsWaitingForTap() const { return _isListening; }

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  Task<> ListenAfter(float seconds);
  Task<> OnTap();

  Child<Image> _overlay{this, "Overlay"};
  Child<Button> _tapArea{this, "TapArea"};
  Child<Animator> _figure{this, "Figure"};
  Child<Shop::GenericRewardView> _reward{this, "Reward"};
  Child<Ui::RibbonView> _ribbon{this, "Ribbon"};
  Child<Ui::TapToContinueView> _tapToContinue{this, "TapToContinue"};
  // No tap is taken before this many seconds.
  float _tapRegisterDelay = 1;
  ParticleFlight _flight;
  Shop::RewardBaseModel _claimed;
  std::optional<Completion<>> _ended;
  bool _isListening = false;
};

}  // namespace Kelvo::Lumora::LadyBug
