#include "engine/runtime/scope.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "meta/duel/controller/duel_clocks.h"
#include "meta/duel/network/duel_commands.h"
#include "meta/duel/scene/duel_board.h"
#include "meta/duel/scene/duel_keep_playing.h"
#include "meta/duel/scene/duel_scene_controller.h"
#include "meta/duel/scene/duel_scene_view.h"

namespace Kelvo::Lumora::Duel {
namespace {

// Fills the scope of the scene "Duel": the match, its timer and views, and the calls of a running duel. Each match
// builds its two boards in scopes of their own below this one.
class DuelSceneInstaller final : public SceneInstaller {
 public:
  void InstallBindings(Scope& scope) override {
    scope.BindInstance(Ref(_view.Get()));
    scope.BindInstance(Ref(_keepPlayingView.Get()));
    scope.Bind<DuelKeepPlayingController>();
    scope.Bind<CountdownService>();
    // The main scene's open task starts the same checker.
    scope.Bind<DuelMatchStateChecker>().Export();
    scope.Bind<InstantDuelMoveWebCommand>();
    scope.Bind<InstantDuelMoveRemoteTask>();
    scope.Bind<InstantDuelEndWebCommand>();
    scope.Bind<InstantDuelEndRemoteTask>();
    scope.Bind<DuelPlayerMoveController>();
    scope.Bind<DuelOpponentMoveController>();
    scope.Bind<DuelSceneController>(Ref(_playerBoard.Get()), Ref(_opponentBoard.Get())).Eager();
  }

 private:
  Child<DuelSceneView> _view{this, "Content/View"};
  Child<DuelKeepPlayingView> _keepPlayingView{this, "Content/View/KeepPlaying"};
  Child<Node> _playerBoard{this, "Content/PlayerBoard"};
  Child<Node> _opponentBoard{this, "Content/OpponentBoard"};
};

const ViewRegistration<DuelSceneInstaller> Registration;

}  // namespace
}  // namespace Kelvo::Lumora::Duel
