#pragma once

#include "engine/graphics/picture_gate.h"
#include "engine/view.h"
#include "ui/views/screen_fitting.h"

namespace Kelvo::Lumora::Cards {

// The collection scene's four panels, one shown at a time.
enum class StampCollectionPanelType { Bookshelf, StampPage, InfoPanel, TradeCorner };

// A panel that fades in and out as a whole.
class CardCollectionPanel : public Component {
 public:
  // Its buttons take taps once it has faded in.
  virtual Task<> Show(float fadeInDuration);
  virtual Task<> Dismiss(float fadeOutDuration);
  // What it turns on as it comes in, off until then, whose pictures are readied with its own.
  virtual std::vector<Ref<Node>> TurnedOnAsItShows() const { return {}; }

 protected:
  virtual void SetButtonsInteractable(bool) {}
};

// The info page: how the collection works, with a back and an exit button.
class CardCollectionInfoView final : public CardCollectionPanel {
 public:
  // The tutorial shows the page without the way out of the scene.
  void SetEnableInfoExitButtonForTutorial(bool isEnabled) { _exit->SetActive(isEnabled); }

  Event<> BackPressed;
  Event<> ExitPressed;

 private:
  void OnAwake() override;
  void SetButtonsInteractable(bool isInteractable) override { _back->SetInteractable(isInteractable); }

  Child<Button> _back{this, "Back"};
  Child<Button> _exit{this, "Exit"};
};

// The scene's root view: it switches the panels, fading the new one in while the old one fades out. The shelf and the
// info page follow the screen's class (a tablet is laid out 1440 wide); a book's page and the trade corner are laid
// out for the phone's 1080 x 1920 and grow until all of it fits.
class CardCollectionView final : public Component {
 public:
  // The panel comes in once its pictures can be drawn without holding a frame up; the one before stays until then.
  void OpenPanel(StampCollectionPanelType type, float fadeInDuration, float fadeOutDuration);
  StampCollectionPanelType GetActivePanel() const { return _lastPanel; }
  void SetEnableInfoExitButtonForTutorial(bool isEnabled) { _info->SetEnableInfoExitButtonForTutorial(isEnabled); }

  // The info page's exit.
  Event<> DismissClicked;

 private:
  void OnAwake() override;
  void OnStart() override { ConfigureCanvasScaler(); }
  Task<> SwitchPanel(StampCollectionPanelType type, float fadeInDuration, float fadeOutDuration);
  CardCollectionPanel& PanelOf(StampCollectionPanelType type) const;
  void ConfigureCanvasScaler();
  void SetCanvasScaler(StampCollectionPanelType type);

  Inject<Ui::ScreenMetrics> _screen{this};
  Inject<PictureGate> _pictures{this};
  Child<Ui::CanvasScaler> _canvasScaler{this};
  Child<CardCollectionPanel> _bookshelf{this, "Bookshelf"};
  Child<CardCollectionPanel> _cardPage{this, "CardPage"};
  Child<CardCollectionInfoView> _info{this, "Info"};
  Child<CardCollectionPanel> _tradeCorner{this, "TradeCorner"};
  StampCollectionPanelType _lastPanel = StampCollectionPanelType::Bookshelf;
  bool _enablePageSwap = true;
};

}  // namespace Kelvo::Lumora::Cards
