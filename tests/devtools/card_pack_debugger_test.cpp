#include "devtools/card_pack_debugger.h"

#include <gtest/gtest.h>

#include "app/player/i_player_reward_applier.h"
#include "devtools/card_reward_debugger.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "meta/cards/i_card_reward_controller.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Devtools {
namespace {

using MainScene::HeaderState;
using Shop::CardPackType;

// Keeps what it was asked to play, and ends at once.
struct FakeClaims final : Object, MainScene::IRewardClaimController {
  Task<> PlayParticleAnimation(MainScene::RewardAnimationParams params) override {
    played.push_back(std::move(params));
    return Completed();
  }
  std::vector<MainScene::RewardAnimationParams> played;
};

struct FakeCardRewards final : Object, Cards::ICardRewardController {
  Task<> ShowRewardAnimations(Cards::CardPackAnimationData data, HeaderState, HeaderState) override {
    shown.push_back(std::move(data));
    return Completed();
  }
  void TestBookComplete(std::vector<Cards::SetCompleteModel>) override {}
  std::vector<Cards::CardPackAnimationData> shown;
};

struct FakeSetComplete final : Object, Cards::ISetCompleteController {
  Task<> Show(Cards::SetCompleteModel, HeaderState, float) override { return Completed(); }
  void Disable() override {}
};

struct FakeRewardApplier final : Object, Player::IPlayerRewardApplier {
  void ApplyRewardsList(std::span<const Shop::RewardBaseModel>) override {}
};

struct FakePackAnimation final : Object, Cards::ICardPackAnimation {
  Task<> Show(std::shared_ptr<Shop::CardPackRewardModel>, Cards::CardPackAnimationData, HeaderState) override {
    return Completed();
  }
  void Disable() override {}
};

class CardPackDebuggerTest : public Testing::RuntimeTest {
 protected:
  CardPackDebuggerTest() {
    scope.Bind<FakeClaims, MainScene::IRewardClaimController>();
    scope.Bind<FakeCardRewards, Cards::ICardRewardController>();
    scope.Bind<FakeSetComplete, Cards::ISetCompleteController>();
    scope.Bind<FakePackAnimation, Cards::ICardPackAnimation>();
    scope.Bind<FakeRewardApplier, Player::IPlayerRewardApplier>();
    scope.Bind<CardPackDebugger>();
    scope.Bind<CardRewardDebugger>();
    scope.Build();
  }

  CardPackDebugger& Debugger() { return scope.Resolve<CardPackDebugger>(); }
  CardRewardDebugger& Rewards() { return scope.Resolve<CardRewardDebugger>(); }
  FakeClaims& Claims() { return scope.Resolve<FakeClaims>(); }
  FakeCardRewards& CardRewards() { return scope.Resolve<FakeCardRewards>(); }
};

// The screen's points are from its bottom left with y up, as the centred space that the packs are placed in: the
// fly-in and the three packs start above the middle, the corner pack low on the left.
TEST_F(CardPackDebuggerTest, StartsThePacksWhereTheScreenPointsAre) {
  Await(Debugger().DebugShowPackType(3, CardPackType::Big, true, 0.2f));
  ASSERT_EQ(Claims().played.size(), 1u);
  EXPECT_EQ(Claims().played[0].spawnPoint, Vec2(-40, 340));
  EXPECT_EQ(Claims().played[0].reward.cardPack->packType, CardPackType::Big);

  Await(Rewards().DebugMultiplePackOpen());
  Await(Debugger().DebugShowPackTypeFrom(2, CardPackType::Jumbo, {200, 270}, 0.5f));
  ASSERT_EQ(CardRewards().shown.size(), 2u);
  EXPECT_EQ(CardRewards().shown[0].startScreenPos, Vec2(460, 340));
  EXPECT_EQ(CardRewards().shown[0].packs.size(), 3u);
  EXPECT_EQ(CardRewards().shown[1].startScreenPos, Vec2(-340, -690));
}

// Each card of a test pack is one copy under the id that its book and number give it, so that a granted test book's
// pack gives real cards; the pack's type is a real one, and the rarity follows the number.
TEST_F(CardPackDebuggerTest, TestPacksHoldCardsOfTheirBooksUnderTheirIds) {
  for (int round = 0; round < 50; ++round) {
    const auto pack = CardRewardDebugger::GetStampPack(runtime.GetRandom(), 11);
    EXPECT_NE(pack->packType, CardPackType::None);
    EXPECT_EQ(pack->cardAmount, 11);
    ASSERT_EQ(pack->cards.size(), 11u);
    for (const Cards::CardModel& card : pack->cards) {
      ASSERT_GE(card.book, 1);
      ASSERT_LE(card.book, 12);
      ASSERT_GE(card.number, 1);
      ASSERT_LE(card.number, 9);
      EXPECT_EQ(card.id, (card.book - 1) * 9 + card.number);
      EXPECT_EQ(card.amount, 1);
      EXPECT_EQ(card.rarity, CardRewardDebugger::GetRarity(card.number));
    }
  }
  Await(Debugger().DebugRandomShow(4, false, 0));
  ASSERT_EQ(Claims().played.size(), 1u);
  EXPECT_NE(Claims().played[0].reward.cardPack->packType, CardPackType::None);
  EXPECT_EQ(Claims().played[0].duringAnimationHeaderState, HeaderState::Hide);
}

}  // namespace
}  // namespace Kelvo::Lumora::Devtools
