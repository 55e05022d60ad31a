#pragma once

#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "engine/view.h"
#include "kit/rewards/card_model.h"

namespace Kelvo::Lumora::Ui {
class TextNotification;
}

namespace Kelvo::Lumora::Cards {

class CardView;

// The close-up of a card tapped on a book's page. An owned card lifts out of the page, flies to the middle and
// opens into the large card with its rarity and a send button; a missing one shows at once as an empty frame with an
// ask button. Legendary cards can be neither sent nor asked for, and say so. Closing flies an owned card back.
class CardFocusAnimation final : public Component {
 public:
  // The flight's speed, in pixels a second, and its bounds.
  static constexpr float MoveSpeed = 2000;
  static constexpr float MinMoveSeconds = 0.3f;
  static constexpr float MaxMoveSeconds = 0.5f;
  static constexpr float SkeletonCloseSpeedModifier = 1.25f;

  static float GetMoveAnimationDuration(float distance);

  // Ends when the close-up stands; closing is the player's.
  Task<> Show(CardModel card, Ref<CardView> view);
  bool IsShowing() const { return GetNode().IsActive(); }

 private:
  enum class FocusAnimType { NoAnimation, Skeleton };

  void OnAwake() override;
  void Reset();
  void ShowEmptyStamp();
  Task<> ShowStamp();
  Task<> PlaySkeletonOpenAnimation();
  Task<> PlaySkeletonCloseAnimation();
  void PlayFadeInAnimation();
  void SetTypeText(bool isDefaultPosition);
  void ShowButtonOrInfo(Button& button);
  Task<> OnExitClicked();
  void ShowComingSoon();

  Inject<Terms> _terms{this};
  Child<Image> _overlay{this, "Overlay"};
  Child<Node> _stampCenterPosition{this, "Center"};
  Child<Node> _skeleton{this, "Flying"};
  Child<Node> _skeletonLift{this, "Flying/Lift"};
  Child<CardView> _skeletonCard{this, "Flying/Lift/Card"};
  Child<Node> _canvasGroup{this, "Content"};
  Child<Node> _large{this, "Content/Large"};
  Child<CardView> _cardView{this, "Content/Large/Card"};
  Child<Node> _emptyStamp{this, "Content/Large/Empty"};
  Child<Text> _typeText{this, "Content/Type"};
  Child<Text> _infoText{this, "Content/Info"};
  Child<Button> _sendButton{this, "Content/Send"};
  Child<Button> _askButton{this, "Content/Ask"};
  Child<Button> _closeButton{this, "Content/Close"};
  Child<Node> _textNotificationOrigin{this, "NoticeOrigin"};
  Child<Ui::TextNotification> _textNotification{this, "Notice"};

  FocusAnimType _currentAnimType = FocusAnimType::NoAnimation;
  CardModel _currentCardModel;
  Weak<CardView> _currentCardView;
  Vec2 _currentSkeletonScreenPosition{};
};

}  // namespace Kelvo::Lumora::Cards
