#include "app/shop/model/pm_purchase_model.h"
#include "engine/motion/animator.h"
#include "engine/storage/settings.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "kit/time/time_model.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "meta/offers/model/remove_interstitial_ad_offer_model.h"
#include "tests/support/runtime_test.h"
#include "tests/support/scene_test.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Offers {
namespace {

using namespace std::chrono_literals;

class RemoveAdOfferRuleTest : public Testing::RuntimeTest {
 protected:
  RemoveAdOfferRuleTest() {
    scope.Bind<Settings>();
    scope.Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
    scope.Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
    scope.Bind<Player::TimeModel>();
    scope.Bind<RemoveInterstitialAdOfferModel>();
    scope.Build();
    Configure(Offer(48h, /*withItem=*/true));
  }

  std::shared_ptr<RemoveInterstitialAdPurchaseOfferModel> Offer(std::chrono::hours left, bool withItem) {
    auto offer = std::make_shared<RemoveInterstitialAdPurchaseOfferModel>();
    offer->shortDurationMinuteLimit = 30;
    offer->consecutiveShowLimit = 2;
    offer->longDurationMinuteLimit = 240;
    offer->multiplier = 2.9f;
    offer->expireSeconds = std::chrono::seconds(left).count();
    offer->expireDate = Time().Now() + left;
    if (withItem) offer->items.push_back(std::make_shared<Shop::PMPurchaseItem>());
    return offer;
  }
  void Configure(std::shared_ptr<RemoveInterstitialAdPurchaseOfferModel> offer) {
    scope.Resolve<RemoveInterstitialAdOfferModel>().Configure(std::move(offer));
  }
  Player::TimeModel& Time() { return scope.Resolve<Player::TimeModel>(); }
  void Pass(TimeSpan span) {
    runtime.GetWallClock().Advance(span);
    Time().UpdateTime();
  }
  // A rule of its own reads the stored values afresh, as after a restart.
  RemoveInterstitialAdOfferPopupRule Rule() {
    return {scope.Resolve<IDataPersistenceWithDeletionList>(), scope.Resolve<RemoveInterstitialAdOfferModel>(), Time()};
  }
};

TEST_F(RemoveAdOfferRuleTest, TheWaitGrowsOnceTheOfferHasOpenedOftenEnough) {
  EXPECT_TRUE(Rule().CanShowPopup()) << "never seen";
  // Each step: the time that passes, and whether the offer may open then; when it may, it opens. Two openings 30
  // minutes apart, then 240 minutes between each; a clock set back before the last opening waits longer.
  const struct {
    TimeSpan wait;
    bool canShow;
  } steps[] = {
      {0min, true}, {29min, false}, {1min, true},   {239min, false},
      {59s, false}, {1s, true},     {240min, true}, {-10min, false},
  };
  for (const auto& step : steps) {
    Pass(step.wait);
    ASSERT_EQ(Rule().CanShowPopup(), step.canShow) << "after " << Rule().GetPopupSeenCount() << " openings";
    if (step.canShow) Rule().OnPopupSeen();
  }
}

TEST_F(RemoveAdOfferRuleTest, TheOfferRunsUntilItsEndWhileItSellsSomething) {
  EXPECT_TRUE(Rule().IsEventActive());
  Pass(48h);
  EXPECT_FALSE(Rule().IsEventActive()) << "ended";
  Configure(Offer(5h, /*withItem=*/false));
  EXPECT_TRUE(Rule().IsEventActive()) << "the item of the earlier record stands";
  EXPECT_EQ(static_cast<int>(scope.Resolve<RemoveInterstitialAdOfferModel>().Multiplier()), 2);
}

TEST_F(RemoveAdOfferRuleTest, ForgettingStartsAfresh) {
  for (int opening = 0; opening < 3; ++opening) Rule().OnPopupSeen();
  EXPECT_TRUE(Rule().PlayerReachedPopupSeenLimit());
  EXPECT_FALSE(Rule().CanShowPopup());
  Rule().ClearData();
  EXPECT_EQ(Rule().GetPopupSeenCount(), 0);
  EXPECT_TRUE(Rule().CanShowPopup());
}

class RemoveAdOfferPictureTest : public Testing::SceneTest {
 protected:
  RemoveAdOfferPictureTest() {
    game->Bind<Ui::ViewHierarchyManager>();
    game->Build();
  }
};

// At rest the popup's picture bobs its screen and pulses its sparks for 1.5 s of each 6 s turn, and stands still for
// the rest; its glow, which looks alike at every angle, stands still too rather than redraw its round picture in every
// frame to show nothing new.
TEST_F(RemoveAdOfferPictureTest, ThePictureStandsStillBetweenItsPulsesAndItsRoundGlowNeverMoves) {
  const Ref<Node> popup = Show("RemoveInterstitialAdOfferPopup");
  Animator& skeleton = popup->Find("Skeleton")->Get<Animator>();
  skeleton.Play("animation", /*loops=*/false);
  skeleton.Queue("animationIdle", /*loops=*/true);
  RunFor(1);
  const auto pose = [&popup](std::string_view path) {
    const Node& node = *popup->Find(path);
    const Affine world = node.WorldTransform();
    return std::array<float, 7>{world.x.x,      world.x.y,      world.y.x,   world.y.y,
                                world.origin.x, world.origin.y, node.Alpha()};
  };
  const std::array<std::string_view, 4> parts{"Skeleton/Glow", "Skeleton/Screen", "Skeleton/Spark1", "Skeleton/Spark2"};
  int glowMoves = 0;
  int movingFrames = 0;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    std::vector<std::array<float, 7>> before;
    for (const std::string_view part : parts) before.push_back(pose(part));
    Step();
    bool isMoving = false;
    for (size_t part = 0; part < parts.size(); ++part) isMoving = isMoving || pose(parts[part]) != before[part];
    if (pose(parts[0]) != before[0]) ++glowMoves;
    if (isMoving) ++movingFrames;
  }
  EXPECT_EQ(glowMoves, 0);
  EXPECT_GT(movingFrames, 60) << "the sparks pulse";
  EXPECT_LE(movingFrames, 92) << "for 1.5 s of the turn";
}

}  // namespace
}  // namespace Kelvo::Lumora::Offers
