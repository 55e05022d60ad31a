/*
 * Shows the shop view without its controller and checks the cells it builds, the taps it reports,
 * its wait for pictures and its tooltips. Open gives a catalogue to Init and then shows it; a
 * second call reuses the same view, so anything left from the first would be counted. The last
 * test needs no view: it asks the in-game purchase controller for a pack of a type that does not
 * exist.
 */
#include <set>

#include "app/services/analytics/firebase_controller.h"
#include "app/shop/controller/in_game_purchase_controller.h"
#include "app/shop/view/shop_view.h"
#include "engine/assets/texture.h"
#include "engine/graphics/image.h"
#include "engine/graphics/picture_gate.h"
#include "tests/app/services/services_test.h"
#include "tests/meta/main_scene/fake_device.h"

namespace Kelvo::Lumora::Shop {
namespace {

using Reward = RewardBaseModel;

// Fills in only the id and one entry per reward; the price and currency keep their defaults.
std::shared_ptr<PMPurchaseItem> Product(std::string id, const RewardList& rewards) {
  auto item = std::make_shared<PMPurchaseItem>();
  item->product.productId = std::move(id);
  for (const Reward& reward : rewards) item->rewards.push_back({reward});
  return item;
}

// The card amount is what a reply would state, which the tooltip test sets apart from what the
// player reads.
PMCardPackPurchaseItem Pack(CardPackType type, int64_t cardAmount = 2) {
  CardPackRewardModel pack;
  pack.packType = type;
  pack.cardAmount = cardAmount;
  return {100, Reward::CardPack(pack)};
}

class ShopViewTest : public Testing::SceneTest {
 protected:
  ShopViewTest() {
    game->Bind<MainScene::FakeDevice, Ui::IMainAudioController>();
    game->Build();
    view = Show<ShopView>("Shop");
  }

  void Open(const PMPurchaseModel::Offerings& offerings, const std::string& journeyKey = "",
            const std::optional<RemoveAdOfferShopCellData>& removeAdOffer = {}) {
    // Init must come first, as it brings the offers that Show then presents. The extra run
    // afterwards lets the view settle before a test counts or taps.
    view->Init(offerings, journeyKey, removeAdOffer, /*sellsCardPacks=*/true);
    Await(view->Show(ShopSection::Pack), 2);
    host.RunFor(1);
  }
  template <class T>
  size_t Count() {
    return view->GetNode().FindAll<T>().size();
  }

  Ref<ShopView> view;
};

TEST_F(ShopViewTest, NothingOfALongerEarlierCatalogueStays) {
  const Reward coins = Reward::Coins(10), undo = Reward::Boosters(BoosterType::Undo, 1);
  PMPurchaseModel::Offerings offerings;
  offerings.coinItems = {Product("a", {coins}), Product("b", {coins})};
  offerings.bundleItems = {Product("c", {coins, Reward::Lives(1), undo, undo}), Product("d", {coins})};
  offerings.cardPackItems = {Pack(CardPackType::Classic), Pack(CardPackType::Big)};
  Open(offerings, "ShopSeasonPass");
  // Two coin packs, two bundles, two card packs and the journey's cell make seven.
  EXPECT_EQ(Count<ShopCell>(), 7u);

  offerings.coinItems.pop_back();
  offerings.bundleItems = {Product("e", {coins})};
  offerings.cardPackItems.clear();
  Open(offerings);
  // One coin pack and one bundle remain; the card packs were cleared, and without a journey key
  // its cell goes too. The single reward view below shows that nothing is left of the four rewards
  // in bundle "c".
  EXPECT_EQ(Count<ShopCell>(), 2u);
  EXPECT_EQ(Count<GenericRewardView>(), 1u);
}

TEST_F(ShopViewTest, TheOffersOfOtherFeaturesGetOneCellEach) {
  std::vector<std::string> taps;
  view->JourneyCellClicked.Subscribe(view.Get(), [&] { taps.emplace_back("journey"); });
  view->RemoveAdOfferClicked.Subscribe(view.Get(), [&](const std::string& id) { taps.push_back(id); });
  // Shows the view twice with different offers. The two cells counted below are one journey and
  // one offer, and the tap must report the newer id, once.
  for (const char* id : {"ad_remove_old", "ad_remove_new"}) {
    Open({}, "ShopSeasonPass", RemoveAdOfferShopCellData{Product(id, {Reward::Coins(10)})});
  }
  EXPECT_EQ(Count<ShopCell>(), 2u);
  Tap("RemoveAdOffer/Buy");
  host.RunFor(1);
  Tap("Journey/Buy");
  host.RunFor(1);
  EXPECT_EQ(taps, (std::vector<std::string>{"ad_remove_new", "journey"}));
}

// The spinner turns while the list fades in, so a window uploads its picture before the shop shows.
TEST_F(ShopViewTest, WaitsForItsSpinnersPictureToo) {
  // Pointers kept only to tell whether a texture was asked about.
  std::set<const Texture*> asked;
  bool isUploaded = false;
  scope.Resolve<PictureGate>().Install([&](const std::shared_ptr<Texture>& texture) {
    asked.insert(texture.get());
    return isUploaded;
  });
  view->Init({}, "", {}, /*sellsCardPacks=*/true);
  // Not awaited, because it cannot finish while the gate answers that nothing is uploaded.
  const Task<> shown = view->Show(ShopSection::Pack);
  host.RunFor(0.5f);
  EXPECT_FALSE(host.FindVisible("Shop/Screen")) << "shown before its pictures were ready";
  const Node* spinner = view->GetNode().Find("Screen/Spinner/Circle");
  ASSERT_TRUE(spinner);
  EXPECT_TRUE(asked.contains(spinner->Get<Image>().GetSprite().texture.get()));

  isUploaded = true;
  host.RunFor(0.5f);
  EXPECT_TRUE(host.FindVisible("Shop/Screen"));
  // The gate's callback refers to this test's local variables, so it has to go before they do.
  scope.Resolve<PictureGate>().Uninstall();
}

TEST_F(ShopViewTest, APacksTooltipCountsItsCardsUntilTheNextTap) {
  const struct {
    CardPackType type;
    const char* header;
  } cases[] = {
      {CardPackType::Classic, "Get 2 Cards"},
      {CardPackType::Big, "Get 4 Cards"},
      {CardPackType::Jumbo, "Get 8 Cards"},
  };
  for (const auto& test : cases) {
    PMPurchaseModel::Offerings offerings;
    // Each size of pack tells its own count, whatever a reply states.
    offerings.cardPackItems = {Pack(test.type, 6)};
    Open(offerings);
    Tap("CardPacks/Info");
    host.RunFor(1);
    const Node* header = host.FindVisible("Tooltip/Header");
    ASSERT_TRUE(header) << test.header;
    EXPECT_EQ(header->Get<Text>().GetText(), test.header);
    // A tap away from the tooltip, which must close it before the next pack is tried.
    host.Tap({0, -800});
    host.RunFor(1);
    EXPECT_FALSE(host.FindVisible("Tooltip/Header")) << test.header;
  }
}

using CoinPurchases = Services::ServicesTest;

TEST_F(CoinPurchases, AnUnknownPackTypeCostsNothing) {
  root->Bind<Services::FirebaseController, Services::IFirebaseController>();
  root->Bind<Analytics::FirebaseRecommendedAnalytics>();
  root->Bind<InGamePurchaseController>();
  Start();
  Me().Update({.coinToAdd = 100});
  const int64_t coins = Me().Coin();
  // The price is the player's whole balance, so it can be paid and the refusal must come from the
  // type. The value 9 is cast because it has no name in the enum.
  EXPECT_FALSE(Get<InGamePurchaseController>().PurchaseCardPack(coins, static_cast<CardPackType>(9)));
  EXPECT_EQ(Me().Coin(), coins);
}

}  // namespace
}  // namespace Kelvo::Lumora::Shop
