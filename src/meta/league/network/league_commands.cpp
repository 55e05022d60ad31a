#include "meta/league/network/league_commands.h"

#include "engine/runtime/scope.h"
#include "meta/league/i_event_league.h"
#include "meta/league/model/base_league_model.h"
#include "protocol/messages.h"
#include "protocol/transport/i_reward_response_helper.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::League {
namespace {

std::string_view TypeText(LeagueType type) {
  return type == LeagueType::DefaultLeague ? "DefaultLeague" : "LadyBugLeague";
}

}  // namespace

IEventLeague* LeagueWebCommand::LeagueOfType(LeagueType type) {
  for (const Ref<IEventLeague>& league : GetScope().ResolveAll<IEventLeague>()) {
    if (league->Model().GetLeagueType() == type) return league.Get();
  }
  return nullptr;
}

IEventLeague* LeagueWebCommand::LeagueOfEvent(int64_t eventId) {
  // The tiered league first.
  for (const LeagueType type : {LeagueType::DefaultLeague, LeagueType::LadyBugLeague}) {
    IEventLeague* league = LeagueOfType(type);
    if (league && league->Model().leagueData.leagueId == eventId) return league;
  }
  return nullptr;
}

Task<Network::WebResult> LeagueStateSyncRequestCommand::Send(LeagueType type) {
  IEventLeague* league = LeagueOfType(type);
  Wire::LeagueSyncRequestT request;
  if (league) {
    const BaseLeagueModel& model = league->Model();
    request.league_event_id = model.leagueData.leagueId;
    request.score = model.currentScore;
    request.multiplier = model.currentMultiplier;
  }
  KelvoLogger::Info("[League][Cache][Sync] LeagueStateSyncRequestCommand Send, params: score:{0}, multiplier: {1}",
                    request.score, request.multiplier);
  const auto reply = co_await Post<Wire::LeagueSyncResponseT>("/league/sync", request);
  if (reply && reply->state) {
    if (IEventLeague* owner = LeagueOfEvent(reply->state->league_event_id)) {
      owner->Model().UpdateUserState(*reply->state, owner->CachedScore(), owner->CachedMultiplier());
    }
  }
  co_return reply;
}

Task<Network::WebResult> FetchEventLeagueWebCommand::Send(LeagueType type) {
  IEventLeague* league = LeagueOfType(type);
  Wire::LeagueLeaderBoardRequestT request;
  if (league) {
    request.league_event_id = league->Model().leagueData.leagueId;
    request.leader_board_id = league->Model().leaderBoard.leaderBoardId;
  }
  KelvoLogger::Info("[League] LeagueLeaderBoardRequestCommand Send");
  const auto reply = co_await Post<Wire::LeagueLeaderBoardResponseT>("/league/leaderboard", request);
  if (!reply) {
    KelvoLogger::Info("[League] LeagueLeaderBoardRequestCommand Fail, statusCode: {0}", reply.Failure().statusCode);
    co_return reply;
  }
  if (IEventLeague* owner = LeagueOfEvent(reply->league_event_id)) owner->Model().SetLeaderboardData(*reply);
  KelvoLogger::Info("[League] LeagueLeaderBoardRequestCommand Success, list size: {0}", reply->ranking.size());
  co_return reply;
}

Task<Network::WebReply<Shop::RewardList>> ClaimAndExitRequestCommand::Send(LeagueType type,
                                                                           std::function<void()> onBeforeReset) {
  IEventLeague* league = LeagueOfType(type);
  Wire::LeagueClaimAndExitRequestT request;
  if (league) request.league_event_id = league->Model().leagueData.leagueId;
  KelvoLogger::Info("[League] ClaimAndExitRequestCommand Send type {0}", TypeText(type));
  const auto reply = co_await Post<Wire::LeagueClaimExitResponseT>("/league/claim-exit", request);
  if (!reply) {
    KelvoLogger::Error("{0} ClaimAndExitRequestCommand Fail, statusCode: {1}", TypeText(type),
                       reply.Failure().statusCode);
    co_return reply.Failure();
  }
  Shop::RewardList rewards = _rewards->Apply(reply->item, true);
  std::string texts;
  for (const Shop::RewardBaseModel& reward : rewards) texts += (texts.empty() ? "" : ",") + reward.ToString();
  KelvoLogger::Info("{0} ClaimAndExitRequestCommand Rewards:{1}", TypeText(type), texts);
  if (onBeforeReset) onBeforeReset();
  if (IEventLeague* owner = LeagueOfEvent(reply->league_event_id)) {
    BaseLeagueModel& model = owner->Model();
    model.leagueData.FinishEvent();
    owner->ResetCache();
    model.Clear();
    KelvoLogger::Info("{0} -[ClaimAndExitRequestCommand]\n{1}: {2}\n", TypeText(model.GetLeagueType()),
                      model.GetLeagueType() == LeagueType::DefaultLeague ? "LeagueModel" : "LadyBugLeagueModel",
                      model.ToString());
  }
  co_return std::make_shared<Shop::RewardList>(std::move(rewards));
}

Task<Network::WebResult> CheatLeagueFillRequestCommand::Send(LeagueType type) {
  IEventLeague* league = LeagueOfType(type);
  Wire::FillLeagueLeaderBoardCheatRequestT request;
  if (league) request.league_event_id = league->Model().leagueData.leagueId;
  KelvoLogger::Info("{0} CheatLeagueFillRequestCommand Send", TypeText(type));
  const auto reply = co_await PostRaw("/league/cheat-fill-leaderboard", request);
  if (!reply) {
    KelvoLogger::Info("{0} CheatLeagueFillRequestCommand Fail, statusCode: {1}", TypeText(type),
                      reply.Failure().statusCode);
  }
  co_return reply;
}

}  // namespace Kelvo::Lumora::League
