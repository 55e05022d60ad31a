/*
 * Follows rewards from the server's items to what the player owns. The plain tests read items and
 * costs from the wire and draw random rewards within their limits. The fixture then applies reward
 * lists to a player, often restarting to see what was saved, and feeds card packs to a collection
 * whose books pay when they are complete. A stage that notes each presentation with the coins held
 * at that moment shows that payment comes before display.
 */
#include "app/player/i_player_reward_applier.h"
#include "app/shop/model/random_reward_generator.h"
#include "kit/rewards/cost_base_model.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "meta/cards/controller/card_reward_controller.h"
#include "meta/cards/controller/i_card_pack_open_animation_controller.h"
#include "meta/cards/controller/i_set_complete_controller.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/cards/i_card_collection_project_controller.h"
#include "meta/cards/model/card_collection_model.h"
#include "protocol/messages.h"
#include "tests/app/player/player_test.h"
#include "tests/support/ready_card_collection.h"

namespace Kelvo::Lumora::Shop {
namespace {

using namespace std::chrono_literals;
using Reward = RewardBaseModel;

template <class Good>
std::unique_ptr<Wire::ItemT> Item(int amount, Good good = {}) {
  good.amount = amount;
  auto item = std::make_unique<Wire::ItemT>();
  item->data.Set(std::move(good));
  // The cast takes the tag of the data union as the item type, so it relies on the two enums
  // giving each kind the same number.
  item->type = static_cast<Wire::ItemType>(item->data.type);
  return item;
}

Wire::BoosterT Booster(int type) {
  Wire::BoosterT booster;
  // Taking a plain int lets a test send a booster type that the game has no match for, such as 7.
  booster.type = static_cast<Wire::BoosterType>(type);
  return booster;
}

std::optional<CostBaseModel> ItemCost(std::unique_ptr<Wire::ItemT> item) {
  Wire::ItemCostT details;
  // A null item is passed on as it is, which is how a cost without its item is tried below.
  details.item = std::move(item);
  Wire::CostT cost;
  cost.cost_type = Wire::CostType::ITEM;
  cost.cost_data.Set(std::move(details));
  return CostHelper::CreateCostModel(cost);
}

TEST(RewardUnpacking, KeepsThePlaceOfWhatItCannotGrant) {
  std::vector<std::unique_ptr<Wire::ItemT>> items;
  items.push_back(Item<Wire::CoinT>(50));
  items.push_back(Item<Wire::HammerT>(2));
  items.push_back(std::make_unique<Wire::ItemT>());
  items.push_back(Item(3, Booster(7)));
  items.push_back(Item<Wire::AvatarBundleT>(3));

  std::vector<std::string> texts;
  for (const Reward& reward : RewardUnpackHelper::UnpackReward(items)) texts.push_back(reward.ToString());
  // Five items give five rewards, so a reward can still be matched to its item by index. The
  // hammer and the empty item become None with amount 0. The unknown booster keeps its amount of 3
  // but loses its type, and a bundle counts as one avatar whatever its amount.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "{ Type: Coin, Amount: 50 }", "{ Type: None, Amount: 0 }", "{ Type: None, Amount: 0 }",
                       "{ Type: Booster, Amount: 3 }, BoosterType: None, Amount: 3", "{ Type: Avatar, Amount: 1 }"}));
}

TEST(Costs, AreReadByTheirKindOrRefused) {
  EXPECT_EQ(CostHelper::CreateCostModel({})->type, CostType::None);
  // A hammer cannot be granted as a reward, but it can be asked for as a cost.
  EXPECT_EQ(ItemCost(Item<Wire::HammerT>(4))->ToString(), "CostModel = Type Hammer amount 4");
  EXPECT_EQ(ItemCost(Item(2, Booster(1)))->boosterType, BoosterType::Undo);
  // There are two ways to refuse: a card pack gives no cost at all, while an unknown booster, an
  // avatar bundle or a missing item throws.
  EXPECT_FALSE(ItemCost(Item<Wire::CardPackT>(1)));
  EXPECT_THROW(ItemCost(Item(2, Booster(7))), std::out_of_range);
  EXPECT_THROW(ItemCost(Item<Wire::AvatarBundleT>(1)), std::out_of_range);
  EXPECT_THROW(ItemCost(nullptr), std::invalid_argument);
}

TEST(RandomRewards, DrawDifferentKindsWithinTheirRanges) {
  namespace Generator = RandomRewardGenerator;
  // The fixed seed makes the draws repeatable, and fifty rounds spread them over the kinds and
  // amounts.
  Random random(7);
  for (int round = 0; round < 50; ++round) {
    const RewardList three = Generator::GetRandomRewards(random, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_FALSE(RewardsHelper::SameRewards(three[0], three[1]) || RewardsHelper::SameRewards(three[1], three[2]) ||
                 RewardsHelper::SameRewards(three[0], three[2]));
    // There are nine different kinds, so a request for twenty gives nine.
    EXPECT_EQ(Generator::GetRandomRewards(random, 20).size(), 9u);
    // The upper bound is not reached: from 2 and 5 come two, three or four rewards. Equal bounds,
    // as in the next call, give exactly that number.
    const size_t some = Generator::GetRandomRewards(random, 2, 5).size();
    EXPECT_TRUE(some >= 2 && some <= 4) << some;
    EXPECT_EQ(Generator::GetRandomRewards(random, 4, 4).size(), 4u);
    for (const Reward& reward : Generator::GetRewardList(random)) {
      const auto [low, high] = reward.type == PMPurchaseItemType::Coin   ? std::pair(10, 1000)
                               : reward.type == PMPurchaseItemType::Mod  ? std::pair(1, 9)
                               : reward.type == PMPurchaseItemType::Card ? std::pair(0, 0)
                                                                         : std::pair(1, 20);
      EXPECT_TRUE(reward.amount >= low && reward.amount <= high) << reward.ToString();
    }
  }
  // A lower bound above the nine kinds throws, unlike the single count above, which is cut down.
  EXPECT_THROW(Generator::GetRandomRewards(random, 10, 12), std::out_of_range);

  const CardPackRewardModel pack = Generator::GetPack(random, 5, CardPackType::Big);
  EXPECT_EQ(pack.cardAmount, 5);
  // Rarity follows from the card's number, so the two must agree on every card drawn.
  for (const Cards::CardModel& card : pack.cards) EXPECT_EQ(card.rarity, Generator::GetRarity(card.number));
  EXPECT_EQ(Generator::GetRarity(6), Cards::Rarity::Uncommon);
  EXPECT_EQ(Generator::GetRarity(9), Cards::Rarity::Epic);
  // Ten is the first number past the range that has a rarity.
  EXPECT_THROW(Generator::GetRarity(10), std::out_of_range);
}

// Books load at once, and analytics hear nothing.
struct QuietCollection final : Testing::ReadyCardCollection, Cards::ICardCollectionAnalytics {
  void LogEventCollectionOpen(std::string_view) override {}
  void LogEventInfoOpen() override {}
  void LogEventPageOpen(const Cards::CardBookModel&) override {}
  void LogEventTradeCornerOpen() override {}
  void LogEventGiftBoxOpen(int, int64_t, bool, const RewardList&) override {}
  void LogPossibleCardPackWin(const RewardList&, std::string_view) override {}
  void LogSetComplete(const std::vector<Cards::SetCompleteModel>&) override {}
};

// Notes what the main scene is asked to show, with the coins that the player has at that moment.
struct Stage final : Object, Cards::ICardPackOpenAnimationController, Cards::ISetCompleteController {
  Task<> Show(std::shared_ptr<CardPackRewardModel> model, Cards::CardPackAnimationData,
              MainScene::HeaderState state) override {
    shown.push_back(fmt::format("pack of {} in {}", model->cards.size(), EnumName(state)));
    return {};
  }
  Task<> Show(Cards::SetCompleteModel model, MainScene::HeaderState state, float) override {
    // The coins are read when the presentation is asked for, so a book shown before it was paid
    // would give itself away by a smaller number.
    shown.push_back(fmt::format("book {} in {} at {} coins", model.id, EnumName(state), player->Coin()));
    return {};
  }
  void Disable() override {}

  // The player comes from the scope that made the stage, so the coins noted are those of the
  // player under test.
  Inject<Player::PlayerModel> player{this};
  std::vector<std::string> shown;
};

class Rewards : public Player::PlayerTest {
 protected:
  void InstallRoot(Scope& root) override {
    root.Bind<QuietCollection, Cards::ICardCollectionProjectController, Cards::ICardCollectionAnalytics>();
    // One object serves both interfaces, so packs and books land in a single list and their order
    // can be compared.
    root.Bind<Stage, Cards::ICardPackOpenAnimationController, Cards::ISetCompleteController>();
  }
  void Apply(const RewardList& rewards) { Get<Player::IPlayerRewardApplier>().ApplyRewardsList(rewards); }
};

TEST_F(Rewards, AListIsOneUpdateAndAnUnknownBoosterDoesNotEndIt) {
  int updates = 0;
  Me().OnPlayerModelUpdated.Subscribe(probe.Get(), [&] { ++updates; });
  Apply({Reward::Coins(100),
         Reward::Boosters(BoosterType::None, 1),
         Reward::Coins(250),
         Reward::Stars(3),
         {},
         Reward::Boosters(BoosterType::Undo, 2),
         Reward::InfiniteLife(1h),
         Reward::AvatarBundle(2)});
  // The whole list raises one signal, not one for each reward.
  EXPECT_EQ(updates, 1);
  // The totals are read after a restart, so they come from what was saved. The list grants 100 and
  // 250 coins; the remaining 20 of the 370 were there before.
  Restart();
  EXPECT_EQ(std::tuple(Me().Coin(), Me().Star(), Me().PlayerBooster().Amount(BoosterType::Undo)),
            std::tuple(370, 3, 2));
  EXPECT_TRUE(Me().IsInfiniteLifeActive());
}

TEST_F(Rewards, LargeAmountsSaturate) {
  // Lives are taken away first, so that the grant has room to do something.
  Me().Update({.starToAdd = 10, .lifeToAdd = -4});
  Apply({Reward::Lives(200), Reward::Stars(70'000), Reward::Stars(70'000)});
  // Two grants of 70,000 stars would pass what sixteen bits can hold, so the total stops at 65,535
  // instead of wrapping round. The 200 lives stop at 5.
  EXPECT_EQ(std::pair(Me().Life(), Me().Star()), std::pair(5, 65'535));
}

TEST_F(Rewards, NoGrantTakesAHoldingBelowZeroOrPastItsLimit) {
  constexpr int64_t Most = std::numeric_limits<int64_t>::max();
  const int64_t coins = Me().Coin();
  const int undos = Me().PlayerBooster().Amount(BoosterType::Undo);
  // Each grant takes one more than the player holds, so both holdings must stop at zero.
  Apply({Reward::Coins(-coins - 1), Reward::Boosters(BoosterType::Undo, -undos - 1)});
  EXPECT_EQ(std::pair(Me().Coin(), Me().PlayerBooster().Amount(BoosterType::Undo)), std::pair(int64_t{0}, 0));
  // The second coin grant would overflow a 64-bit sum. The booster grant is that large too, but
  // the holding is an int and must stop at the int's own limit.
  Apply({Reward::Coins(Most), Reward::Coins(Most), Reward::Boosters(BoosterType::Undo, Most)});
  EXPECT_EQ(std::pair(Me().Coin(), Me().PlayerBooster().Amount(BoosterType::Undo)),
            std::pair(Most, std::numeric_limits<int>::max()));
  // At the limit even one more coin must leave the total as it is.
  Apply({Reward::Coins(1)});
  EXPECT_EQ(Me().Coin(), Most);
}

TEST_F(Rewards, APackPaysStarsForTheCardsThatTheCollectionLacked) {
  using Cards::Rarity;
  auto& collection = Get<Cards::CardCollectionModel>();
  // The book holds card 1 and lacks card 2, so card 2 completes it.
  collection.SetBookModels({std::make_shared<Cards::CardBookModel>(Cards::CardBookModel{
      .id = 1, .cards = {{.id = 1, .amount = 1}, {.id = 2}}, .totalCardCount = 2, .collectedCardCount = 1})});
  // Card 1 is marked new although the book already holds it, and card 2 is not marked although it
  // is missing. The outcome has to follow the collection and not these marks.
  const Reward pack = Reward::CardPack({.cards = {{.id = 1, .amount = 1, .book = 1, .isNew = true},
                                                  {.id = 2, .amount = 1, .book = 1, .rarity = Rarity::Epic},
                                                  {.id = 2, .amount = 1, .book = 1, .rarity = Rarity::Epic}}});
  Apply({pack});
  EXPECT_EQ(Me().Star(), 4);
  // Both copies of card 2 are kept under one entry with an amount of 2.
  EXPECT_EQ(Me().PlayerCard().Cards().back(), (Player::CardData{2, 2, false}));
  EXPECT_EQ(collection.UnclaimedCompletedBooks().size(), 1u);
  // The wrong mark has been corrected in the caller's pack. Applying a reward writes to the pack
  // it points to, so whatever shows the pack afterwards sees the corrected marks.
  EXPECT_FALSE(pack.cardPack->cards[0].isNew);
}

// A book that a pack completes is owed from the commit that saves the pack's cards, so a kill before the book's
// presentation neither loses its rewards nor pays them twice.
TEST_F(Rewards, ABookThatAPackCompletedIsPaidOnceAcrossAKill) {
  // With 1 collected, card 20 has an amount of 0 and the book is open. With 2 it has one copy and
  // the book is complete.
  const auto shelf = [](int collected) {
    return Cards::CardCollectionModel::Books{std::make_shared<Cards::CardBookModel>(
        Cards::CardBookModel{.id = 3,
                             .cards = {{.id = 19, .amount = 1}, {.id = 20, .amount = collected - 1}},
                             .totalCardCount = 2,
                             .collectedCardCount = collected,
                             .rewards = {Reward::Coins(500), Reward::Stars(2)}})};
  };
  Get<Cards::CardCollectionModel>().SetBookModels(shelf(1));
  Apply({Reward::CardPack({.cards = {{.id = 20, .amount = 1, .book = 3}}})});
  // Taken after the pack was applied and before the book's own 500 coins are paid.
  const int coins = static_cast<int>(Me().Coin());
  Restart();
  // The restart stands for the kill, and the debt for book 3 has come through it.
  ASSERT_EQ(std::vector(Me().PlayerCard().UnpaidBooks().begin(), Me().PlayerCard().UnpaidBooks().end()),
            std::vector{3});

  // The first run pays the debt. The second starts from the saved state with the same complete
  // book and must add nothing, so both expect the same total.
  for (int run = 0; run < 2; ++run) {
    const Ref<Cards::CardRewardController> rewards = Make<Cards::CardRewardController>();
    rewards->Initialize();
    // The controller is ready before the books arrive, as it needs them to know what an owed book
    // pays.
    Get<Cards::CardCollectionModel>().SetBookModels(shelf(2));
    EXPECT_EQ(Me().Coin(), coins + 500) << run;
    EXPECT_TRUE(Me().PlayerCard().UnpaidBooks().empty()) << run;
    Restart();
  }
}

// Both books are paid before the first is presented, and both are presented after the pack, in the order completed.
TEST_F(Rewards, APackThatCompletesTwoBooksOpensFirstAndPaysBothBeforeEitherIsPresented) {
  const auto book = [](int id, int coins) {
    // Nine card ids go to each book, so book 2 starts at 10 and book 4 at 28. Cards 11 and 29 in
    // the pack are thus the second, missing cards.
    const int first = (id - 1) * 9 + 1;
    return std::make_shared<Cards::CardBookModel>(
        Cards::CardBookModel{.id = id,
                             .cards = {{.id = first, .amount = 1}, {.id = first + 1}},
                             .totalCardCount = 2,
                             .collectedCardCount = 1,
                             .rewards = {Reward::Coins(coins)}});
  };
  Get<Cards::CardCollectionModel>().SetBookModels({book(2, 200), book(4, 500)});
  // The card of book 4 comes first, so the order completed differs from the order of the ids and
  // the two cannot be confused.
  const Reward pack =
      Reward::CardPack({.cards = {{.id = 29, .amount = 1, .book = 4}, {.id = 11, .amount = 1, .book = 2}}});
  Apply({pack});
  const int coins = static_cast<int>(Me().Coin());

  const Ref<Cards::CardRewardController> rewards = Make<Cards::CardRewardController>();
  rewards->Initialize();
  Await(rewards->ShowRewardAnimations({.packs = {pack.cardPack}}, MainScene::HeaderState::Show,
                                      MainScene::HeaderState::Hide));
  // Both books together pay 200 + 500. The stage must see this full sum at the first book as well
  // as at the second.
  const int paid = coins + 700;
  // The first header state goes to the pack and the second to the books.
  EXPECT_EQ(Get<Stage>().shown,
            (std::vector<std::string>{"pack of 2 in Show", fmt::format("book 4 in Hide at {} coins", paid),
                                      fmt::format("book 2 in Hide at {} coins", paid)}));
  EXPECT_TRUE(Me().PlayerCard().UnpaidBooks().empty());
  EXPECT_TRUE(Get<Cards::CardCollectionModel>().UnclaimedCompletedBooks().empty());
}

// A testers' book of the same id as one that a pack has just completed pays its own coins, and the real book is still
// paid its rewards.
TEST_F(Rewards, ATestBookLeavesARealBookOfItsIdOwedAndPaid) {
  Get<Cards::CardCollectionModel>().SetBookModels({std::make_shared<Cards::CardBookModel>(
      Cards::CardBookModel{.id = 3,
                           .cards = {{.id = 19, .amount = 1}, {.id = 20}},
                           .totalCardCount = 2,
                           .collectedCardCount = 1,
                           .rewards = {Reward::Coins(500), Reward::Stars(2)}})});
  const Reward pack = Reward::CardPack({.cards = {{.id = 20, .amount = 1, .book = 3}}});
  Apply({pack});
  // The totals are taken after the pack, so the differences below come from the two books alone.
  const int64_t coins = Me().Coin();
  const int stars = Me().Star();

  const Ref<Cards::CardRewardController> rewards = Make<Cards::CardRewardController>();
  rewards->Initialize();
  // This book has the id of the one still owed. If payment were settled by id alone, it could
  // clear the debt for book 3.
  rewards->TestBookComplete({{.id = 3, .lastCardCount = 4, .totalCardCount = 9, .rewards = {Reward::Coins(100000)}}});
  Await(rewards->ShowRewardAnimations({.packs = {pack.cardPack}}, MainScene::HeaderState::Show,
                                      MainScene::HeaderState::Hide));
  // The test book adds 100,000 and the owed book 500. The two stars come from the owed book, as
  // the test book has none.
  EXPECT_EQ(Me().Coin(), coins + 100500);
  EXPECT_EQ(Me().Star(), stars + 2);
  EXPECT_TRUE(Me().PlayerCard().UnpaidBooks().empty());
  // The pack and both books of id 3 are each presented.
  EXPECT_EQ(Get<Stage>().shown.size(), 3u);
}

}  // namespace
}  // namespace Kelvo::Lumora::Shop
