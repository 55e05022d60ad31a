/*
 * Posts the player's next level and the completed tutorials, and hands the reply to the model as
 * the new remaining list. A tutorial's position in the order table is its number on the wire, in
 * both directions. The completed list is only read here; the caller removes what was reported once
 * the call has succeeded.
 */
#include "app/player/unlocks/feature_tutorial_sync_web_command.h"

#include "app/player/player_model.h"
#include "app/player/unlocks/feature_tutorial_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Player {
namespace {

// By the server's numbers.
constexpr std::array ServerOrder{FeatureTutorial::Glue,
                                 FeatureTutorial::TileMaker,
                                 FeatureTutorial::Ice,
                                 FeatureTutorial::Chain,
                                 FeatureTutorial::Grass,
                                 FeatureTutorial::Frog,
                                 FeatureTutorial::Bomb,
                                 FeatureTutorial::LadyBug,
                                 FeatureTutorial::StarLeaderboard,
                                 FeatureTutorial::ProfileAvatar,
                                 FeatureTutorial::KnightsChallengeIntro};

std::string ListText(std::span<const FeatureTutorial> tutorials) {
  std::vector<std::string> names;
  std::ranges::transform(tutorials, std::back_inserter(names), EnumName<FeatureTutorial>);
  return fmt::format("[{}]", fmt::join(names, ","));
}

}  // namespace

Task<Network::WebResult> FeatureTutorialSyncWebCommand::Send() {
  Wire::FeatureTutorialSyncRequestT request;
  request.level = _player->NextLevel();
  for (const FeatureTutorial type : _model->completedTutorials) {
    // StarLeaderboard gives 8 here, although its local value is 10. A type that is not in the
    // table would be sent as 11, the table's size, so a new tutorial needs an entry there too.
    const auto number = std::ranges::find(ServerOrder, type) - ServerOrder.begin();
    request.seen_tutorials.push_back(static_cast<Wire::FeatureTutorial>(number));
  }
  KelvoLogger::Info(
      "[FeatureTutorialSyncWebCommand][FeatureTutorialModel] RemainingTutorials : {0} CompletedTutorials : {1}",
      ListText(_model->remainingTutorials), ListText(_model->completedTutorials));

  const auto reply = co_await Post<Wire::FeatureTutorialSyncResponseT>("/feature-tutorial-sync", std::move(request));
  if (!reply) {
    KelvoLogger::Error("[FeatureTutorialSyncWebCommand] FeatureTutorialSyncWebCommand Failed. {0}",
                       reply.Failure().ToString());
    co_return reply;
  }
  KelvoLogger::Info("[FeatureTutorialSyncWebCommand] success");
  std::vector<FeatureTutorial> unseen;
  for (const Wire::FeatureTutorial tutorial : reply->tutorials) {
    const auto number = static_cast<size_t>(tutorial);
    // Numbers that the table does not cover are skipped, so it is not read past its end.
    if (number < ServerOrder.size()) unseen.push_back(ServerOrder[number]);
  }
  // The tutorials just reported are still in the completed list at this point, so Update can
  // filter them out of the reply.
  _model->Update(unseen);
  co_return reply;
}

}  // namespace Kelvo::Lumora::Player
