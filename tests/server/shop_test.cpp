#include <map>
#include <set>

#include "protocol/messages.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

class ServerShop : public ServerTest {
 protected:
  static ProcessPaymentRequestT Receipt(std::string transaction, std::string_view product) {
    return {.transaction_id = std::move(transaction), .payload = fmt::format(R"({{"productId": "{}"}})", product)};
  }

  ListPurchasePackagesResponseT Catalogue() {
    return Ask<ListPurchasePackagesResponseT>("/shop", ListPurchasePackagesRequestT(), _bearer);
  }

  std::optional<PopupOfferT> AvatarOfferOf(const std::string& bearer) {
    for (auto& offer :
         Ask<ListPurchasePackagesResponseT>("/shop", ListPurchasePackagesRequestT(), bearer).popup_offers) {
      if (offer->offer_data.type == PopupOfferData::AvatarOffer) return std::move(*offer);
    }
    return std::nullopt;
  }

  const std::string _bearer = PlayerAt(50);
};

TEST_F(ServerShop, APaymentIsAnsweredAlikeEachTimeAndNeverCredited) {
  const auto package = std::move(Catalogue().shop_purchase_packages.at(0));
  const ProcessPaymentRequestT receipt = Receipt("t1", package->product_id);
  const Reply first = Post("/payment", receipt, _bearer);
  EXPECT_EQ(Decode<ProcessPaymentResponseT>(first).items.at(0)->data.AsCoin()->amount,
            package->items.at(0)->item->data.AsCoin()->amount);
  Restart();
  EXPECT_EQ(Post("/payment", receipt, _bearer).body, first.body);
  EXPECT_EQ(_server->StoredPlayer(1)->coin, 500);

  const Outcome refused{Http::BadRequest, ErrorType::PURCHASE_VERIFICATION_FAILED};
  EXPECT_EQ(ErrorOf(Post("/payment", receipt, PlayerAt(2, "thief"))), refused);
  for (const ProcessPaymentRequestT& bad :
       {Receipt("t1", "mega_coin_pack_pm"), Receipt("t2", "moon"), Receipt("t3", "\"")}) {
    EXPECT_EQ(ErrorOf(Post("/payment", bad, _bearer)), refused) << bad.payload;
  }
}

TEST_F(ServerShop, RemovingAdsEndsInterstitials) {
  const auto interstitialsAt = [&](std::int64_t level) {
    return Ask<AdMonAvailableResponseT>("/ad-mon-available", AdMonAvailableRequestT{.current_level = level}, _bearer)
        .interstitial_ads_available;
  };
  EXPECT_FALSE(interstitialsAt(1));
  EXPECT_TRUE(interstitialsAt(500));
  // A forged level as far as the field reaches is past the first ads too, and counts no further.
  EXPECT_TRUE(interstitialsAt(std::numeric_limits<std::int64_t>::max()));
  const std::size_t bundles = Catalogue().bundle_purchase_packages.size();
  Post("/payment", Receipt("t1", "ad_remove_bundle_pm"), _bearer);
  EXPECT_FALSE(interstitialsAt(500));
  EXPECT_EQ(Catalogue().bundle_purchase_packages.size(), bundles - 1);
}

TEST_F(ServerShop, TheRemovalOfAdsIsSoldFromTheLevelAtWhichTheyBegin) {
  const auto sellsRemoval = [&](const std::string& bearer) {
    const ListPurchasePackagesResponseT catalogue =
        Ask<ListPurchasePackagesResponseT>("/shop", ListPurchasePackagesRequestT(), bearer);
    const bool bundle = std::ranges::any_of(catalogue.bundle_purchase_packages, [](const auto& package) {
      return package->product_id.find("ad_remove_") != std::string::npos;
    });
    const bool offer = std::ranges::any_of(catalogue.popup_offers, [](const auto& listed) {
      return listed->offer_data.type == PopupOfferData::RemoveInterstitialAdOffer;
    });
    EXPECT_EQ(bundle, offer);
    return bundle && offer;
  };
  const auto firstAdsAt = [&](const std::string& bearer) {
    for (int level = 1; level < 100; ++level) {
      if (Ask<AdMonAvailableResponseT>("/ad-mon-available", AdMonAvailableRequestT{.current_level = level - 1}, bearer)
              .interstitial_ads_available) {
        return level;
      }
    }
    return 0;
  };
  const std::string novice = PlayerAt(5, "novice");
  const int firstAds = firstAdsAt(novice);
  ASSERT_GT(firstAds, 5);
  EXPECT_FALSE(sellsRemoval(novice));
  EXPECT_FALSE(sellsRemoval(PlayerAt(firstAds - 1, "almost")));
  EXPECT_TRUE(sellsRemoval(PlayerAt(firstAds, "there")));
  EXPECT_TRUE(sellsRemoval(_bearer));
}

// The remove-ad offer runs for six days of each week; between its rounds the shop's bundle still removes ads.
TEST_F(ServerShop, TheRemoveAdOfferRunsInItsRounds) {
  const auto offer = [&]() -> std::optional<PopupOfferT> {
    for (const auto& listed : Catalogue().popup_offers) {
      if (listed->offer_data.type == PopupOfferData::RemoveInterstitialAdOffer) return *listed;
    }
    return std::nullopt;
  };
  const std::optional<PopupOfferT> first = offer();
  ASSERT_TRUE(first);
  EXPECT_GT(first->expire_seconds, 0);
  const std::size_t bundles = Catalogue().bundle_purchase_packages.size();
  Advance(std::chrono::seconds(first->expire_seconds - 1));
  EXPECT_EQ(offer()->offer_id, first->offer_id);
  Advance(std::chrono::seconds(1));
  EXPECT_FALSE(offer());
  EXPECT_EQ(Catalogue().bundle_purchase_packages.size(), bundles);
  Advance(std::chrono::hours(24));
  ASSERT_TRUE(offer());
  EXPECT_EQ(offer()->offer_id, first->offer_id + 1);
  EXPECT_GT(offer()->expire_seconds, std::chrono::seconds(std::chrono::hours(143)).count());
}

TEST_F(ServerShop, TheEndlessOfferMovesCellByCellAndStartsAnew) {
  const PopupOfferT offer = *Catalogue().popup_offers.at(0);
  const BuyFreeEndlessOfferRequestT claim{.offer_id = offer.offer_id};
  const EndlessOfferClaimChestRequestT chest{.offer_id = offer.offer_id};
  EXPECT_EQ(ErrorOf(Post("/claim-chest", chest, _bearer)), Invalid);

  // The catalogue tells which chests are paid, for a game that reached one without opening it.
  const auto isOpened = [&](int index) {
    const PopupOfferT listed = *Catalogue().popup_offers.at(0);
    return listed.offer_data.AsEndlessOffer()->check_points.at(index)->opened;
  };
  const EndlessOfferClaimChestRequestT second{.offer_id = offer.offer_id, .chest_index = 1};
  const int secondAt = offer.offer_data.AsEndlessOffer()->check_points.at(1)->target_score;
  for (int index = 0; const auto& cell : offer.purchase_packages) {
    const Reply reply = Post("/buy-free-endless-offer", claim, _bearer);
    EXPECT_EQ(reply.status == Http::Ok, cell->product_id.empty());
    if (!cell->product_id.empty()) Post("/payment", Receipt(cell->product_id, cell->product_id), _bearer);
    if (++index != secondAt) continue;
    EXPECT_FALSE(isOpened(1));
    EXPECT_EQ(Post("/claim-chest", second, _bearer).status, Http::Ok);
    EXPECT_TRUE(isOpened(1));
    EXPECT_FALSE(isOpened(0));
  }
  // A chain claimed to its end stays listed without cells while a chest that it reached is unpaid, and leaves once
  // they are paid; its chests can still be opened after that.
  const auto isListed = [&] {
    return std::ranges::any_of(Catalogue().popup_offers, [&](const auto& listed) {
      return listed->offer_id == offer.offer_id && listed->purchase_packages.empty();
    });
  };
  EXPECT_TRUE(isListed());
  const Reply opened = Post("/claim-chest", chest, _bearer);
  EXPECT_FALSE(Decode<EndlessOfferClaimChestResponseT>(opened).rewards.empty());
  EXPECT_TRUE(isListed());
  EXPECT_EQ(Post("/claim-chest", EndlessOfferClaimChestRequestT{.offer_id = offer.offer_id, .chest_index = 2}, _bearer)
                .status,
            Http::Ok);
  EXPECT_FALSE(isListed());
  EXPECT_TRUE(std::ranges::none_of(Catalogue().popup_offers,
                                   [&](const auto& listed) { return listed->offer_id == offer.offer_id; }));
  // Asked again by a game that lost the answer, the chest is answered alike.
  EXPECT_EQ(Post("/claim-chest", chest, _bearer).body, opened.body);

  Advance(std::chrono::seconds(offer.expire_seconds));
  EXPECT_EQ(ErrorOf(Post("/buy-free-endless-offer", claim, _bearer)), Invalid);
  EXPECT_EQ(Catalogue().popup_offers.at(0)->offer_data.AsEndlessOffer()->score, 0);
}

TEST_F(ServerShop, AnEndlessClaimAskedAgainIsAnsweredAlike) {
  const PopupOfferT offer = *Catalogue().popup_offers.at(0);
  const auto claimAt = [&](int cell) {
    return Post("/buy-free-endless-offer",
                BuyFreeEndlessOfferRequestT{.offer_id = offer.offer_id, .cell = static_cast<std::int16_t>(cell)},
                _bearer);
  };
  const Reply first = claimAt(0);
  ASSERT_EQ(first.status, Http::Ok);
  EXPECT_EQ(claimAt(0).body, first.body);
  EXPECT_EQ(Catalogue().popup_offers.at(0)->offer_data.AsEndlessOffer()->score, 1);
  // Only the next cell can be taken, and a paid cell is never given for nothing.
  EXPECT_EQ(ErrorOf(claimAt(2)), Invalid);
  // The card pack of a cell comes with its cards, the same ones when the claim is asked again.
  const Reply second = claimAt(1);
  ASSERT_EQ(second.status, Http::Ok);
  EXPECT_EQ(claimAt(1).body, second.body);
  const auto packed = Ask<BuyFreeEndlessOfferResponseT>(
      "/buy-free-endless-offer", BuyFreeEndlessOfferRequestT{.offer_id = offer.offer_id, .cell = 1}, _bearer);
  const auto pack = std::ranges::find_if(packed.rewards, [](const auto& item) { return item->data.AsCardPack(); });
  ASSERT_NE(pack, packed.rewards.end());
  EXPECT_FALSE((*pack)->data.AsCardPack()->cards.empty());
  EXPECT_EQ(ErrorOf(claimAt(2)), Invalid);
  const std::string paid = offer.purchase_packages.at(2)->product_id;
  ASSERT_FALSE(paid.empty());
  Post("/payment", Receipt("t1", paid), _bearer);
  EXPECT_EQ(ErrorOf(claimAt(2)), Invalid);
  EXPECT_EQ(Catalogue().popup_offers.at(0)->offer_data.AsEndlessOffer()->score, 3);
  // A repeat is answered after the round too, and never pays more of another round.
  Advance(std::chrono::seconds(offer.expire_seconds));
  EXPECT_EQ(claimAt(0).body, first.body);
  EXPECT_EQ(
      ErrorOf(Post("/buy-free-endless-offer", BuyFreeEndlessOfferRequestT{.offer_id = offer.offer_id + 5}, _bearer)),
      Invalid);
  EXPECT_EQ(Catalogue().popup_offers.at(0)->offer_data.AsEndlessOffer()->score, 0);
}

// The store hands a sale over when the game next reaches the server, perhaps after the round that sold it.
TEST_F(ServerShop, APaidEndlessCellCountsInTheRoundItWasBoughtIn) {
  const auto scoreOf = [&](std::int64_t offerId) {
    for (const auto& listed : Catalogue().popup_offers) {
      if (listed->offer_id == offerId) return static_cast<int>(listed->offer_data.AsEndlessOffer()->score);
    }
    return -1;
  };
  // Claims the free cells up to the first paid one, whose product it returns.
  const auto upToPaid = [&](const PopupOfferT& offer) {
    for (const auto& cell : offer.purchase_packages) {
      if (!cell->product_id.empty()) return cell->product_id;
      Post("/buy-free-endless-offer", BuyFreeEndlessOfferRequestT{.offer_id = offer.offer_id}, _bearer);
    }
    return std::string();
  };
  const PopupOfferT bought = *Catalogue().popup_offers.at(0);
  const std::string product = upToPaid(bought);
  Advance(std::chrono::seconds(bought.expire_seconds));
  const PopupOfferT running = *Catalogue().popup_offers.at(0);
  ASSERT_EQ(upToPaid(running), product);
  const int runningAt = scoreOf(running.offer_id);

  ProcessPaymentRequestT late = Receipt("t1", product);
  late.offer_id = bought.offer_id;
  ASSERT_EQ(Post("/payment", late, _bearer).status, Http::Ok);
  EXPECT_EQ(scoreOf(running.offer_id), runningAt);
  // Delivered again, it counts no further; an offer of no endless round counts in none.
  EXPECT_EQ(Post("/payment", late, _bearer).status, Http::Ok);
  ProcessPaymentRequestT elsewhere = Receipt("t2", product);
  elsewhere.offer_id = 12345;
  ASSERT_EQ(Post("/payment", elsewhere, _bearer).status, Http::Ok);
  EXPECT_EQ(scoreOf(running.offer_id), runningAt);
  // A game that names no offer bought in the running round.
  ASSERT_EQ(Post("/payment", Receipt("t3", product), _bearer).status, Http::Ok);
  EXPECT_EQ(scoreOf(running.offer_id), runningAt + 1);
}

TEST_F(ServerShop, AnEndedEndlessRoundIsListedWhileAChestItReachedIsUnpaid) {
  const PopupOfferT offer = *Catalogue().popup_offers.at(0);
  const int firstAt = offer.offer_data.AsEndlessOffer()->check_points.at(0)->target_score;
  for (int cell = 0; cell < firstAt; ++cell) {
    Post("/buy-free-endless-offer", BuyFreeEndlessOfferRequestT{.offer_id = offer.offer_id}, _bearer);
  }
  const auto ended = [&]() -> std::optional<PopupOfferT> {
    for (const auto& listed : Catalogue().popup_offers) {
      if (listed->offer_id == offer.offer_id) return *listed;
    }
    return std::nullopt;
  };
  Advance(std::chrono::seconds(offer.expire_seconds));
  // The new round comes first; the ended one follows with its score and no cells, as it can no longer be bought.
  EXPECT_EQ(Catalogue().popup_offers.at(0)->offer_id, offer.offer_id + 1);
  ASSERT_TRUE(ended());
  EXPECT_TRUE(ended()->purchase_packages.empty());
  EXPECT_EQ(ended()->expire_seconds, 0);
  EXPECT_EQ(ended()->offer_data.AsEndlessOffer()->score, firstAt);
  EXPECT_EQ(ErrorOf(Post("/claim-chest", EndlessOfferClaimChestRequestT{.offer_id = offer.offer_id, .chest_index = 1},
                         _bearer)),
            Invalid);
  ASSERT_TRUE(ended());

  const Reply opened = Post("/claim-chest", EndlessOfferClaimChestRequestT{.offer_id = offer.offer_id}, _bearer);
  EXPECT_FALSE(Decode<EndlessOfferClaimChestResponseT>(opened).rewards.empty());
  EXPECT_FALSE(ended());
}

TEST_F(ServerShop, TheEndlessOfferTakesEachLayoutInItsRounds) {
  std::map<std::string, int> rounds;
  std::set<std::int64_t> ids;
  for (int round = 0; round < 8; ++round) {
    const PopupOfferT offer = *Catalogue().popup_offers.at(0);
    ASSERT_EQ(offer.offer_data.type, PopupOfferData::EndlessOffer);
    ids.insert(offer.offer_id);
    const std::string& layout = offer.remote_asset_key->template_key;
    ++rounds[layout];
    const bool hasChestCells = std::ranges::any_of(
        offer.purchase_packages, [](const auto& cell) { return cell->chest_type != ChestType::NONE; });
    // The column of cells carries its chests as cells; the other has them on its bar.
    EXPECT_EQ(hasChestCells, layout == "Endless2") << round;
    EXPECT_EQ(offer.offer_data.AsEndlessOffer()->check_points.size(), layout == "Endless1" ? 3u : 0u) << round;
    if (layout == "Endless2") EXPECT_GE(offer.purchase_packages.size(), 7u);
    Advance(std::chrono::seconds(offer.expire_seconds));
  }
  EXPECT_EQ(rounds, (std::map<std::string, int>{{"Endless1", 6}, {"Endless2", 2}}));
  EXPECT_EQ(ids.size(), 8u);
}

TEST_F(ServerShop, SpecialOffersRunInTheirRoundUntilBought) {
  const auto specialOffers = [&](const std::string& bearer) {
    std::vector<PopupOfferT> offers;
    for (const auto& offer :
         Ask<ListPurchasePackagesResponseT>("/shop", ListPurchasePackagesRequestT(), bearer).popup_offers) {
      if (offer->offer_data.type == PopupOfferData::SpecialOffer) offers.push_back(*offer);
    }
    return offers;
  };
  // The offers run for a day each week.
  EXPECT_TRUE(specialOffers(_bearer).empty());
  Advance(std::chrono::hours(88));
  const std::vector<PopupOfferT> offers = specialOffers(_bearer);
  std::set<std::string> templates;
  std::set<std::int64_t> ids;
  for (const PopupOfferT& offer : offers) {
    templates.insert(offer.remote_asset_key->template_key);
    ids.insert(offer.offer_id);
    EXPECT_GT(offer.offer_id, 0);
    EXPECT_GT(offer.expire_seconds, 0);
    EXPECT_FALSE(offer.purchase_packages.empty());
  }
  EXPECT_EQ(templates, (std::set<std::string>{"Template1", "Template2", "Template3", "Template5", "Template6"}));
  EXPECT_EQ(ids.size(), offers.size());
  EXPECT_TRUE(specialOffers(PlayerAt(3, "novice")).empty());

  // Buying one of an offer's products ends that offer alone, for this player alone.
  const PopupOfferT& bought = offers.at(1);
  Post("/payment", Receipt("t1", bought.purchase_packages.back()->product_id), _bearer);
  std::vector<PopupOfferT> left = specialOffers(_bearer);
  EXPECT_EQ(left.size(), offers.size() - 1);
  EXPECT_TRUE(std::ranges::none_of(left, [&](const auto& offer) { return offer.offer_id == bought.offer_id; }));
  EXPECT_EQ(specialOffers(PlayerAt(40, "other")).size(), offers.size());
  Restart();
  EXPECT_EQ(specialOffers(_bearer).size(), offers.size() - 1);

  // A popup that showed the offer meanwhile sells another of its packages: that sale is refused, and not taken.
  const auto several = std::ranges::find_if(left, [](const auto& offer) { return offer.purchase_packages.size() > 1; });
  ASSERT_NE(several, left.end());
  Post("/payment", Receipt("t2", several->purchase_packages.front()->product_id), _bearer);
  for (int delivery = 0; delivery < 2; ++delivery) {
    EXPECT_EQ(ErrorOf(Post("/payment", Receipt("t3", several->purchase_packages.back()->product_id), _bearer)),
              (Outcome{Http::BadRequest, ErrorType::PURCHASE_VERIFICATION_FAILED}));
  }
  EXPECT_EQ(specialOffers(_bearer).size(), offers.size() - 2);

  // The round ends, and the next brings every offer back under new ids.
  Advance(std::chrono::seconds(offers.front().expire_seconds));
  EXPECT_TRUE(specialOffers(_bearer).empty());
  Advance(std::chrono::hours(144));
  left = specialOffers(_bearer);
  ASSERT_EQ(left.size(), offers.size());
  EXPECT_FALSE(ids.contains(left.front().offer_id));
}

TEST_F(ServerShop, TheVideoMeterPaysEachCheckpointOnce) {
  const auto meter = Ask<VideoMeterEventStateResponseT>("/video-meter-state", VideoMeterAdWatchRequestT(), _bearer);
  std::size_t paid = 0;
  for (int ad = 0; ad < meter.check_points.back()->target_ad_watch_count; ++ad) {
    paid +=
        !Ask<VideoMeterAdWatchResponseT>("/video-meter-watched", VideoMeterAdWatchRequestT(), _bearer).rewards.empty();
  }
  EXPECT_EQ(paid, meter.check_points.size());
  EXPECT_EQ(ErrorOf(Post("/video-meter-watched", VideoMeterAdWatchRequestT(), _bearer)), Invalid);
}

// Ads count only for a bundle that is sold for them: one sold otherwise, or none at all, is refused.
TEST_F(ServerShop, AnAvatarBundleUnlocksOnceItsAdsAreWatched) {
  const auto onSale = Ask<GetUnlockableAvatarBundlesResponseT>("/get-unlock-able-avatar-bundles",
                                                               GetUnlockableAvatarBundlesRequestT(), _bearer);
  const auto found = std::ranges::find_if(onSale.avatar_bundles,
                                          [](const auto& bundle) { return bundle->cost->cost_type == CostType::AD; });
  ASSERT_NE(found, onSale.avatar_bundles.end());
  const UnlockAvatarBundleRequestT unlock{.bundle_id = (*found)->bundle_id};
  const auto adFor = [](int bundle) {
    AdMonSeenRequestT ad;
    ad.placement_type = PlacementType::AVATAR_BUNDLE;
    ad.extra_data = std::make_unique<PlacementExtraDataT>(PlacementExtraDataT{.bundle_id = bundle});
    return ad;
  };
  std::vector<int> notForAds = {0, -4, 99, 1};
  for (const auto& bundle : onSale.avatar_bundles) {
    if (bundle->cost->cost_type != CostType::AD) notForAds.push_back(bundle->bundle_id);
  }
  ASSERT_GT(notForAds.size(), 4u) << "bundles on sale for coins or a purchase";
  for (const int bundle : notForAds) EXPECT_EQ(ErrorOf(Post("/ad-watched", adFor(bundle), _bearer)), Invalid) << bundle;
  const AdMonSeenRequestT ad = adFor(unlock.bundle_id);

  for (int watched = 0; watched < (*found)->cost->cost_data.AsAdCost()->required_ad_watch_count; ++watched) {
    EXPECT_EQ(ErrorOf(Post("/unlock-avatar-bundle", unlock, _bearer)), Invalid);
    Post("/ad-watched", ad, _bearer);
  }
  const auto unlocked = Ask<UnlockAvatarBundleResponseT>("/unlock-avatar-bundle", unlock, _bearer);
  EXPECT_EQ(unlocked.unlocked_avatar_bundles, (std::vector{1, unlock.bundle_id}));
  EXPECT_EQ(unlocked.unlockable_avatar_bundles.size(), onSale.avatar_bundles.size() - 1);
}

// A snapshot's bundles exist and are the player's: stored, or granted by a product bought, which the game adds itself;
// only those can then be worn.
TEST_F(ServerShop, ASnapshotHoldsOnlyTheBundlesThatThePlayerOwns) {
  int counter = 1;
  const auto withBundles = [&](std::vector<int> bundles) {
    SyncRequestT snapshot = Snapshot(++counter, 50);
    snapshot.should_update_avatar_bundle_ids = true;
    snapshot.avatar_bundle_ids = std::move(bundles);
    return Post("/sync", std::move(snapshot), _bearer);
  };
  const auto wear = [&](int bundle) {
    return Post("/change-avatar", ChangeAvatarRequestT{.avatar_bundle_id = bundle, .avatar_id = 0}, _bearer);
  };
  for (const std::vector<int>& refused : {std::vector{1, 99}, std::vector{-4}, std::vector{1, 3}}) {
    EXPECT_EQ(ErrorOf(withBundles(refused)), Invalid) << fmt::format("{}", fmt::join(refused, ","));
  }
  EXPECT_EQ(_server->StoredPlayer(1)->avatar_bundle_ids, std::vector{1});
  EXPECT_EQ(ErrorOf(wear(3)), Invalid);

  ASSERT_EQ(Post("/payment", Receipt("t1", "avatar_offer_pm"), _bearer).status, Http::Ok);
  EXPECT_EQ(withBundles({1, 2, 3, 4}).status, Http::Ok);
  EXPECT_EQ(wear(3).status, Http::Ok);
  EXPECT_EQ(withBundles({1, 2, 3, 4}).status, Http::Ok) << "and in every snapshot after";
}

// A snapshot that the game sent before an unlock may arrive after it. The bundle stays the player's, so that the game's
// next snapshot, which holds it, is taken.
TEST_F(ServerShop, ALateSnapshotKeepsABundleUnlockedMeanwhile) {
  const auto withBundles = [&](int counter, std::vector<int> bundles) {
    SyncRequestT snapshot = Snapshot(counter, 50);
    snapshot.should_update_avatar_bundle_ids = true;
    snapshot.avatar_bundle_ids = std::move(bundles);
    return Post("/sync", std::move(snapshot), _bearer);
  };
  ASSERT_EQ(Post("/unlock-avatar-bundle", UnlockAvatarBundleRequestT{.bundle_id = 3}, _bearer).status, Http::Ok);
  EXPECT_EQ(withBundles(2, {1}).status, Http::Ok);
  EXPECT_EQ(_server->StoredPlayer(1)->avatar_bundle_ids, (std::vector{1, 3}));
  EXPECT_EQ(withBundles(3, {1, 3}).status, Http::Ok);
}

// The coins leave the stored player with the bundle; a repeat, as after a kill that lost the answer, takes none.
TEST_F(ServerShop, ACoinBundleTakesTheSyncedCoinsOnce) {
  const auto onSale = Ask<GetUnlockableAvatarBundlesResponseT>("/get-unlock-able-avatar-bundles",
                                                               GetUnlockableAvatarBundlesRequestT(), _bearer);
  const auto found = std::ranges::find_if(onSale.avatar_bundles,
                                          [](const auto& bundle) { return bundle->cost->cost_type == CostType::ITEM; });
  ASSERT_NE(found, onSale.avatar_bundles.end());
  const std::int64_t price = (*found)->cost->cost_data.AsItemCost()->item->data.AsCoin()->amount;
  const UnlockAvatarBundleRequestT unlock{.bundle_id = (*found)->bundle_id};

  // Snapshots hold ten coins a level.
  const Outcome tooFew{Http::BadRequest, ErrorType::NOT_ENOUGH_COIN};
  EXPECT_EQ(ErrorOf(Post("/unlock-avatar-bundle", unlock, PlayerAt(price / 10 - 1, "poor"))), tooFew);
  EXPECT_EQ(_server->StoredPlayer(2)->avatar_bundle_ids, std::vector{1});

  const std::int64_t coins = _server->StoredPlayer(1)->coin;
  ASSERT_GE(coins, price);
  EXPECT_EQ(Ask<UnlockAvatarBundleResponseT>("/unlock-avatar-bundle", unlock, _bearer).unlocked_avatar_bundles,
            (std::vector{1, unlock.bundle_id}));
  EXPECT_EQ(_server->StoredPlayer(1)->coin, coins - price);
  Ask<UnlockAvatarBundleResponseT>("/unlock-avatar-bundle", unlock, _bearer);
  EXPECT_EQ(_server->StoredPlayer(1)->coin, coins - price);
}

// The avatar offer runs four days a week: its bundles sell for its coins, also in the profile's list, and all of them
// for its product, which pays each bundle once and ends the offer for the round.
TEST_F(ServerShop, TheAvatarOfferSellsTheBundlesNotYetOwnedInItsRound) {
  const auto avatarOffer = [&](const std::string& bearer) { return AvatarOfferOf(bearer); };
  const auto bundlesIn = [](const PopupOfferT& offer) {
    std::vector<int> ids;
    for (const auto& bundle : offer.offer_data.AsAvatarOffer()->bundles) ids.push_back(bundle->bundle_id);
    return ids;
  };
  const auto profilePrice = [&](int bundleId) {
    const auto onSale = Ask<GetUnlockableAvatarBundlesResponseT>("/get-unlock-able-avatar-bundles",
                                                                 GetUnlockableAvatarBundlesRequestT(), _bearer);
    for (const auto& bundle : onSale.avatar_bundles) {
      if (bundle->bundle_id == bundleId) return bundle->cost->cost_type;
    }
    return CostType::NONE;
  };
  EXPECT_FALSE(avatarOffer(_bearer));
  EXPECT_EQ(profilePrice(2), CostType::AD);

  Advance(std::chrono::hours(68));
  const std::optional<PopupOfferT> offer = avatarOffer(_bearer);
  ASSERT_TRUE(offer);
  EXPECT_GT(offer->offer_id, 0);
  EXPECT_GT(offer->expire_seconds, 0);
  EXPECT_EQ(bundlesIn(*offer), (std::vector{2, 3, 4}));
  ASSERT_EQ(offer->purchase_packages.size(), 1u);
  std::vector<int> granted;
  for (const auto& line : offer->purchase_packages[0]->items) granted.push_back(line->item->data.AsAvatarBundle()->id);
  EXPECT_EQ(granted, (std::vector{2, 3, 4}));
  EXPECT_FALSE(avatarOffer(PlayerAt(19, "novice")));

  // Bought for its coins, a bundle leaves the list; the profile sells the others for coins too meanwhile.
  EXPECT_EQ(profilePrice(2), CostType::ITEM);
  const std::int64_t coins = _server->StoredPlayer(1)->coin;
  Ask<UnlockAvatarBundleResponseT>("/unlock-avatar-bundle", UnlockAvatarBundleRequestT{.bundle_id = 3}, _bearer);
  EXPECT_EQ(
      _server->StoredPlayer(1)->coin,
      coins - offer->offer_data.AsAvatarOffer()->bundles[1]->cost->cost_data.AsItemCost()->item->data.AsCoin()->amount);
  EXPECT_EQ(bundlesIn(*avatarOffer(_bearer)), (std::vector{2, 4}));
  EXPECT_EQ(avatarOffer(_bearer)->offer_id, offer->offer_id);

  // The product pays every bundle once, however often the store delivers it, and ends the offer.
  const ProcessPaymentRequestT receipt = Receipt("t1", offer->purchase_packages[0]->product_id);
  const Reply paid = Post("/payment", receipt, _bearer);
  EXPECT_EQ(Decode<ProcessPaymentResponseT>(paid).items.size(), 3u);
  EXPECT_EQ(Post("/payment", receipt, _bearer).body, paid.body);
  EXPECT_FALSE(avatarOffer(_bearer));
  Restart();
  EXPECT_FALSE(avatarOffer(_bearer));

  // Out of its round the profile's prices are its own again.
  Advance(std::chrono::seconds(offer->expire_seconds));
  EXPECT_EQ(profilePrice(2), CostType::AD);
}

// The store hands a sale over when the game next reaches the server, perhaps in the avatar offer's next round: the
// receipt names the offer that sold it, and the running round's offer stays for sale.
TEST_F(ServerShop, AnAvatarOfferReceiptCountsInTheRoundThatSoldIt) {
  Advance(std::chrono::hours(68));
  const std::optional<PopupOfferT> sold = AvatarOfferOf(_bearer);
  ASSERT_TRUE(sold);
  Advance(std::chrono::hours(168));
  const std::optional<PopupOfferT> running = AvatarOfferOf(_bearer);
  ASSERT_TRUE(running);
  ASSERT_NE(running->offer_id, sold->offer_id);

  ProcessPaymentRequestT late = Receipt("t1", sold->purchase_packages[0]->product_id);
  late.offer_id = sold->offer_id;
  ASSERT_EQ(Post("/payment", late, _bearer).status, Http::Ok);
  EXPECT_TRUE(AvatarOfferOf(_bearer));
  // A game that names no offer bought in the running round.
  ASSERT_EQ(Post("/payment", Receipt("t2", sold->purchase_packages[0]->product_id), _bearer).status, Http::Ok);
  EXPECT_FALSE(AvatarOfferOf(_bearer));
}

TEST_F(ServerShop, ACardPackHoldsDifferentCardsOfOpenBooks) {
  for (int pack = 0; pack < 20; ++pack) {
    const auto bought = Ask<BuyCardPackResponseT>("/buy-card-pack",
                                                  BuyCardPackRequestT{.card_pack_type = CardPackType::JUMBO}, _bearer);
    std::set<int> ids;
    for (const auto& card : bought.card_pack->cards) {
      ids.insert(card->card_id);
      // Books 1 to 7 are open at level 50.
      EXPECT_LE(card->book_id, 7);
    }
    EXPECT_EQ(std::ssize(ids), bought.card_pack->amount);
    // As many as the shop's tooltip tells of a jumbo pack.
    EXPECT_EQ(bought.card_pack->amount, 8);
  }
  EXPECT_EQ(ErrorOf(Post("/buy-card-pack", BuyCardPackRequestT(), _bearer)), Invalid);
}

}  // namespace
}  // namespace Kelvo::Server
