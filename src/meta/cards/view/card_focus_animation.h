#pragma once

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "engine/view.h"
#include "kit/rewards/card_model.h"

namespace Kelvo::Lumora::Ui {
class TextNotification;
}

namespace Kelvo::Lumora::Cards {

class CardCache;
class CardView;

// The close-up of a card tapped on a book's page. An owned card lifts out of the page, flies to the middle and
// opens into the large card with its rarity and a send button; a missing one shows at once as an empty frame with an
// ask button. Legendary cards can be neither sent nor asked for, and say so. Closing flies an owned card back.
//
// Each book has a flight of its own, downloaded with its group's art as the book's page is set: the card lifts out
// ("up"), flies, and settles back on the way home ("down"). Until it has come, and when it cannot be had, the page's
// card itself flies with a plain lift.
class CardFocusAnimation final : public Component {
 public:
  // The flight's speed, in pixels a second, and its bounds.
  static constexpr float MoveSpeed = 2000;
  static constexpr float MinMoveSeconds = 0.3f;
  static constexpr float MaxMoveSeconds = 0.5f;
  static constexpr float SkeletonCloseSpeedModifier = 1.25f;

  // The flight's clips and their speeds.
  static constexpr char UpAnimation[] = "up";
  static constexpr char DownAnimation[] = "down";
  static constexpr float DefaultAnimationSpeed = 1.5f;

  static float GetMoveAnimationDuration(float distance);

  // Loads the book's flight ahead, unless it is the one loaded; the close-up goes on without it while it loads.
  void CacheSkeletonAnimation(int bookId);
  // Whether the book's own flight is loaded, for the close-up of one of its cards.
  bool HasSkeletonAnimation(int bookId) const { return _flight && _flightBook == bookId; }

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
  Task<> LoadSkeletonAnimation(int bookId);
  // Plays the loaded flight's clip at its speed and waits for its end.
  Task<> PlayFlight(std::string clip, float speed);
  void PlayFadeInAnimation();
  void SetTypeText(bool isDefaultPosition);
  void ShowButtonOrInfo(Button& button);
  Task<> OnExitClicked();
  void ShowComingSoon();

  Inject<Terms> _terms{this};
  Inject<CardCache> _cache{this};
  Child<Image> _overlay{this, "Overlay"};
  Child<Node> _stampCenterPosition{this, "Center"};
  Child<Node> _skeleton{this, "Flying"};
  Child<Node> _skeletonLift{this, "Flying/Lift"};
  Child<CardView> _skeletonCard{this, "Flying/Lift/Card"};
  Child<Node> _flightParent{this, "Flying/Skin"};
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
  Ref<Animator> _flight;
  int _flightBook = 0;
  // The book whose flight is being loaded, or 0.
  int _loadingBook = 0;
  // Whether this close-up flies with the book's own flight.
  bool _isFlightShown = false;
  CardModel _currentCardModel;
  Weak<CardView> _currentCardView;
  Vec2 _currentSkeletonScreenPosition{};
};

}  // namespace Kelvo::Lumora::Cards
