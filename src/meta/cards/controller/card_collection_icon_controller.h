#pragma once

#include "engine/core.h"
#include "meta/main_scene/i_footer_icons_controller.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
class Terms;
}  // namespace Kelvo::Engine
namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}
namespace Kelvo::Lumora::MainScene {
class IFooterIconsView;
}
namespace Kelvo::Lumora::Town {
class ITownCanvasView;
}

namespace Kelvo::Lumora::Cards {

class ICardCollectionAnalytics;
class ICardCollectionProjectController;
class ICardCollectionTutorialMainController;
class IOpenSceneTask;

// The footer's button: a dot while there are new cards, and a tap opens the collection from the town.
class CardCollectionIconController final : public Object,
                                           public MainScene::IFooterIconController,
                                           public IInitializable {
 public:
  void Initialize() override;
  MainScene::FooterIconType IconType() const override { return MainScene::FooterIconType::CardCollection; }
  // Nothing while the footer has switched taps off.
  void OnIconClicked() override;
  void SetInteraction(bool isInteractable) override { _isInteractable = isInteractable; }

  // The tap's work: ends once the collection is open, or the town is given back.
  Task<> Open();

 private:
  void ShowNotification(bool hasNewCard);

  Inject<ICardCollectionProjectController> _project{this};
  Inject<IOpenSceneTask> _openScene{this};
  Inject<ICardCollectionAnalytics> _analytics{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<MainScene::IFooterIconsView> _footer{this};
  Inject<Engine::GlyphPredrawer> _glyphs{this};
  Inject<Engine::Terms> _terms{this};
  Lazy<Town::ITownCanvasView> _townCanvas{this};
  Lazy<ICardCollectionTutorialMainController> _tutorial{this};
  bool _isInteractable = true;
};

}  // namespace Kelvo::Lumora::Cards
