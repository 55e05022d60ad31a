/*
 * Loads an event's scene under the `LevelEndView` node, and builds the level-complete screen for
 * the main scene. The installer binds the screen's own parts into the scope, so the pages and the
 * controller share one button manager, one animation and one place for scenes.
 */
#include "board/session/level_end/level_end_view.h"

#include "board/session/level_end/i_level_complete_view.h"
#include "board/session/level_end/level_complete_anim.h"
#include "board/session/level_end/level_complete_button_manager.h"
#include "board/session/level_end/level_complete_view.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<LevelEndView> Registration;

}  // namespace

Task<Ref<LevelEndContextView>> LevelEndView::GetContextView(std::string key) {
  const Ref<Node> root = co_await Services::InstantiateRemoteAsset(*this, key, &GetNode());
  if (!root) co_return nullptr;
  const Ref<LevelEndContextView> view = root->TryGet<LevelEndContextView>();
  // The caller gets an empty reference for an asset of the wrong kind and could not remove it, so
  // it goes here.
  if (!view) root->Destroy();
  co_return view;
}

void InstallLevelEndViews(Scope& scope, Node& parent) {
  const Ref<Node> screen = Instantiate(parent, "LevelCompleteScreen", parent);
  scope.BindInstance<ILevelCompleteView>(Ref(&screen->Get<LevelCompleteView>()));
  scope.BindInstance(Ref(&screen->Get<LevelCompleteButtonManager>()));
  scope.BindInstance(screen->FindAll<LevelCompleteAnim>(true).at(0));
  scope.BindInstance(screen->FindAll<LevelEndView>(true).at(0));
}

}  // namespace Kelvo::Lumora::Game
