/*
 * Feeds the hub's events and user states into the challenge's models and settles the entrance fee
 * against marks kept in the player's save. The event has to be applied before the user's state,
 * because charging reads its cost and id from the model. `SendingSearch`, `PaySearch` and
 * `TakeEntrance` share those marks, which tell whether a challenge still owes its fee. After a
 * list, `IsEventGone` notes whether the event was in it, and `FinishEvent` relies on that note to
 * decide how much to clear.
 */
#include "meta/knights/network/knights_challenge_event_receiver.h"

#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/network/knights_challenge_commands.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Knights {

KnightsChallengeEventReceiver::KnightsChallengeEventReceiver()
    : LiveEventReceiver(Wire::EventType::KNIGHTS_CHALLENGE, Wire::UserEventStateData::KnightsChallengeUserEventState) {}

void KnightsChallengeEventReceiver::ApplyEvent(const Wire::EventT& event) {
  const Wire::KnightsChallengeEventConfigT* found = event.config.AsKnightsChallengeEventConfig();
  // An event without this kind of config is applied with a default one instead of being skipped.
  const Wire::KnightsChallengeEventConfigT config = found ? *found : Wire::KnightsChallengeEventConfigT();
  try {
    _model->ApplyData(event, config);
  } catch (const std::exception& error) {
    // An entrance that this version cannot charge leaves the event out rather than the whole list.
    KelvoLogger::Error("[KnightsChallenge] The event {0} is left out: {1}", event.event_id, error.what());
    // `ApplyData` threw before it changed anything, so the model still holds the previous event;
    // returning here keeps the level's points from being replaced by those of the event left out.
    return;
  }
  _gameModel->ApplyData(config.points);
  _model->UpdateProfile(*_player);
}

void KnightsChallengeEventReceiver::ApplyUserState(const Wire::UserEventStateDataUnion& state) {
  const Wire::KnightsChallengeUserEventStateT* challenge = state.AsKnightsChallengeUserEventState();
  if (!challenge) return;
  // Comes first, since both the entrance and the claim checks below read the new challenge's id
  // and states from the model.
  _model->Update(*challenge);
  if (_model->userState == KnightsChallengeUserState::InChallenge && TakeEntrance(*_model, *_player, *_persistence)) {
    // Spending is reported just when coins were taken in this call. The cost needs no check of its
    // own, because `TakeEntrance` returns true for charged events alone.
    _currency->SpendVirtualCurrency(Analytics::SpendLocation::KnightsChallenge,
                                    static_cast<int>(_model->entranceCost->amount));
  }
  if (!_model->HasResult()) return;
  const std::string sent = _persistence->GetString(KnightsChallengeClaimCommand::SentClaimKey);
  // Take a state that says "c7" is claimed. If the last claim sent was for "c6", "c7" is marked as
  // claimed and reset below. If it was for "c7", the answer was lost: the mark goes to
  // `LostAnswerKey` and the result stays, so that the claim can be repeated. That mark is written
  // once, which spares a save on each later state.
  if (challenge->claimed && sent != _model->challengeId) {
    _persistence->SetString(KnightsChallengeClaimCommand::ClaimedChallengeKey, _model->challengeId, true);
    _persistence->Persist();
  } else if (challenge->claimed && !sent.empty() &&
             _persistence->GetString(KnightsChallengeClaimCommand::LostAnswerKey) != sent) {
    _persistence->SetString(KnightsChallengeClaimCommand::LostAnswerKey, sent, true);
    _persistence->Persist();
  }
  if (_persistence->GetString(KnightsChallengeClaimCommand::ClaimedChallengeKey) == _model->challengeId) {
    _model->Reset();
  }
}

namespace {

// A missing cost, the type `None` and an amount of 0 all mean free entry, for which the three
// payment methods leave the coins and the marks untouched.
bool IsCharged(const KnightsChallengeModel& model) {
  const std::optional<Shop::CostBaseModel>& cost = model.entranceCost;
  return cost && cost->type != Shop::CostType::None && cost->amount > 0;
}

}  // namespace

void KnightsChallengeEventReceiver::SendingSearch(const KnightsChallengeModel& model,
                                                  KelvoLib::IDataPersistenceWithDeletionList& persistence) {
  if (!IsCharged(model)) return;
  // One search is remembered at a time: a search in another event replaces this mark.
  persistence.SetString(SentSearchKey, std::to_string(model.eventId), true);
  persistence.Persist();
}

void KnightsChallengeEventReceiver::PaySearch(const KnightsChallengeModel& model, Player::PlayerModel& player,
                                              KelvoLib::IDataPersistenceWithDeletionList& persistence) {
  if (!IsCharged(model)) return;
  // The mark and the coins go into the same save. If the fee were saved without its mark,
  // `TakeEntrance` could take it a second time.
  persistence.SetString(PaidSearchKey, std::to_string(model.eventId), true);
  player.Update({.coinToAdd = -model.entranceCost->amount});
  persistence.Persist();
}

bool KnightsChallengeEventReceiver::TakeEntrance(const KnightsChallengeModel& model, Player::PlayerModel& player,
                                                 KelvoLib::IDataPersistenceWithDeletionList& persistence) {
  if (!IsCharged(model) || model.challengeId.empty()) return false;
  if (persistence.GetString(PaidChallengeKey) == model.challengeId) return false;
  // Marked even when nothing turns out to be owed, so the question is settled once per challenge
  // and later states return above.
  persistence.SetString(PaidChallengeKey, model.challengeId, true);
  // The server opens the challenge as it begins the search, and refuses another search in the event until this one
  // is claimed: so a search paid in this event paid for this challenge.
  // One that this game sent no search for, or whose search never reached the server, was begun, and paid, on another
  // device of the account.
  const std::string event = std::to_string(model.eventId);
  const bool isPaidBySearch = persistence.GetString(PaidSearchKey) == event;
  // Say event 12 costs 100 coins. With `PaidSearchKey` at "12" nothing is taken. Without it, 100
  // are taken if `SentSearchKey` is "12" and the challenge was opened here; if either is missing,
  // nothing is.
  const bool isOwed = !isPaidBySearch && model.openedHere && persistence.GetString(SentSearchKey) == event;
  // Used up here, or the next challenge in the same event would pass as already paid.
  if (isPaidBySearch) persistence.SetString(PaidSearchKey, "", true);
  persistence.SetString(SentSearchKey, "", true);
  if (isOwed) player.Update({.coinToAdd = -model.entranceCost->amount});
  persistence.Persist();
  return isOwed;
}

std::int64_t KnightsChallengeEventReceiver::EventId() const { return _model->eventId; }

bool KnightsChallengeEventReceiver::IsEventGone(const LiveEvents::EventFetchData& lists) const {
  // Stored although the method is const, because `FinishEvent` reads it; this method therefore has
  // to run first for each list.
  _isListed = lists.Contains(EventId());
  return !_isListed || !_model->IsEventActiveForUser();
}

void KnightsChallengeEventReceiver::FinishEvent() {
  // An unclaimed result keeps the user state at `EndChallenge`, which counts as active for the
  // user, so this reset does not reach it.
  if (!_model->IsEventActiveForUser()) _model->Reset();
  if (_isListed || _model->HasResult()) return;
  // Reached when the event has left the list and no result waits, so a challenge still in progress
  // is dropped as well.
  _model->Reset();
  _model->eventId = 0;
  _model->eventEndDate = MinDateTime;
  // Has to follow the cleared end date, which is what turns the event inactive.
  _model->UpdateEventState();
}

}  // namespace Kelvo::Lumora::Knights
