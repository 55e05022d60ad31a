/*
 * Asks the server to fill a league's group, naming the league event that the local model holds.
 * The task wraps the command's request in a time limit and reduces its reply to a bool.
 */
#include "devtools/league_cheat_command.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/league/i_event_league.h"
#include "meta/league/model/base_league_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"
#include "protocol/transport/web_reply.h"

namespace Kelvo::Lumora::Devtools {

Task<Network::WebResult> CheatLeagueFillRequestCommand::Send(League::LeagueType type) {
  const std::string_view name = type == League::LeagueType::DefaultLeague ? "DefaultLeague" : "LadyBugLeague";
  League::IEventLeague* league = LeagueOfType(type);
  Wire::FillLeagueLeaderBoardCheatRequestT request;
  // Without a league of this type the id keeps the message's default and the request is still
  // sent, so the server has to answer for it.
  if (league) request.league_event_id = league->Model().leagueData.leagueId;
  KelvoLogger::Info("{0} CheatLeagueFillRequestCommand Send", name);
  const auto reply = co_await PostRaw("/league/cheat-fill-leaderboard", request);
  if (!reply) {
    KelvoLogger::Info("{0} CheatLeagueFillRequestCommand Fail, statusCode: {1}", name, reply.Failure().statusCode);
  }
  co_return reply;
}

Task<bool> LeagueFillCheatTask::Execute(League::LeagueType type) {
  return Network::SucceedsWithin(*this, _command->Send(type), Timeout);
}

}  // namespace Kelvo::Lumora::Devtools
