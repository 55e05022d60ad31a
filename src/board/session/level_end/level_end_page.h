#pragma once

#include "engine/view.h"

namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
}

namespace Kelvo::Lumora::Game {

class LevelCompleteAnim;
class LevelCompleteButtonManager;

// A page of the level-complete screen: something that waits for the player's claim.
class LevelEndPage : public Component {
 protected:
  enum class ClaimBy { Button, ButtonOrAd };

  // From the prizes' appearing to the buttons'.
  static constexpr float ButtonsDelay = 0.75f;

  // `name` tags the page's log lines.
  explicit LevelEndPage(std::string_view name) : _name(name) {}

  // Ends with the claim, or once a watched ad has multiplied the coins. It also ends the wait before it.
  Task<> ListenForClaim(ClaimBy ways);
  // Turns a bar that has just filled into its prize: `revealPrize` in place of the bar's icon, and then `hideBar`.
  Task<> CelebrateFullBar(std::function<void()> revealPrize, std::function<void(float duration)> hideBar);
  void OnDisable() override { StopListening(); }

  Inject<LevelCompleteAnim> _levelCompleteAnim{this};
  Inject<LevelCompleteButtonManager> _buttons{this};
  Inject<MainScene::IGameHeaderController> _header{this};

 private:
  void OnClaimClicked();
  Task<> OnAdWatchSuccess(float multiplier);
  void StopListening();

  std::string_view _name;
  Weak<LevelCompleteButtonManager> _heardButtons;
  Completion<> _claim;
};

}  // namespace Kelvo::Lumora::Game
