/*
 * Checks that a knights challenge's rewards and its entrance cost each change the player's coins
 * at most once, though answers get lost and devices share an account. The claim test drives the
 * command through prepared server replies and reads the repeat flag it sent; the entrance test
 * calls the event receiver's static functions directly. Both compare coins with the balance read
 * at the start, and move to a new challenge id to begin afresh.
 */
#include "meta/knights/network/knights_challenge_commands.h"

#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/network/knights_challenge_event_receiver.h"
#include "protocol/messages.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Knights {
namespace {

class KnightsChallengeCommandsTest : public Network::CommandTest {
 protected:
  KnightsChallengeCommandsTest() {
    scope.Bind<KnightsChallengeModel>();
    scope.Bind<KnightsChallengeGameModel>();
    scope.Bind<KnightsChallengeClaimCommand>();
    scope.Build();
    Get<KnightsChallengeModel>().challengeId = "9-1-1";
  }

  bool Claim(int64_t coins) {
    Wire::KnightsChallengeClaimRewardResponseT reply;
    // With 0 coins the rewards stay empty, yet the claim still counts as answered.
    if (coins > 0) AddCoins(reply.rewards, coins);
    Reply("/knights-challenge/claim", std::move(reply));
    return static_cast<bool>(Answer(Get<KnightsChallengeClaimCommand>().Send()));
  }

  bool Repeated() { return Sent<Wire::KnightsChallengeClaimRequestT>("/knights-challenge/claim").repeat; }
};

TEST_F(KnightsChallengeCommandsTest, OnlyAClaimWhoseAnswerWasLostAsksForItAgainAndAChallengePaysOnce) {
  const int64_t coins = Me().Coin();
  Reply("/knights-challenge/claim", Error(Wire::ErrorType::NONE), 503);
  EXPECT_FALSE(Answer(Get<KnightsChallengeClaimCommand>().Send()));
  EXPECT_FALSE(Repeated()) << "the first claim of the challenge";

  // The server answers no rewards to a device whose claim it never received, when another device claimed it.
  EXPECT_TRUE(Claim(0));
  EXPECT_TRUE(Repeated());
  EXPECT_TRUE(Get<KnightsChallengeClaimCommand>().Rewards().empty());
  EXPECT_EQ(Me().Coin(), coins);

  // The server offers 200 here, but the empty answer above already settled 9-1-1, so the balance
  // stays.
  EXPECT_TRUE(Claim(200));
  EXPECT_FALSE(Repeated()) << "the mark went with the answer";
  EXPECT_EQ(Me().Coin(), coins) << "a challenge answered before pays nothing more";

  Get<KnightsChallengeModel>().challengeId = "9-1-2";
  EXPECT_TRUE(Claim(200));
  EXPECT_FALSE(Repeated());
  EXPECT_EQ(Me().Coin(), coins + 200);
}

TEST_F(KnightsChallengeCommandsTest, AChallengeIsChargedHereOnlyWhenThisDevicesSearchBeganIt) {
  KnightsChallengeModel& model = Get<KnightsChallengeModel>();
  model.eventId = 9;
  model.entranceCost = Shop::CostBaseModel{.type = Shop::CostType::Coin, .amount = 100};
  auto& persistence = Get<KelvoLib::IDataPersistenceWithDeletionList>();
  const int64_t coins = Me().Coin();
  // A paid search whose answer never came: the server may or may not have begun it.
  KnightsChallengeEventReceiver::SendingSearch(model, persistence);
  model.openedHere = false;
  // The result tells whether the cost was taken: false here with the balance untouched, true below
  // with 100 coins gone.
  EXPECT_FALSE(KnightsChallengeEventReceiver::TakeEntrance(model, Me(), persistence))
      << "another device of the account began the challenge, and paid for it";
  EXPECT_EQ(Me().Coin(), coins);

  model.challengeId = "9-1-2";
  KnightsChallengeEventReceiver::SendingSearch(model, persistence);
  model.openedHere = true;
  EXPECT_TRUE(KnightsChallengeEventReceiver::TakeEntrance(model, Me(), persistence));
  EXPECT_EQ(Me().Coin(), coins - 100);
  // The model still says openedHere and its id is the same, so the refusal comes from the entrance
  // having been taken already: the balance ends 100 below the start, not 200.
  EXPECT_FALSE(KnightsChallengeEventReceiver::TakeEntrance(model, Me(), persistence)) << "once a challenge";
  EXPECT_EQ(Me().Coin(), coins - 100);
}

}  // namespace
}  // namespace Kelvo::Lumora::Knights
