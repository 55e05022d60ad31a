// The first scene, which covers the screen until the start-up sequence releases it.

#include "app/startup/i_switch_listener.h"
#include "app/startup/project_controller.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/loading/level_loading_view.h"
#include "ui/panels/scene_loader.h"

namespace Kelvo::Lumora::App {

class IntroView final : public Component {
 public:
  // A soft restart goes on showing the loading screen, in place of the splash.
  void ShowTransitionView() {
    _splashScreen->SetActive(false);
    _levelLoadingView->OverrideSortingOrder(TransitionOrder);
    _levelLoadingView->ShowInstant();
  }

 private:
  static constexpr int TransitionOrder = 4950;

  Child<Node> _splashScreen{this, "Splash"};
  Child<MainScene::LevelLoadingView> _levelLoadingView{this, "Transition"};
};

// Loads the root scene: at once, or in a soft restart as soon as the old one has gone.
class IntroController final : public Object, public IInitializable {
 public:
  void Initialize() override { LoadRoot().RunSilent(); }

 private:
  Task<> LoadRoot() {
    if (const std::optional<Task<bool>> oldScenesGone = _project->SceneInitializationAwaiter()) {
      _view->ShowTransitionView();
      co_await *oldScenesGone;
      InvokeSwitchListeners();
    }
    co_await _sceneLoader->LoadSceneAdditive("Root");
  }

  void InvokeSwitchListeners() {
    KelvoLogger::Info("[IntroController] InvokeSwitchListeners");
    for (const auto& listener : GetRuntime().ProcessScope().ResolveAll<ISwitchListener>()) listener->OnSwitched();
  }

  Inject<ProjectController> _project{this};
  Inject<Ui::SceneLoader> _sceneLoader{this};
  Inject<IntroView> _view{this};
};

class IntroInstaller final : public SceneInstaller {
 public:
  void InstallBindings(Scope& scope) override {
    scope.BindInstance(Ref(_view.Get()));
    scope.Bind<IntroController>();
  }

 private:
  Child<IntroView> _view{this};
};

namespace {

const ViewRegistration<IntroInstaller, IntroView> Registration;

}  // namespace

}  // namespace Kelvo::Lumora::App
