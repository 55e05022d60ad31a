#pragma once

#include "app/popups/level/level_stakes.h"
#include "engine/motion/tween.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Popups {

// One page of a popup that tells what giving up would cost.
class PopupContentPanel : public Component {
 public:
  // Without a duration the panel is there at once.
  void Show(float duration, float delay);
  void Hide(float duration);

 private:
  void OnDisable() override { _fade.Kill(); }

  Tween _fade;
};

// The seconds that a play-on adds, with the term that explains them.
class TimerPanel final : public PopupContentPanel {
 public:
  void Init(std::string term, int addDuration);

 private:
  Child<Text> _infoText{this, "Info"};
  Child<Text> _timeText{this, "Time"};
};

// These two are the roots of the templates "EventsLoseContent" and "LeagueMultiplierContainer". The features draw on
// them through their `ILostContentEntry`.
class EventsLoseContent final : public PopupContentPanel {
 public:
  // The first of the events' entries that has something to draw; with none, the panel says nothing.
  Task<> Init(LostContents contents);

 private:
  Child<Node> _entries{this, "Entries"};
  Child<Text> _infoText{this, "Info"};
};

class MultiplierPopupPanel final : public PopupContentPanel {
 public:
  // Without an entry for the streak, the panel keeps its message.
  Task<> Init(LostContents contents);
  void ResetMultiplier();

 private:
  Child<Node> _strip{this, "Strip"};
  Child<Text> _messageText{this, "Message"};
  Ref<ILostContentEntry> _entry;
};

// A popup that pleads for the level, one panel for each press of its button "Decline".
class LostContentPopup : public Ui::Popup {
 public:
  // Each showing turns to the next panel, if there is one.
  Task<> Show() override;
  const LostContents& Contents() const { return _contents; }
  PlayOnTryAgainContent CurrentContent() const { return _currentContent; }

  // The button "Stay".
  Event<> StayClicked;
  // The last panel was declined.
  Event<> Declined;

 protected:
  static constexpr float FadeSeconds = 0.25f;
  static constexpr float FadeInDelay = 0.15f;

  void OnAwake() override;
  // For contents that have no downloaded panel, or whose panel cannot be loaded.
  virtual PopupContentPanel& GetOwnPanel(PlayOnTryAgainContent) { return *_defaultPanel; }
  // Between the old panel's starting to fade and the new one's coming.
  virtual Task<> OnPanelChanging() { return Completed(); }

  LostContents _contents;

 private:
  Task<> Decline();
  Task<> ShowNextContent();
  Task<Ref<PopupContentPanel>> GetContentPanel(PlayOnTryAgainContent content);
  bool IsStreak(PlayOnTryAgainContent content) const;

  Child<Button> _stayButton{this, "Stay"};
  Child<Button> _declineButton{this, "Decline"};
  Child<Node> _contentParent{this, "Panels"};
  Child<PopupContentPanel> _defaultPanel{this, "DefaultPanel"};
  Ref<MultiplierPopupPanel> _multiplierPanel;
  Ref<PopupContentPanel> _activePanel;
  PlayOnTryAgainContent _currentContent = PlayOnTryAgainContent::LoseLife;
};

}  // namespace Kelvo::Lumora::Popups
