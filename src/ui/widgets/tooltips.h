#pragma once

#include <functional>
#include <string>

#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Ui {

class BaseTooltip;
class IMainAudioController;
struct ISwipeManager;

struct IBaseTooltipDelegate {
  virtual ~IBaseTooltipDelegate() = default;
  virtual void TooltipVisibilityChanged(bool isVisible, BaseTooltip& tooltip) = 0;
};

struct TooltipShowOptions {
  bool playSound = true;
  float delay = 0;
  // Whether the delegate hears of the opening. It always hears of the closing.
  bool shouldNotify = true;
  std::function<void()> onComplete{};
  // Closes by itself after a few seconds.
  bool autoDismiss = false;
  std::function<void()> autoDismissComplete{};
};

// A bubble, the child "Bubble", that grows out of its pivot and shrinks back into it.
class BaseTooltip : public Component {
 public:
  void Init(IBaseTooltipDelegate* delegate) { _delegate = delegate; }
  Node& Parent() const { return *_parent; }

  // Also while it grows or shrinks.
  bool IsVisible() const { return _parent->IsActiveSelf() && GetNode().IsActiveSelf(); }
  virtual void Show(TooltipShowOptions options);
  virtual Task<> Dismiss(float after = 0, bool playSound = true, std::function<void()> onComplete = {});

 private:
  void SetOpen(bool isOpen);

  Inject<IMainAudioController> _audio{this};
  Child<Node> _parent{this, "Bubble"};
  Child<HitArea> _shield{this, "Bubble", Presence::Optional};
  Weak<IBaseTooltipDelegate> _delegate;
  Tween _motion;
};

// A bubble with the child "Text" that closes at the next touch anywhere. Its template is "TextTooltip".
class SimpleTextTooltip : public BaseTooltip {
 public:
  void SetText(std::string text) { _text->SetText(std::move(text)); }
  void SetTouchUpDismiss(bool isEnabled) { _isTouchUpDismissEnabled = isEnabled; }
  void SetTouchDownDismiss(bool isEnabled) { _isTouchDownDismissEnabled = isEnabled; }
  // Called once, at the next closing.
  void SetDismissCompleteCallback(std::function<void()> callback);

  // For the button that opens and closes it: the release of that very tap does not close it again.
  void ToggleTooltip(bool autoDismiss, std::function<void()> onDismissComplete = {});
  Task<> Dismiss(float after = 0, bool playSound = true, std::function<void()> onComplete = {}) override;

 private:
  void OnAwake() override;
  void DismissOnTouch(bool isEnabled);

  Inject<ISwipeManager> _swipes{this};
  Child<Text> _text{this, "Text"};
  std::function<void()> _onDismissComplete;
  bool _isTouchUpDismissEnabled = true;
  bool _isTouchDownDismissEnabled = true;
};

}  // namespace Kelvo::Lumora::Ui
