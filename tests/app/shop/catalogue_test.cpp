/*
 * Builds server replies by hand, hands them to PMPurchaseModel::Update and checks what Current()
 * then offers. The free functions make the smallest package, offer or checkpoint that a reply can
 * carry, and each test bends those pieces into the case it needs. The fixture builds a fresh Shop
 * scope with the offer kinds installed, so that popup offers come back as their own model types.
 * The tests cover a reply that mixes the kinds, offers that are dropped one by one, and a reply
 * that is refused whole.
 */
#include "app/shop/model/pm_purchase_model.h"
#include "kit/time/time_model.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "meta/offers/offers_installer.h"
#include "protocol/messages.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Shop {
namespace {

using namespace std::chrono_literals;

// The package sells one line of coins. A test that needs other goods replaces that line's data or
// appends further lines, so the coin line has to be counted in whatever the test expects.
std::unique_ptr<Wire::PurchasePackageT> Package(std::string productId, int coins = 100, int64_t beforeAmount = 0) {
  auto package = std::make_unique<Wire::PurchasePackageT>();
  package->product_id = std::move(productId);
  auto line = std::make_unique<Wire::PurchaseItemT>();
  Wire::CoinT coin;
  coin.amount = coins;
  line->item = std::make_unique<Wire::ItemT>();
  line->item->data.Set(coin);
  // The item's type is a field apart from the tag inside its data, so both have to be set, and
  // changed together, as the avatar offer below does.
  line->item->type = Wire::ItemType::COIN;
  line->before_amount = beforeAmount;
  package->items.push_back(std::move(line));
  return package;
}

template <class Data>
std::unique_ptr<Wire::PopupOfferT> Offer(int64_t id, Data data, std::string layout = "") {
  auto offer = std::make_unique<Wire::PopupOfferT>();
  offer->offer_id = id;
  offer->offer_data.Set(std::move(data));
  // Each offer starts with one package of coins named after its id, so offer 4 sells "offer_4". A
  // choose-one offer needs three more to reach its four.
  offer->purchase_packages.push_back(Package("offer_" + std::to_string(id)));
  // Without a layout the asset key stays null. Most kinds here are read all the same, but an
  // endless offer is then refused together with its whole reply.
  if (!layout.empty()) {
    offer->remote_asset_key = std::make_unique<Wire::RemoteAssetKeyT>();
    offer->remote_asset_key->icon_key = "Icon";
    offer->remote_asset_key->template_key = std::move(layout);
    offer->remote_asset_key->art_key = "Meadow";
  }
  return offer;
}

// A null skin leaves the chest itself null, which is how a point without a chest reaches the
// model.
std::unique_ptr<Wire::EndlessOfferCheckPointT> CheckPoint(int16_t target, const char* skin) {
  auto point = std::make_unique<Wire::EndlessOfferCheckPointT>();
  point->target_score = target;
  if (skin) {
    point->chest = std::make_unique<Wire::RemoteChestT>();
    point->chest->skin = skin;
  }
  return point;
}

class Catalogue : public Testing::RuntimeTest {
 protected:
  Catalogue() {
    shop->Bind<Player::TimeModel>();
    shop->Bind<PMPurchaseModel>();
    // The kinds are installed before Build, along with the other bindings, because the model has
    // to turn wire offers into their own types as soon as the first reply comes.
    Offers::InstallOfferKinds(*shop);
    shop->Build();
  }
  PMPurchaseModel& Model() { return shop->Resolve<PMPurchaseModel>(); }
  template <class T>
  const T* OfferAt(size_t index) {
    // An index past the end throws, while an offer of another kind gives null. Callers therefore
    // assert the result before they read through it.
    return dynamic_cast<const T*>(Model().Current().popupOfferItems.at(index).get());
  }

  std::shared_ptr<Scope> shop = scope.CreateChild("Shop");
};

TEST_F(Catalogue, EachOfferIsReadAsItsKind) {
  Wire::ListPurchasePackagesResponseT reply;
  reply.product_ids = {"coins", "offer_1"};
  reply.shop_purchase_packages.push_back(Package("coins", 1200, 1000));
  // This id is the one that ends up among the custom bundles. "starter", sent in the same list,
  // stays an ordinary bundle, which is why each list is expected to hold one item.
  reply.bundle_purchase_packages.push_back(Package("big_ad_remove_bundle"));
  reply.bundle_purchase_packages.push_back(Package("starter"));

  Wire::EndlessOfferT endless;
  endless.score = 4;
  for (const auto& [target, skin] : {std::pair{2, "chest_1-2"}, {4, nullptr}, {4, "chest_1-4"}})
    endless.check_points.push_back(CheckPoint(target, skin));
  reply.popup_offers.push_back(Offer(1, endless, "Endless1"));
  // "Endless9" names a layout that has no model of its own here, so the offer is to fall back to
  // the plain endless model instead of being dropped.
  reply.popup_offers.push_back(Offer(2, Wire::EndlessOfferT(), "Endless9"));
  Wire::RemoveInterstitialAdOfferT removal;
  removal.short_duration_max_count = 3;
  removal.amount_multiplier = 1.5f;
  reply.popup_offers.push_back(Offer(3, removal));
  auto chooseOne = Offer(4, Wire::ChooseOneOfferT());
  // With the package that Offer has already added, these make four.
  for (const char* id : {"small", "big", "all"}) chooseOne->purchase_packages.push_back(Package(id));
  reply.popup_offers.push_back(std::move(chooseOne));
  Wire::AvatarOfferT avatars;
  for (const int id : {7, 8}) {
    auto bundle = std::make_unique<Wire::UnlockableAvatarBundleT>();
    bundle->bundle_id = id;
    bundle->cost = std::make_unique<Wire::CostT>();
    // The second's kind calls for details that it lacks.
    bundle->cost->cost_type = id == 7 ? Wire::CostType::NONE : Wire::CostType::PURCHASE;
    avatars.bundles.push_back(std::move(bundle));
  }
  auto avatarOffer = Offer(5, avatars);
  // What it sells is its bundles.
  Wire::AvatarBundleT granted;
  granted.id = 7;
  // The default coin line is overwritten, since an avatar offer that sells coins is left out, as
  // the next test shows.
  avatarOffer->purchase_packages.front()->items.front()->item->data.Set(granted);
  avatarOffer->purchase_packages.front()->items.front()->item->type = Wire::ItemType::AVATAR_BUNDLE;
  reply.popup_offers.push_back(std::move(avatarOffer));
  auto special = Offer(6, Wire::SpecialOfferT());
  special->expire_seconds = 1;
  reply.popup_offers.push_back(std::move(special));
  Model().Update(reply);

  const PMPurchaseModel::Offerings& shown = Model().Current();
  // The package sells 1200 where 1000 was the amount before, so the extra is 200.
  EXPECT_EQ(shown.coinItems[0]->rewards[0].ExtraAmount(), 200);
  ASSERT_EQ(shown.customBundleItems.size(), 1u);
  EXPECT_TRUE(dynamic_cast<const PMCustomPurchaseItem*>(shown.customBundleItems[0].get()));
  EXPECT_EQ(shown.bundleItems.size(), 1u);
  // The id is absent from product_ids, and the lookup still finds the item that came as a package.
  EXPECT_TRUE(Model().ItemByProductId("big_ad_remove_bundle"));

  const auto* chests = OfferAt<Offers::Endless1Model>(0);
  ASSERT_TRUE(chests);
  EXPECT_EQ(chests->checkpoints.size(), 3u) << "a point without a chest keeps its place";
  // The score is 4 and the targets are 2, 4 and 4. Counted from zero, 1 is the first of the two
  // points at 4, the one without a chest, so dropping that point would shift the answer's meaning.
  EXPECT_EQ(chests->TryGetPoint(), 1);
  // The popup path joins the template key and the art key, and the icon path uses the icon key
  // alone.
  EXPECT_EQ(chests->offerAssetConfig->RemotePopupPath(), "Endless1-Meadow-OfferPopup");
  EXPECT_EQ(chests->offerAssetConfig->RemoteIconPath(), "SaleIcon-Icon");
  const auto* plain = OfferAt<Offers::EndlessOfferModel>(1);
  ASSERT_TRUE(plain);
  // The cast to the base model would succeed for the special layouts too, so they have to be ruled
  // out by name.
  EXPECT_FALSE(dynamic_cast<const Offers::Endless1Model*>(plain) || dynamic_cast<const Offers::Endless2Model*>(plain));
  ASSERT_TRUE(OfferAt<Offers::RemoveInterstitialAdPurchaseOfferModel>(2));
  EXPECT_EQ(OfferAt<Offers::RemoveInterstitialAdPurchaseOfferModel>(2)->consecutiveShowLimit, 3);
  EXPECT_EQ(OfferAt<Offers::RemoveInterstitialAdPurchaseOfferModel>(2)->multiplier, 1.5f);
  EXPECT_TRUE(OfferAt<Offers::ChooseOneOfferModel>(3));
  ASSERT_TRUE(OfferAt<Offers::AvatarOfferPurchaseModel>(4));
  // Two bundles were sent. Bundle 8 claims to be a purchase but carries no cost details, so it is
  // dropped while bundle 7 and the offer itself remain.
  ASSERT_EQ(OfferAt<Offers::AvatarOfferPurchaseModel>(4)->purchasableBundles.size(), 1u);
  EXPECT_EQ(OfferAt<Offers::AvatarOfferPurchaseModel>(4)->purchasableBundles[0].bundleId, 7);

  const Offers::PMPopupOffer& timed = *shown.popupOfferItems.at(5);
  EXPECT_EQ(timed.popupOfferType, PopupOfferType::SpecialPopupOffer);
  const DateTime readAt = shop->Resolve<Player::TimeModel>().Now();
  EXPECT_FALSE(timed.IsExpired(readAt - 500ms));
  EXPECT_TRUE(timed.IsExpired(readAt + 500ms));
  EXPECT_FALSE(OfferAt<Offers::ChooseOneOfferModel>(3)->IsExpired(readAt + 1000h)) << "not time based";
  EXPECT_TRUE(Model().ItemByProductId("offer_5"));
  // Comparing addresses shows that the lookup returns the very offer in the list and not an equal
  // one.
  EXPECT_EQ(Model().GetPopupOfferOfType(PopupOfferType::AvatarOffer), shown.popupOfferItems.at(4).get());
}

TEST_F(Catalogue, AnOfferThatCannotShowIsLeftOutAndTheRestStands) {
  Wire::ListPurchasePackagesResponseT reply;
  reply.product_ids = {"coins"};
  reply.shop_purchase_packages.push_back(Package("coins"));
  reply.popup_offers.push_back(Offer(2, Wire::ChooseOneOfferT()));
  reply.popup_offers.push_back(Offer(3, Wire::SpecialOfferT()));
  // Offer 2 has one package instead of four and offer 4 sells coins instead of avatars. Only offer
  // 3 can be shown, and the coin package beside them must not suffer for it.
  reply.popup_offers.push_back(Offer(4, Wire::AvatarOfferT()));
  Model().Update(reply);
  ASSERT_EQ(Model().Current().popupOfferItems.size(), 1u)
      << "a choose-one without four, an avatar offer that sells coins";
  EXPECT_EQ(Model().Current().popupOfferItems[0]->offerId, 3);
  EXPECT_EQ(Model().Current().coinItems.size(), 1u);

  // An endless offer without its art leaves the whole reply unread, and the catalogue as it was.
  Wire::ListPurchasePackagesResponseT unreadable;
  unreadable.product_ids = {"other"};
  unreadable.shop_purchase_packages.push_back(Package("other"));
  // A good offer stands before the bad one, so a model that applied offers as it read them would
  // be caught holding offer 5 after the throw.
  unreadable.popup_offers.push_back(Offer(5, Wire::SpecialOfferT()));
  unreadable.popup_offers.push_back(Offer(1, Wire::EndlessOfferT()));
  EXPECT_THROW(Model().Update(unreadable), std::invalid_argument);
  ASSERT_EQ(Model().Current().popupOfferItems.size(), 1u);
  EXPECT_EQ(Model().Current().popupOfferItems[0]->offerId, 3);
  EXPECT_EQ(Model().Current().catalog, std::set<std::string>{"coins"});
}

// A choose-one column shows all that it sells: two rewards that are not boosters and four boosters at most.
TEST_F(Catalogue, AChooseOneOfferWhoseColumnCannotShowItsRewardsIsLeftOut) {
  // Items are owned by unique pointers, so one line cannot be shared between columns or cases and
  // each call makes a new one.
  const auto booster = [] {
    auto line = std::make_unique<Wire::PurchaseItemT>();
    Wire::BoosterT data;
    data.type = Wire::BoosterType::UNDO;
    data.amount = 1;
    line->item = std::make_unique<Wire::ItemT>();
    line->item->data.Set(data);
    line->item->type = Wire::ItemType::BOOSTER;
    return line;
  };
  const struct {
    const char* name;
    // The count includes the coin line that Package puts into every column.
    int others;
    int boosters;
    bool kept;
  } cases[] = {
      {"two others and four boosters", 2, 4, true},
      {"a third reward that is not a booster", 3, 0, false},
      {"a fifth booster", 1, 5, false},
  };
  for (const auto& test : cases) {
    Wire::ListPurchasePackagesResponseT reply;
    auto chooseOne = Offer(4, Wire::ChooseOneOfferT());
    // Four packages satisfy the count that a choose-one offer needs, so the contents of the column
    // alone decide whether it is kept.
    for (const char* id : {"medium", "big", "all"}) chooseOne->purchase_packages.push_back(Package(id));
    // The third column: the last that shows its rewards.
    Wire::PurchasePackageT& column = *chooseOne->purchase_packages[2];
    // Starting at 1 allows for the coin already in the column: for three others the loop adds two.
    for (int i = 1; i < test.others; ++i) column.items.push_back(std::move(Package("more")->items.front()));
    for (int i = 0; i < test.boosters; ++i) column.items.push_back(booster());
    reply.popup_offers.push_back(std::move(chooseOne));
    Model().Update(reply);
    // The same model takes all three replies in turn. The first leaves an offer behind, so the
    // zero expected next also shows that an update replaces the former offers.
    EXPECT_EQ(Model().Current().popupOfferItems.size(), test.kept ? 1u : 0u) << test.name;
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Shop
