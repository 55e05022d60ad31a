/*
 * Sends the sync, leaderboard and claim calls and feeds their replies back into the league models.
 * A request is filled from the league of the given type, but its reply is matched by the event id
 * it carries, since the model may hold another league by then. A claim also keeps two stored notes
 * per type, one for the claim still open and one for the league last paid; the order in which they
 * are read and written lets it be repeated without paying twice.
 */
#include "meta/league/network/league_commands.h"

#include "engine/runtime/scope.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/rewards/i_reward_response_helper.h"
#include "meta/league/i_event_league.h"
#include "meta/league/model/base_league_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::League {
namespace {

std::string_view TypeText(LeagueType type) {
  // Any type but DefaultLeague gets the second text. It is part of the stored claim keys, so a new
  // spelling would lose track of saved claims.
  return type == LeagueType::DefaultLeague ? "DefaultLeague" : "LadyBugLeague";
}

// The league of the claim under way, and the league whose rewards were paid last, of each league type.
std::string PendingClaimKey(LeagueType type) { return fmt::format("LeagueClaimPending{0}", TypeText(type)); }
// The tiered league's key is LeagueClaimPaidDefaultLeague, and its value is the event id in
// decimal.
std::string PaidClaimKey(LeagueType type) { return fmt::format("LeagueClaimPaid{0}", TypeText(type)); }

}  // namespace

IEventLeague* LeagueWebCommand::LeagueOfType(LeagueType type) {
  for (const Ref<IEventLeague>& league : GetScope().ResolveAll<IEventLeague>()) {
    // The pointer does not own the league. The calls below use it only before their co_await and
    // look the league up again for the reply.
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
  // Stays at its defaults when no league serves the type, and is sent all the same.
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
      // The stored score and multiplier are read after the wait, so a win saved while the call was
      // out still counts.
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
  // A board for a league that no model holds is dropped, yet the call still reports success.
  if (IEventLeague* owner = LeagueOfEvent(reply->league_event_id)) owner->Model().SetLeaderboardData(*reply);
  KelvoLogger::Info("[League] LeagueLeaderBoardRequestCommand Success, list size: {0}", reply->ranking.size());
  co_return reply;
}

Task<Network::WebReply<Shop::RewardList>> ClaimAndExitRequestCommand::Send(LeagueType type,
                                                                           std::function<void()> onBeforeReset) {
  IEventLeague* league = LeagueOfType(type);
  return Claim(type, league ? league->Model().leagueData.leagueId : 0, std::move(onBeforeReset));
}

int64_t ClaimAndExitRequestCommand::PendingClaim(LeagueType type) const {
  // strtoll gives 0 when it can read no number, and 0 means that no claim is open.
  return std::strtoll(_persistence->GetString(PendingClaimKey(type), "").c_str(), nullptr, 10);
}

Task<Network::WebReply<Shop::RewardList>> ClaimAndExitRequestCommand::ResendPending(LeagueType type) {
  KelvoLogger::Info("{0} ClaimAndExitRequestCommand resends the claim of {1}", TypeText(type), PendingClaim(type));
  return Claim(type, PendingClaim(type), {});
}

Task<Network::WebReply<Shop::RewardList>> ClaimAndExitRequestCommand::Claim(LeagueType type, int64_t eventId,
                                                                            std::function<void()> onBeforeReset) {
  Wire::LeagueClaimAndExitRequestT request;
  request.league_event_id = eventId;
  const std::string league = std::to_string(eventId);
  _persistence->SetString(PendingClaimKey(type), league, true);
  _persistence->Persist();
  KelvoLogger::Info("[League] ClaimAndExitRequestCommand Send type {0}", TypeText(type));
  const auto reply = co_await Post<Wire::LeagueClaimExitResponseT>("/league/claim-exit", request);
  if (!reply) {
    KelvoLogger::Error("{0} ClaimAndExitRequestCommand Fail, statusCode: {1}", TypeText(type),
                       reply.Failure().statusCode);
    // A refusal is final: the server knows no such result to pay. Anything else may be asked again.
    if (reply.Failure().statusCode >= 400 && reply.Failure().statusCode < 500) {
      // A 404 gets here; a 500 falls outside the range and keeps the note, so ResendPending can
      // try again.
      _persistence->SetString(PendingClaimKey(type), "", true);
      _persistence->Persist();
    }
    co_return reply.Failure();
  }
  // The player's save commits the paid league along with its rewards, so that an answer to a repeated claim pays
  // nothing twice.
  const bool paidBefore = _persistence->GetString(PaidClaimKey(type), "") == league;
  // paidBefore has to be read above this line, or the id would match itself and no reward would be
  // paid.
  _persistence->SetString(PaidClaimKey(type), league, true);
  _persistence->SetString(PendingClaimKey(type), "", true);
  Shop::RewardList rewards = paidBefore ? Shop::RewardList() : _rewards->Apply(reply->item, true);
  // Saves the paid note, the closed claim and the rewards in one go; a save between them could
  // keep one without the others.
  _persistence->Persist();
  std::string texts;
  for (const Shop::RewardBaseModel& reward : rewards) texts += (texts.empty() ? "" : ",") + reward.ToString();
  KelvoLogger::Info("{0} ClaimAndExitRequestCommand Rewards:{1}", TypeText(type), texts);
  if (onBeforeReset) onBeforeReset();
  // A resent claim for league 41 finds no owner when the model has moved on to 42, so the newer
  // league keeps its state.
  if (IEventLeague* owner = LeagueOfEvent(reply->league_event_id)) {
    BaseLeagueModel& model = owner->Model();
    model.leagueData.FinishEvent();
    owner->ResetCache();
    model.Clear();
    KelvoLogger::Info("{0} -[ClaimAndExitRequestCommand]\n{1}: {2}\n", TypeText(model.GetLeagueType()),
                      model.GetLeagueType() == LeagueType::DefaultLeague ? "LeagueModel" : "LadyBugLeagueModel",
                      model.ToString());
  }
  // An empty list is still a success, as for a claim paid before.
  co_return std::make_shared<Shop::RewardList>(std::move(rewards));
}

}  // namespace Kelvo::Lumora::League
