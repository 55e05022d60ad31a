#include "app/startup/root_controller.h"

#include "analytics/session_analytics.h"
#include "app/player/groups/ab_group_controller.h"
#include "app/player/groups/player_group_controller.h"
#include "app/player/i_life_countdown_service.h"
#include "app/player/i_time_service.h"
#include "app/player/limits/limit_model.h"
#include "app/player/player_model.h"
#include "app/player/prepare_local_player_task.h"
#include "app/popups/i_popup_controllers.h"
#include "app/services/analytics/i_firebase_controller.h"
#include "app/services/diagnostics/i_network_logger.h"
#include "app/startup/language_model.h"
#include "app/startup/last_session_version_info_model.h"
#include "app/startup/limits/town_cache_controller.h"
#include "app/startup/prepare_level_task.h"
#include "app/startup/project_controller.h"
#include "app/startup/startup_login_task.h"
#include "app/startup/startup_tasks.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/icons/i_main_icon_controller.h"
#include "kit/loading/level_loading_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/offers/i_special_offer_manager.h"
#include "meta/profile/i_avatar_controller.h"
#include "meta/profile/i_player_setup_profile_controller.h"
#include "meta/town/i_town_controller.h"
#include "meta/town/model/town_model.h"
#include "tutorials/i_tutorial_controller.h"
#include "tutorials/tutorial_model.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/scene_loader.h"
#include "ui/panels/scene_manager.h"

namespace Kelvo::Lumora::App {
namespace {

using Tutorials::TutorialType;

constexpr float IconEntranceSeconds = 0.35f;
// The words and numbers of the town's buttons and header, which its first frame shows together: in Japanese they take
// more than a frame to draw, so they are drawn first, while the splash shows.
const std::vector<std::string> TownTerms{"Town/play", "Town/town", "Header/full"};
const std::vector<std::string> TownTexts{"0123456789"};
// The splash stands still while the game loads behind it, so its frames can give more time to glyphs than a screen
// that moves.
constexpr std::chrono::microseconds SplashGlyphBudget{4000};

}  // namespace

void RootController::Initialize() {
  _start = std::chrono::steady_clock::now();
  Log("Root Initialize");
  KelvoLogger::Info("[RootController] Did version code change after last session: {0}, Last session version code {1}",
                    BoolText(_lastSessionVersion->DidVersionCodeChange()),
                    _lastSessionVersion->LastSessionVersionCode());
  Make<CacheCleanService>()->CleanCache();
  Run().RunSilent();
}

Task<> RootController::Run() {
  _project->SetSwitchSceneProgressState(true);
  // What is built behind the splash opens out of sight, so glyphs are drawn in those frames all the same.
  _glyphs->SetHoldsBack(false);
  Log("Root Started");
  _networkLogger->LogNetworkMessage("RootStarted", _player->Id());
  _prepareLocalPlayer->Execute();
  Log("LocalPlayerDataPrepared");
  InitLanguage();
  Make<AddressableInitTask>()->Execute();
  Log("AddressableInitialized");

  const Player::AuthenticateWebResult login = co_await Make<StartupLoginTask>()->Execute();
  _networkLogger->LogNetworkMessage("AfterAuth", _player->Id());
  Log("AfterAuth");

  const Task<bool> gameConfig = _fetchGameConfig->Execute();
  _firebase->LogUserIdToFirebase(_player->Id());
  Log("LogUserIdToFirebase");
  co_await InitGroups();
  co_await LogWhenDone(_loadTownData->Execute(), "TownDataLoadTask");
  StartServices();
  co_await LogWhenDone(InitPanels(), "PanelInitComplete");
  // After what the features of the panels asked for as they started, so that the town's words come first; the splash
  // has long shown its first picture by now.
  _glyphs->DrawAheadForStart(TownTerms);
  _glyphs->DrawAheadTexts(TownTexts);
  _glyphs->SetFrameBudget(SplashGlyphBudget);
  co_await LogWhenDone(gameConfig, "FetchGameConfigTask");

  const bool isTownInit = co_await InitTown();
  Make<CacheRemoteLevelsTask>()->Execute().RunSilent();
  Log("CacheRemoteLevelsTask");
  Make<LogInstalledAppsTask>()->Execute();

  if (login.IsForceUpdateRequired()) {
    _forceUpdate->Show().RunSilent();
    ReleaseIntro(QueueContexts::Town);
    co_return;
  }
  co_await OpenFirstScreen(isTownInit);

  _network->Init();
  _networkLogger->LogNetworkMessage("RootCompleted", _player->Id());
  Log("RootCompleted");
  // The town is there: the set-up popup waits in its queue like any other, and syncs and a takeover by another device
  // are heard meanwhile.
  _project->SetSwitchSceneProgressState(false);
  co_await _setupProfile->TryShow(/*showInternal=*/false, /*skipFreshUserCheck=*/false, {});
}

void RootController::InitLanguage() {
  _language->Init(_terms->Language());
  _terms->SetLanguage(_language->CurrentLanguageKey());
  // While the splash shows, so that the first screens find their letters ready.
  _glyphs->Start();
}

Task<> RootController::InitGroups() {
  const Task<> playerGroup = LogWhenDone(_playerGroup->Init(), "PlayerGroupInit");
  return WhenAll(playerGroup, LogWhenDone(_abGroup->Init(), "ABGroupInit"));
}

Task<> RootController::LogWhenDone(Task<> step, std::string milestone) {
  co_await step;
  Log(milestone);
}

void RootController::StartServices() {
  _sessionAnalytics->Start();
  _avatars->AddressableInitialized();
  Log("AvatarInit");
  _time->StartTimeService();
  _lifeCountdown->StartCountdownUpdate();
}

Task<> RootController::InitPanels() {
  if (_panels->IsInitialized()) co_return;
  KelvoLogger::Info("[RootController] Loading MainScene & panel scenes started");
  co_await _sceneLoader->LoadSceneAdditive("Main");
  co_await _panels->InitParallel();
  KelvoLogger::Info("[RootController] MainScene & panel scenes init finished");
}

Task<bool> RootController::InitTown() {
  // The player may have left between finishing a town and moving on, or when there was no next one yet.
  if (!_townModel->Items().empty() && _townModel->IsCompleted() && _townModel->Id() < _limits->MaxTownId()) {
    _town->UpdateModelToNextTown();
    co_await _loadTownData->Execute();
  }
  const bool isTownInit = co_await _town->Init();
  _townCache->Init();
  Log("TownControllerInit");
  co_return isTownInit;
}

Task<> RootController::OpenFirstScreen(bool isTownInit) {
  if (!_tutorialModel->IsFirstLevelTutorialCompleted()) return OpenTutorialLevel(TutorialType::FirstLevel);
  if (_tutorials->IsAlternativeLevelCompleteFlowActive(_player->NextLevel())) {
    return OpenTutorialLevel(TutorialType::LastTutorialLevel);
  }
  return OpenTown(isTownInit);
}

Task<> RootController::OpenTutorialLevel(TutorialType tutorial) {
  co_await _town->ShowGameTutorialLevel();
  co_await _tutorials->StartTutorial(tutorial);
  ReleaseIntro(QueueContexts::Game);
  Log("OpenGame");
}

Task<> RootController::OpenTown(bool isTownInit) {
  // The splash can end before the town's words and those of the popups that open by themselves are drawn, and their
  // first frames would then draw them: what is left of them is drawn at once, and the splash, which stands still, shows
  // one frame more. A wait for the glyphs to be drawn a few a frame would hold the start back by as long as a slow
  // machine takes, and move what the start sets off later.
  if (!_glyphs->HasDrawnStartTerms()) {
    _glyphs->DrawStartTermsNow();
    co_await NextFrame();
  }
  ReleaseIntro(QueueContexts::Town);
  _audio->PlayMainThemeMusic();
  _prepareLevel->Execute().RunSilent();

  if (_tutorialModel->IsTownTutorialCompleted()) {
    _offers->TryShowOfferOnStartUp();
    _icons->UpdateAndShow(IconEntranceSeconds, Ease::OutBack).RunSilent();
  } else {
    co_await _tutorials->StartTutorial(TutorialType::TownBuild);
    co_await _tutorials->GetTutorialCompleteAwaiter();
  }

  while (!isTownInit) {
    co_await _loading->Show();
    co_await _townCache->ShowNeedNetworkPopupOnInit();
    // The town's data may have been out of reach along with its view.
    co_await _loadTownData->Execute();
    isTownInit = co_await _town->Init();
    if (isTownInit) co_await _loading->Hide();
  }
}

void RootController::ReleaseIntro(std::string_view contextType) {
  _glyphs->SetFrameBudget(GlyphPredrawer::FrameBudget);
  _glyphs->SetHoldsBack(true);
  _scenes->ReleaseSceneAsync("Intro");
  _panels->InitialPanelDidVisible();
  _queue->SwitchContext(contextType);
  _queue->Start();
}

void RootController::Log(std::string_view milestone) const {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _start);
  KelvoLogger::Info("[RootController] {0} duration: {1} ms", milestone, elapsed.count());
}

}  // namespace Kelvo::Lumora::App
