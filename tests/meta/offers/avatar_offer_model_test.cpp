/*
 * Checks when an avatar offer counts as active and when its popup counts as already shown. The
 * model tests pass a built offer to Configure, then change purchases, the catalogue flag or the
 * clock and read the state back. The show rule test stores one show time under the controller's
 * key and asks about moments around it.
 */
#include "meta/offers/model/avatar_offer_model.h"

#include "app/shop/model/pm_purchase_model.h"
#include "engine/storage/settings.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "foundation/util/join_texts.h"
#include "kit/time/time_model.h"
#include "meta/offers/controller/avatar_offer_controller.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Offers {
namespace {

using namespace std::chrono_literals;

class AvatarOfferModelTest : public Testing::RuntimeTest {
 protected:
  AvatarOfferModelTest() {
    scope.Bind<Player::TimeModel>();
    scope.Bind<AvatarOfferModel>();
    scope.Build();
    // IsOfferActive is false without this flag even for a running offer, so it is set before each
    // test body.
    Model().hasOffer = true;
  }

  // The store product grants `granted`; `forSale` are the bundles still sold on their own, and their coin prices.
  std::shared_ptr<AvatarOfferPurchaseModel> Offer(std::vector<int> granted,
                                                  std::vector<std::pair<int, int64_t>> forSale, TimeSpan left = 48h) {
    auto offer = std::make_shared<AvatarOfferPurchaseModel>();
    offer->expireDate = Time().Now() + left;
    auto item = std::make_shared<Shop::PMPurchaseItem>();
    item->discountRate = 50;
    for (const int id : granted) item->rewards.push_back({.rawReward = Shop::RewardBaseModel::AvatarBundle(id)});
    offer->items.push_back(std::move(item));
    for (const auto& [id, coins] : forSale) {
      offer->purchasableBundles.push_back({.cost = {.type = Shop::CostType::Coin, .amount = coins}, .bundleId = id});
    }
    return offer;
  }

  AvatarOfferModel& Model() { return scope.Resolve<AvatarOfferModel>(); }
  Player::TimeModel& Time() { return scope.Resolve<Player::TimeModel>(); }
  std::string Bundles() { return JoinTexts(Model().Bundles(), ","); }
};

TEST_F(AvatarOfferModelTest, EachBundleOfTheProductIsForSaleAtTheFirstPriceListedOrHad) {
  EXPECT_FALSE(Model().IsOfferActive()) << "before any offer";
  EXPECT_EQ(Model().Discount(), 0);
  EXPECT_EQ(Model().FullPrice(), "");

  // Bundle 3 is listed twice, bundle 9 is not granted, bundle 4 is owned already.
  Model().Configure(Offer({2, 3, 4}, {{3, 500}, {2, 400}, {3, 900}, {9, 100}}));
  // The order is that of the granted rewards, not of the price list. Bundle 3 keeps 500 and
  // ignores the later 900, bundle 9 is dropped, and bundle 4, having no price, stays listed at 0
  // but cannot be bought.
  EXPECT_EQ(
      Bundles(),
      "BundleId: 2, Price: 400 CanBuy: True,BundleId: 3, Price: 500 CanBuy: True,BundleId: 4, Price: 0 CanBuy: False");
  EXPECT_EQ(Model().Discount(), 50);
  EXPECT_TRUE(Model().IsOfferActiveAndValid());

  // This leaves only bundle 4, which has no price, so the offer goes inactive with its 48 hours
  // still to run.
  Model().MarkBought(2);
  Model().MarkBought(3);
  EXPECT_FALSE(Model().HasAnyPurchasableItemLeft());
  EXPECT_FALSE(Model().IsOfferActive()) << "nothing left to buy on its own";

  // An offer without items is rejected with an exception, not taken as an inactive one.
  EXPECT_THROW(Model().Configure(std::make_shared<AvatarOfferPurchaseModel>()), std::invalid_argument);
}

TEST_F(AvatarOfferModelTest, TheOfferIsActiveUntilItsEndAndWhileTheCatalogueHasIt) {
  Model().Configure(Offer({2}, {{2, 400}}, 1s));
  EXPECT_TRUE(Model().IsOfferActive());
  Model().hasOffer = false;
  EXPECT_FALSE(Model().IsOfferActive());
  Model().hasOffer = true;
  // The offer lasts one second, so this lands exactly on its end, which already counts as over.
  runtime.GetWallClock().Advance(1s);
  Time().UpdateTime();
  EXPECT_FALSE(Model().IsOfferActive()) << "its end is now";
}

class AvatarOfferShowRuleTest : public Testing::RuntimeTest {
 protected:
  AvatarOfferShowRuleTest() {
    scope.Bind<Settings>();
    scope.Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
    scope.Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
    scope.Build();
  }
};

TEST_F(AvatarOfferShowRuleTest, TheOfferOpensByItselfAgainOnlyOnceADayHasPassed) {
  auto& settings = scope.Resolve<IDataPersistenceWithDeletionList>();
  const DateTime shown = std::chrono::sys_days(std::chrono::year(2027) / 1 / 4) + 9h + 30min;
  EXPECT_FALSE(AvatarOfferController::IsShownToday(settings, shown)) << "never shown";
  settings.SetDateTime(AvatarOfferController::PrefKey, shown, /*addToDeletionList=*/true);
  const struct {
    TimeSpan sinceShown;
    // The rule measures elapsed time, not calendar days: 24h - 1s is 09:29:59 the next morning and
    // still counts as today. Exactly 24h does too, and one second more does not. A time before the
    // stored show, as after a clock set back, also counts as shown, even by 48 hours.
    bool shownToday;
  } cases[] = {{0s, true}, {24h - 1s, true}, {24h, true}, {24h + 1s, false}, {-1s, true}, {-48h, true}};
  for (const auto& step : cases) {
    EXPECT_EQ(AvatarOfferController::IsShownToday(settings, shown + step.sinceShown), step.shownToday)
        << std::chrono::duration_cast<std::chrono::seconds>(step.sinceShown) << " after the show";
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Offers
