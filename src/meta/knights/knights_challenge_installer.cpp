/*
 * Binds the knights challenge into a scope and defines the adapters through which the level
 * screens reach it. The level-end context and the level stake answer from the injected challenge
 * and level models, while the lost-content entry goes by the list of events that the popup passes
 * in. Installing the whole challenge runs the level part first, then adds the server commands with
 * their tasks, the receiver of live events and the controllers.
 */
#include "meta/knights/knights_challenge_installer.h"

#include <algorithm>

#include "app/popups/level/i_level_stake.h"
#include "app/popups/level/i_lost_content_entry.h"
#include "board/session/i_level_end_context.h"
#include "engine/runtime/scope.h"
#include "foundation/net/i_network_checker.h"
#include "meta/knights/controller/knights_challenge_icon_controller.h"
#include "meta/knights/controller/knights_challenge_intro_popup_controller.h"
#include "meta/knights/controller/knights_challenge_main_controller.h"
#include "meta/knights/controller/knights_challenge_result_popup_controller.h"
#include "meta/knights/i_knights_challenge_analytics.h"
#include "meta/knights/i_knights_challenge_main_controller.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/network/knights_challenge_commands.h"
#include "meta/knights/network/knights_challenge_event_receiver.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Knights {
namespace {

// The scene that the level-complete screen plays while a challenge runs.
constexpr std::string_view LevelEndKey = "KnightsChallengeLevelEndAnim";
// The level's points on the popups' panel `Events`.
constexpr std::string_view LoseContentKey = "KnightsPointsLoseContent";

// The level's points on the level-complete screen, while they still count for the challenge.
class KnightsChallengeLevelEndContext final : public Object, public Game::ILevelEndContext {
 public:
  bool ShouldPlay() const override {
    // A challenge that already has a result is in `EndChallenge`, so a level won after it does not
    // play the scene, even while the event itself is still active.
    return _network->IsConnected() && _challenge->userState == KnightsChallengeUserState::InChallenge &&
           _challengeLevel->CanShowLevelEndOfWin();
  }
  std::string ContextKey() const override { return std::string(LevelEndKey); }

 private:
  Inject<INetworkChecker> _network{this};
  Inject<KnightsChallengeModel> _challenge{this};
  Inject<KnightsChallengeGameModel> _challengeLevel{this};
};

// The level's points, which a retry keeps and leaving the level loses.
class KnightsChallengeLevelStake final : public Object, public Popups::ILevelStake {
 public:
  Popups::PlayOnTryAgainContent Content() const override { return Popups::PlayOnTryAgainContent::KnightChallenge; }
  // Answers at once from the score alone, whereas `IsAtStake` also waits for the assets and checks
  // the event and the connection. With a score of 0 both say no.
  bool MayLoseProgress() const override { return _challengeLevel->Score() > 0; }
  Task<bool> IsAtStake() override {
    // The asset check stands first, so the event, the score and the connection are read after the
    // wait, as they are when the popup is about to use the answer. `IsEventActiveForUser` also
    // accepts an event that has expired while its challenge or result is still open.
    co_return (co_await _challengeController->AreAssetsDownloaded()) && _challenge->IsEventActiveForUser() &&
        _challengeLevel->Score() > 0 && _network->IsConnected();
  }
  void LogPlayOn(int cost) override { _analytics->LogPlayOn(cost); }
  void Leave() override {
    // The loss is logged before the reset, so that analytics that look at the level's model still
    // find the points being lost.
    _analytics->LogPointLose();
    _challengeLevel->ResetModel();
  }

 private:
  Inject<INetworkChecker> _network{this};
  Inject<IKnightsChallengeMainController> _challengeController{this};
  Inject<IKnightsChallengeAnalytics> _analytics{this};
  Inject<KnightsChallengeModel> _challenge{this};
  Inject<KnightsChallengeGameModel> _challengeLevel{this};
};

// The level's points on the popups' panel `Events`, when no other event there has drawn.
class KnightsChallengeLostContentEntry final : public Object, public Popups::ILostContentEntry {
 public:
  Popups::PlayOnTryAgainContent Content() const override { return Popups::PlayOnTryAgainContent::KnightChallenge; }
  // Returning false means that nothing was drawn, either because the popup's list lacks this
  // content or because the asset could not be placed in the slot. The text changes last, so a
  // failed attempt leaves `info` as it was. The parameters are taken by value because the
  // coroutine still uses `info` after its wait.
  Task<bool> Draw(Ref<Node> slot, Ref<Text> info, Popups::LostContents contents) override {
    if (std::ranges::count(contents.events, Content()) == 0) co_return false;
    if (!co_await Services::InstantiateRemoteAsset(*this, std::string(LoseContentKey), slot)) co_return false;
    info->SetTerm("Popup/knights_points_lose_info");
    co_return true;
  }
};

}  // namespace

// The stake bound here injects the main controller's interface and the analytics, which this
// function does not bind, so a scope that installs the level part alone has to get them from
// elsewhere.
void InstallKnightsChallengeLevel(Scope& main) {
  // The match receiver's interface is bound to the model itself, so a found match goes straight
  // into `SetMatch`.
  main.Bind<KnightsChallengeModel, Network::IKnightsChallengeMatchReceiver>().Export();
  main.Bind<KnightsChallengeGameModel>().Export();
  main.Bind<KnightsChallengeLevelEndContext, Game::ILevelEndContext>();
  main.Bind<KnightsChallengeLevelStake, Popups::ILevelStake>();
  main.Bind<KnightsChallengeLostContentEntry, Popups::ILostContentEntry>();
}

void InstallKnightsChallenge(Scope& main) {
  // The level's bindings come from this call, so a scope needs one of the two install functions;
  // calling both would bind the models twice.
  InstallKnightsChallengeLevel(main);
  main.Bind<KnightsChallengeStartLevelCommand>();
  main.Bind<KnightsChallengeEndLevelCommand>();
  main.Bind<KnightsChallengeClaimCommand>();
  main.Bind<KnightsChallengeStartLevelTask>();
  main.Bind<KnightsChallengeEndLevelTask>();
  main.Bind<KnightsChallengeClaimTask>();
  main.Bind<KnightsChallengeEventReceiver, LiveEvents::ILiveEventReceiver>();
  main.Bind<KnightsChallengeIconController>();
  main.Bind<KnightsChallengeIntroPopupController>();
  main.Bind<KnightsChallengeResultPopupController>();
  // One binding serves the four interfaces, and the level stake reaches the controller through the
  // first of them.
  main.Bind<KnightsChallengeMainController, IKnightsChallengeMainController, LiveEvents::IEventNetworkController,
            LiveEvents::IEventIntro, Game::ILevelLifecycle>()
      .Export();
}

}  // namespace Kelvo::Lumora::Knights
