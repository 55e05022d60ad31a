/*
 * Fills the scope of the card collection's scene with its controllers and with the views that
 * stand in the scene as child nodes, so that the controllers can have those views injected.
 */
#include "engine/runtime/scope.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "meta/cards/controller/card_collection_controller.h"
#include "meta/cards/controller/trade_corner_controller.h"
#include "meta/cards/tutorial/card_collection_tutorial.h"
#include "meta/cards/view/bookshelf_view.h"
#include "meta/cards/view/card_page_view.h"
#include "meta/cards/view/gift_box_open_animation.h"
#include "meta/cards/view/trade_corner_view.h"

namespace Kelvo::Lumora::Cards {
namespace {

// The scene "CardCollection": the shelf, a book's page, the info page and the trade corner, and the controllers between
// them.
class CardCollectionInstaller final : public SceneInstaller {
  void InstallBindings(Scope& scope) override {
    scope.Bind<CardCollectionController>().Eager();
    // Not eager, as it has work only when a book is opened and `CardCollectionController` calls
    // it.
    scope.Bind<MarkBookSeenTask>();
    scope.Bind<TradeCornerController>().Eager();
    scope.Bind<TradeCardWithSystemPopupController>().Eager();
    scope.Bind<GiftBoxOpenAnimationController>();
    scope.BindInstance(Ref(_tradeCornerView.Get()));
    scope.BindInstance(Ref(_view.Get()));
    scope.BindInstance(Ref(_bookshelf.Get()));
    scope.BindInstance(Ref(_page.Get()));
    scope.BindInstance(Ref(_tutorialView.Get()));
    scope.Bind<CardCollectionSceneTutorialHelper>();
  }

  // The other four paths lie below this view's own node, so renaming "Collection" in the scene
  // means changing all five.
  Child<CardCollectionView> _view{this, "Collection"};
  Child<BookshelfView> _bookshelf{this, "Collection/Bookshelf"};
  Child<CardPageView> _page{this, "Collection/CardPage"};
  Child<TradeCornerView> _tradeCornerView{this, "Collection/TradeCorner"};
  Child<CardCollectionSceneTutorialView> _tutorialView{this, "Collection/Tutorial"};
};

// Nothing refers to this object by name: constructing it at program start is what registers the
// installer.
const ViewRegistration<CardCollectionInstaller> Registration;

}  // namespace
}  // namespace Kelvo::Lumora::Cards
