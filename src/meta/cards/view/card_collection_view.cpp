#include "meta/cards/view/card_collection_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Cards {

const ViewRegistration<CardCollectionView, CardCollectionInfoView> Registration;

Task<> CardCollectionPanel::Show(float fadeInDuration) {
  SetActive(true);
  SetButtonsInteractable(false);
  co_await Tweens::Fade(GetNode(), 1, fadeInDuration);
  SetButtonsInteractable(true);
}

Task<> CardCollectionPanel::Dismiss(float fadeOutDuration) {
  SetButtonsInteractable(false);
  co_await Tweens::Fade(GetNode(), 0, fadeOutDuration);
  SetActive(false);
}

void CardCollectionInfoView::OnAwake() {
  _back->Clicked.Subscribe(this, [this] { BackPressed.Raise(); });
  _exit->Clicked.Subscribe(this, [this] { ExitPressed.Raise(); });
}

void CardCollectionView::OnAwake() {
  _info->BackPressed.Subscribe(this, [this] { OpenPanel(StampCollectionPanelType::Bookshelf, 0.15f, 0.15f); });
  _info->ExitPressed.Subscribe(this, [this] { DismissClicked.Raise(); });
  _bookshelf->SetActive(true);
  _cardPage->SetActive(false);
  _info->SetActive(false);
  _tradeCorner->SetActive(false);
}

CardCollectionPanel& CardCollectionView::PanelOf(StampCollectionPanelType type) const {
  switch (type) {
    case StampCollectionPanelType::StampPage:
      return *_cardPage;
    case StampCollectionPanelType::InfoPanel:
      return *_info;
    case StampCollectionPanelType::TradeCorner:
      return *_tradeCorner;
    default:
      return *_bookshelf;
  }
}

void CardCollectionView::OpenPanel(StampCollectionPanelType type, float fadeInDuration, float fadeOutDuration) {
  // A panel that opens another as it shows, or while it waits for its pictures, waits for this switch to finish.
  if (!_enablePageSwap) return;
  _enablePageSwap = false;
  SwitchPanel(type, fadeInDuration, fadeOutDuration).RunSilent();
}

Task<> CardCollectionView::SwitchPanel(StampCollectionPanelType type, float fadeInDuration, float fadeOutDuration) {
  // Each panel draws pages of its own, and the driver gives back those of a panel that no frame drew for a while, as
  // the shelf's under the trade corner: decoded and uploaded in the frame that showed the panel, the trade corner's
  // spinner alone took it 56 ms.
  if (type != _lastPanel) {
    const CardCollectionPanel& panel = PanelOf(type);
    std::vector<Task<>> ready{_pictures->Ready(Ref(&panel.GetNode()))};
    for (Ref<Node> node : panel.TurnedOnAsItShows()) ready.push_back(_pictures->Ready(std::move(node)));
    if (const Task<> all = WhenAll(std::move(ready)); !all.IsDone()) co_await all;
  }
  SetCanvasScaler(type);
  PanelOf(type).Show(fadeInDuration).RunSilent();
  if (type != _lastPanel) PanelOf(_lastPanel).Dismiss(fadeOutDuration).RunSilent();
  _enablePageSwap = true;
  _lastPanel = type;
}

void CardCollectionView::ConfigureCanvasScaler() {
  const bool isTablet = _screen->GetScreenType() == Ui::ScreenType::Tablet;
  _canvasScaler->SetReferenceResolution(isTablet ? Ui::ScreenMetrics::TabletRef : Ui::ScreenMetrics::MobileRef,
                                        Ui::CanvasScaler::ScaleMode::MatchWidth);
}

void CardCollectionView::SetCanvasScaler(StampCollectionPanelType type) {
  switch (type) {
    case StampCollectionPanelType::StampPage:
    case StampCollectionPanelType::TradeCorner:
      _canvasScaler->SetReferenceResolution(Ui::ScreenMetrics::MobileRef, Ui::CanvasScaler::ScaleMode::Expand);
      break;
    case StampCollectionPanelType::Bookshelf:
    case StampCollectionPanelType::InfoPanel:
      ConfigureCanvasScaler();
      break;
  }
}

}  // namespace Kelvo::Lumora::Cards
