/*
 * Shows a CostButton in a test scene, gives it one cost after another and reads back which of its
 * parts are visible and what they say. Coins, a store price and watched ads each have their own
 * part, and an ad cost also depends on whether an ad is loaded. Most checks come after a Step or a
 * RunFor, which lets the button bring its nodes up to date.
 */
#include "kit/rewards/cost_button.h"

#include "app/shop/model/pm_purchase_model.h"
#include "tests/support/scene_test.h"
#include "ui/controls/pointer_scale_animation.h"

namespace Kelvo::Lumora::Shop {
namespace {

CostBaseModel Ads(int watched, int required) {
  return {.type = CostType::Ad, .requiredAdWatchCount = required, .watchedAdCount = watched};
}

class CostButtonTest : public Testing::SceneTest {
 protected:
  CostButtonTest() { game->Build(); }

  Ref<CostButton> ShowButton(bool withTimeout = false) {
    // The timeout error is switched on by an attribute in the markup, so other tests can wait
    // without meeting it.
    return ShowXml<CostButton>(withTimeout ? R"(<PriceButton ad-timeout-error="true"/>)" : "<PriceButton/>");
  }
  bool IsShown(std::string_view path) const { return host.FindVisible(path) != nullptr; }
  std::string TextOf(const CostButton& button, std::string_view path) const {
    return button.GetNode().Find(path)->Get<Text>().GetText();
  }
  float FillOf(const CostButton& button) const { return button.GetNode().Find("AdFill")->Get<Image>().Fill(); }
};

TEST_F(CostButtonTest, ShowsEachKindOfCostInItsOwnForm) {
  const Ref<CostButton> button = ShowButton();
  button->SetCostModel({.type = CostType::Coin, .amount = 1500});
  Step();
  EXPECT_EQ(TextOf(*button, "CoinAmount"), "<sprite name=coin> 1500");
  EXPECT_TRUE(IsShown("Coins") && !IsShown("Price") && !IsShown("Ads"));

  auto item = std::make_shared<PMPurchaseItem>();
  // The price text is made of the product's price and currency, with a space between.
  item->product = {.productId = "avatar_bundle", .price = "1.99", .currency = "USD"};
  button->SetCostModel({.type = CostType::Purchase, .productId = "avatar_bundle", .purchaseItem = item});
  Step();
  EXPECT_EQ(TextOf(*button, "PriceText"), "1.99 USD");
  EXPECT_TRUE(IsShown("Price") && !IsShown("Coins"));

  // The store has not reported the product yet: no price at all rather than a wrong one.
  button->SetCostModel({.type = CostType::Purchase, .productId = "avatar_bundle"});
  Step();
  EXPECT_TRUE(!IsShown("Price") && !IsShown("Coins") && !IsShown("Ads"));

  // A cost in stars has no part to show it, so it is refused with an exception and not left blank.
  EXPECT_THROW(button->SetCostModel({.type = CostType::Star, .amount = 3}), std::out_of_range);
}

TEST_F(CostButtonTest, AnAdCostWaitsForAReadyAdAndGrowsWithEachWatchedOne) {
  const Ref<CostButton> button = ShowButton();
  button->SetCostModel(Ads(1, 3));
  Step();
  EXPECT_NEAR(FillOf(*button), 1.f / 3, 0.001f);
  EXPECT_EQ(TextOf(*button, "AdCount"), "1/3");
  // No ad has been reported ready yet, so the loading sign stands in place of the whole content.
  EXPECT_TRUE(!IsShown("Content") && IsShown("Loading"));

  button->SetAdLoadingState(true);
  Step();
  EXPECT_TRUE(IsShown("Content/Ads") && !IsShown("Loading"));

  // The count in the cost goes up first, and AdWatched then brings the display after it. At 0.1
  // seconds the text still says 1/3; by 0.3 the task is done and both text and fill show two of
  // three.
  button->Cost().IncreaseWatchCount();
  const Task<> watched = button->AdWatched();
  RunFor(0.1f);
  EXPECT_EQ(TextOf(*button, "AdCount"), "1/3");
  EXPECT_FALSE(watched.IsDone());
  RunFor(0.2f);
  EXPECT_TRUE(watched.IsDone());
  EXPECT_NEAR(FillOf(*button), 2.f / 3, 0.001f);
  EXPECT_EQ(TextOf(*button, "AdCount"), "2/3");
}

TEST_F(CostButtonTest, TheAdStateLeavesOtherCostsAlone) {
  const Ref<CostButton> button = ShowButton();
  button->SetCostModel({.type = CostType::Coin, .amount = 20});
  button->SetAdLoadingState(false);
  Step();
  EXPECT_TRUE(IsShown("Content/Coins") && !IsShown("Loading"));
  // The flag was kept, so the ad cost that follows starts out waiting.
  button->SetCostModel(Ads(0, 2));
  Step();
  EXPECT_TRUE(IsShown("Loading") && !IsShown("Content"));
}

TEST_F(CostButtonTest, AnAdThatStaysAwayForFifteenSecondsIsReportedOnce) {
  const Ref<CostButton> button = ShowButton(true);
  button->SetCostModel(Ads(0, 3));
  button->SetAdLoadingState(false);
  // The ad arrives one second before the limit. The two seconds that follow would pass it, so they
  // show that the arrival stopped the wait.
  RunFor(CostButton::AdLoadingTimeout - 1);
  button->SetAdLoadingState(true);
  RunFor(2);
  EXPECT_FALSE(IsShown("Error"));

  button->SetAdLoadingState(false);
  // A new absence is timed from its own start, and needs the full timeout again before the error
  // shows.
  RunFor(CostButton::AdLoadingTimeout + 0.1f);
  EXPECT_TRUE(IsShown("Error"));
  // An ad that becomes ready clears the error without a new cost being set.
  button->SetAdLoadingState(true);
  Step();
  EXPECT_FALSE(IsShown("Error"));
}

TEST_F(CostButtonTest, AButtonThatIsOffNeitherTakesTapsNorSinks) {
  const Ref<CostButton> button = ShowButton();
  button->SetCostModel({.type = CostType::Coin, .amount = 20});
  int clicks = 0;
  button->Clicked().Subscribe(probe.Get(), [&clicks] { ++clicks; });
  button->SetInteractable(false);
  Step();
  host.Tap(button->GetNode().WorldRect().Center());
  Step();
  EXPECT_EQ(clicks, 0);
  // The press animation is a component of its own and has to be switched off too, or the button
  // would still sink under a finger.
  EXPECT_FALSE(button->GetNode().Get<Ui::PointerScaleAnimation>().IsEnabled());
  button->SetInteractable(true);
  host.Tap(button->GetNode().WorldRect().Center());
  Step();
  // One click and not two: the tap made while the button was off was dropped, not kept for later.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Kelvo::Lumora::Shop
