#pragma once

#include "engine/graphics/picture_gate.h"
#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "engine/view.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/main_scene/i_main_menu_item.h"
#include "ui/avatars/player_avatar_view.h"

namespace Kelvo::Lumora::Services {
enum class FacebookConnectionState;
}

namespace Kelvo::Lumora::MainScene {

// The side menu's panel over its dimming overlay.
class MainMenuView final : public Component {
 public:
  // The connect row is offered until the player has linked, with the first of the rewards for doing so.
  void ShowConnection(Services::FacebookConnectionState state, const Shop::RewardList& rewards);
  void SetAvatar(Ui::ProfilePictureParams picture, Ui::IPMProfilePictureProvider& provider);
  void HighlightProfileButton();
  void RemoveHighlightOnProfileButton();

  // Starts a new dismissal.
  Task<> Show();
  // Leaves the dismissal open, for the screen that an entry opens.
  Task<> PlayHideAnimation();
  Task<> Hide();
  Task<> GetDismissAwaiter() const { return _dismissal.GetTask(); }
  void CompleteDismissTask() { _dismissal.Resolve(); }

  Event<MenuEntry> EntryClicked;
  // The close button or the overlay.
  Event<> DismissClicked;
  Event<> HideAnimationStarted;

 private:
  void OnAwake() override;
  void OnCloseClicked();

  Inject<PictureGate> _pictures{this};
  Inject<Terms> _terms{this};
  Child<Image> _overlay{this, "Overlay"};
  Child<HitArea> _overlayButton{this, "Overlay"};
  Child<Button> _closeButton{this, "Close"};
  Child<Node> _panel{this, "Panel"};
  Child<Node> _profile{this, "Profile"};
  Child<Node> _connectRow{this, "ConnectRow"};
  Child<Text> _rewardText{this, "Reward"};
  Child<Ui::PlayerAvatarView> _avatar{this, "Avatar"};
  Completion<> _dismissal;
  Tween _animation;
  bool _isClosable = false;
};

}  // namespace Kelvo::Lumora::MainScene
