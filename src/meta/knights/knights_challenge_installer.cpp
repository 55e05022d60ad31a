#include "meta/knights/knights_challenge_installer.h"

#include "board/session/i_level_end_context.h"
#include "engine/runtime/scope.h"
#include "foundation/net/i_network_checker.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_model.h"

namespace Kelvo::Lumora::Knights {
namespace {

// The level's points on the level-complete screen, while they still count for the challenge.
class KnightsChallengeLevelEndContext final : public Object, public Game::ILevelEndContext {
 public:
  bool ShouldPlay() const override {
    return _network->IsConnected() && _challenge->userState == KnightsChallengeUserState::InChallenge &&
           _challengeLevel->CanShowLevelEnd();
  }
  std::string ContextKey() const override { return "KnightsChallengeLevelEndAnim"; }

 private:
  Inject<INetworkChecker> _network{this};
  Inject<KnightsChallengeModel> _challenge{this};
  Inject<KnightsChallengeGameModel> _challengeLevel{this};
};

}  // namespace

void InstallKnightsChallenge(Scope& main) { main.Bind<KnightsChallengeLevelEndContext, Game::ILevelEndContext>(); }

}  // namespace Kelvo::Lumora::Knights
