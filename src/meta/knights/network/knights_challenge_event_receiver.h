#pragma once

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "meta/live_events/i_live_event_receiver.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Analytics {
class FirebaseRecommendedAnalytics;
}

namespace Kelvo::Lumora::Knights {

class KnightsChallengeModel;
class KnightsChallengeGameModel;

// Hands the hub's knights challenge to the models: the listed event with its rules, and the player's challenge in it.
// A result whose claim the game has already paid is over, whatever the state still says; so is one that the server
// says is claimed though this game sent no claim for it (another device of the account did). A challenge that is over
// for the player ends after every list, whatever the list holds; an event that has left the list ends with it, unless
// the player's result still waits for its claim. A challenge in progress that the game has not paid its entrance for,
// because it died before the server's answer that the search began, is paid then; one that this game began no
// search for was paid where it was begun.
class KnightsChallengeEventReceiver final : public Object, public LiveEvents::LiveEventReceiver {
 public:
  // The challenge whose entrance was last paid, saved with the coins.
  static constexpr std::string_view PaidChallengeKey = "KnightsChallengePaidChallenge";
  // The event whose search was paid before the challenge that it opened was known, saved with the coins.
  static constexpr std::string_view PaidSearchKey = "KnightsChallengePaidSearch";
  // The event that this game last sent a paid search in, saved before the search goes.
  static constexpr std::string_view SentSearchKey = "KnightsChallengeSentSearch";

  // Notes a paid search about to be sent, so that the challenge it opens is paid even if the game dies before it
  // hears that the search began.
  static void SendingSearch(const KnightsChallengeModel& model,
                            KelvoLib::IDataPersistenceWithDeletionList& persistence);

  // Takes the entrance fee for a search that the server has begun: each such search pays, a failed one too. The
  // challenge that the server opened for it is then paid.
  static void PaySearch(const KnightsChallengeModel& model, Player::PlayerModel& player,
                        KelvoLib::IDataPersistenceWithDeletionList& persistence);
  // Takes the entrance fee of the model's challenge once for each challenge, unless a search paid it or this game
  // sent no search for it. True when it took it now.
  static bool TakeEntrance(const KnightsChallengeModel& model, Player::PlayerModel& player,
                           KelvoLib::IDataPersistenceWithDeletionList& persistence);

  KnightsChallengeEventReceiver();
  void ApplyEvent(const Wire::EventT& event) override;
  void ApplyUserState(const Wire::UserEventStateDataUnion& state) override;
  std::int64_t EventId() const override;
  bool IsEventGone(const LiveEvents::EventFetchData& lists) const override;
  void FinishEvent() override;

 private:
  Inject<KnightsChallengeModel> _model{this};
  Inject<KnightsChallengeGameModel> _gameModel{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
  // Whether the last list held the event; set where the hub asks whether it is gone.
  mutable bool _isListed = false;
};

}  // namespace Kelvo::Lumora::Knights
