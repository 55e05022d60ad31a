/*
 * Declares a small task that marks a book seen and the controller behind the collection's panels.
 * The controller's public side is thin: panel questions go straight to the view, while the
 * tutorial's info request and the trade corner's exit run the same private methods the controller
 * uses itself. Methods that return Task<> can suspend, so members such as _currentBook may differ
 * after a wait.
 */
#pragma once

#include <memory>

#include "engine/core.h"
#include "meta/cards/controller/trade_corner_controller.h"
#include "meta/cards/view/card_collection_view.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
}
namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
}
namespace Kelvo::KelvoLib::inline Net {
class INetworkChecker;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Popups {
class IBadNetworkPopupController;
}
namespace Kelvo::Lumora::Shop {
class IShopController;
}
namespace Kelvo::Lumora::Tutorials {
class ITutorialController;
}

namespace Kelvo::Lumora::Cards {

// Naming these types is enough here, since they appear only inside Inject, shared_ptr or
// signatures. Code that calls into them needs their full headers.
class BookshelfView;
class CardCollectionModel;
class CardPageView;
class ICardCollectionAnalytics;
class ICardContentProvider;
class ICardCollectionProjectController;
class ISwitchBetweenSceneTask;
struct CardBookModel;

// Marks a book's new cards seen, in the collection and in the player's record, whose next sync tells the server.
class MarkBookSeenTask final : public Object {
 public:
  void Execute(int bookId);

 private:
  Inject<CardCollectionModel> _collection{this};
  Inject<Player::PlayerModel> _player{this};
};

// The collection scene's coordinator: it hears the panels' buttons, decides which panel comes next, when a book
// counts as seen, and how the player leaves. The header stays hidden while the scene is open.
class CardCollectionController final : public Object,
                                       public IInitializable,
                                       public IDisposable,
                                       public ITradeCornerControllerDelegate {
 public:
  void Initialize() override;
  void Dispose() override;

  // Asks the view each time, so no second copy of the active panel can go stale. Inline bodies
  // like this one need the view's full header above.
  StampCollectionPanelType GetActivePanel() const { return _view->GetActivePanel(); }
  // Runs OnInfoClicked itself, so a change to that handler changes the tutorial too.
  void OpenInfoForTutorial() { OnInfoClicked(); }
  void SetEnableInfoExitButtonForTutorial(bool isEnabled) { _view->SetEnableInfoExitButtonForTutorial(isEnabled); }

  // The delegate method returns void, so the task is started and not awaited: the trade corner may
  // get control back before leaving has finished.
  void TradeCornerOnExitClicked() override { Leave().RunSilent(); }
  void TradeCornerOnBackClicked() override;

 private:
  Task<> FillShelf();
  void DrawWordsAhead();
  void OnBookClicked(std::shared_ptr<CardBookModel> book);
  void OnBackFromPage();
  void OnInfoClicked();
  Task<> OnShopClicked();
  void OnTradeCornerClicked();
  Task<> Leave();

  Inject<CardCollectionView> _view{this};
  Inject<BookshelfView> _bookshelf{this};
  Inject<CardPageView> _page{this};
  Inject<CardCollectionModel> _collection{this};
  Inject<ICardCollectionProjectController> _project{this};
  Inject<ICardCollectionAnalytics> _analytics{this};
  Inject<MarkBookSeenTask> _markBookSeen{this};
  Inject<ISwitchBetweenSceneTask> _switchScenes{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<Shop::IShopController> _shop{this};
  Inject<TradeCornerController> _tradeCorner{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  Inject<ICardContentProvider> _cardContentProvider{this};
  Inject<Tutorials::ITutorialController> _tutorials{this};
  Inject<Engine::GlyphPredrawer> _glyphs{this};
  // Null until a book is set.
  std::shared_ptr<CardBookModel> _currentBook;
  bool _isLeaving = false;
};

}  // namespace Kelvo::Lumora::Cards
