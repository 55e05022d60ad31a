#pragma once

#include <string>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/runtime/wall_clock.h"
#include "engine/view.h"
#include "kit/icons/i_main_icon_controller.h"
#include "kit/time/countdown_timer.h"

namespace Kelvo::Lumora::MainScene {

// A higher one stands higher in its column.
enum class IconPriority { Lowest, Low, Normal, High, Highest };

struct IconData {
  IconPriority priority = IconPriority::Normal;
  IconSide side = IconSide::Left;
  // The panels in which the icon may show.
  std::vector<std::string> activeInScene{"Town"};
  DateTime expireDate{};
};

class IIconViewDelegate {
 public:
  virtual ~IIconViewDelegate() = default;

  virtual Task<> OnIconClicked() = 0;
  virtual void OnIconWillShow() = 0;
  virtual void OnIconDidShow() = 0;
  virtual void OnIconWillHide() = 0;
  virtual void OnIconDidHide() = 0;
  virtual void OnIconTimerExpired() = 0;
};

// An event's icon in one of the two columns. The template "EventIcon" has the nodes that it needs.
class IconViewBase : public Component {
 public:
  // Leaves the icon hidden until a column places it. An expiry that is already past is never reported.
  virtual void Init(IconData data, Weak<IIconViewDelegate> delegate);
  void ForgetDelegate() { _delegate = {}; }
  virtual void UpdateTimer(DateTime expireDate);
  virtual void OnConnectionStatusChanged(bool isConnected);
  // The button still reacts visibly while taps are ignored.
  void SetInteraction(bool state) { _isInteractable = state; }
  bool IsInteractable() const { return _isInteractable; }

  IconSide GetSide() const { return _data.side; }
  IconPriority GetPriority() const { return _data.priority; }
  void MarkVisibility(bool isVisible) { _isMarkedAsActive = isVisible; }
  bool IsVisibleInScene(std::string_view scene) const;
  std::string ToString() const;

  // Glides to `yPos` below the column's top, from beyond the screen's edge if it is new there.
  void TranslateShow(Node& column, bool isColumnVisible, float yPos, float delay, float scale);
  void TranslateHide(float delay, std::function<void()> onComplete);
  virtual void OnIconVisibilityWillChange(bool willShow);
  virtual void OnIconVisibilityDidChange(bool didShow);

 protected:
  void OnAwake() override;
  // The word that stands in for the countdown: the term upper-cased, as every icon shouts it, in the player's language
  // from now on.
  void SetStatusWord(Text& status, std::string term);

 private:
  void OnTimerFinished();
  void ShowStatusWord();
  // -1 on the left and 1 on the right.
  float Outwards() const { return _data.side == IconSide::Left ? -1 : 1; }
  Tween TranslateMove(Vec2 to, float duration, float delay);

  Child<Button> _button{this, "Button"};
  Child<Node> _noConnectionImage{this, "NoConnection", Presence::Optional};
  Child<CountdownTimer> _countdownTimer{this, "Timer", Presence::Optional};
  Weak<IIconViewDelegate> _delegate;
  Weak<Text> _statusWord;
  std::string _statusTerm;
  IconData _data;
  Tween _moveTween;
  bool _isMarkedAsActive = false;
  bool _isInteractable = true;
};

}  // namespace Kelvo::Lumora::MainScene
