#include <nlohmann/json.hpp>

#include "app/services/ads/ad_mon_available_task.h"
#include "app/services/ads/interstitial_ad_controller.h"
#include "app/services/ads/max_ad_monetization_service.h"
#include "engine/http/http_client.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/ads/ad_tasks.h"
#include "kit/time/time_model.h"
#include "platform/desktop/record_file.h"
#include "protocol/messages.h"
#include "tests/app/services/services_test.h"
#include "tests/support/window_pictures.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Services {

namespace {

class AdsTest : public ServicesTest {
 protected:
  AdsTest() {
    root->Bind<MaxAdMonetizationService, IAdMonetizationController>();
    root->Bind<AdMonAvailableTask>();
    root->Bind<AdWatchTask>();
    root->Bind<InterstitialAdController>();
    Start();
  }

  // Presses the button for a life, taps `choice` on the ad if one is given, and tells how that ended.
  std::string Press(std::string_view choice = {}) {
    std::string outcome;
    const auto note = [&outcome](const char* text) { return [&outcome, text] { outcome += text; }; };
    const ShowAndConsumeRewardedAdCallbacks callbacks{.grantedRewardConsumeSuccess = note("paid late"),
                                                      .showRewardedAdNotReady = note("not ready"),
                                                      .showRewardedAdFail = note("not watched"),
                                                      .showedRewardedAdConsumeSuccess = note("paid"),
                                                      .showedRewardedAdConsumeFail = note("unconfirmed")};
    const Task<> press =
        root->Make<ShowAndConsumeRewardedAdTask>("life_refill", Ref(&Get<AdWatchTask>()), callbacks)->Execute();
    if (!choice.empty()) Tap(choice);
    Finish(press);
    host.Step(3);
    return outcome;
  }
  int LifeAdsCounted() { return Get<AdMonModel>().LifeRefillPlacement()->WatchedAdCount(); }
};

TEST_F(AdsTest, OnlyAnAdWatchedToTheEndPaysAndOnlyOnce) {
  EXPECT_EQ(Press(), "not ready");
  LogIn();
  EXPECT_EQ(Press("WatchToEnd"), "paid");
  EXPECT_EQ(Press("Skip"), "not watched");
  EXPECT_EQ(Press("FailToPlay"), "not watched");
  EXPECT_EQ(LifeAdsCounted(), 1);
  EXPECT_EQ(server.RequestCount("/ad-watched"), 1);
}

// The glyphs are drawn ahead a frame at a time from the start; the sheet's first frame would otherwise draw them all.
TEST_F(AdsTest, TheAdsSheetOpensWithItsWordsDrawn) {
  LogIn();
  scope.Resolve<Terms>().SetLanguage(Terms::Japanese);
  GlyphPredrawer& glyphs = scope.Resolve<GlyphPredrawer>();
  // Room for a few Japanese glyphs a frame, so that the words take more than the frames between the ad's loading and
  // its sheet, and are drawn well within the longest that the sheet waits, a second, unless the machine is too busy.
  constexpr std::chrono::milliseconds Budget{30};
  glyphs.SetFrameBudget(Budget);
  glyphs.Start();
  const std::vector<std::string> words{"Platform/ad_heading", "Platform/ad_message",      "Platform/WatchToEnd",
                                       "Platform/Skip",       "Platform/VisitAdvertiser", "Platform/FailToPlay"};
  ASSERT_FALSE(glyphs.HasDrawnTerms(words));
  const auto drawingTime = [] {
    return Font::Get(FontWeight::Black).DrawingTime() + Font::Get(FontWeight::Bold).DrawingTime();
  };
  const std::chrono::nanoseconds drawnBefore = drawingTime();
  const Task<> press = root->Make<ShowAndConsumeRewardedAdTask>("life_refill", Ref(&Get<AdWatchTask>()),
                                                                ShowAndConsumeRewardedAdCallbacks{})
                           ->Execute();
  // As of the frame before the sheet shows.
  bool wereDrawn = false;
  int frames = 0;
  ASSERT_TRUE(host.RunUntil(
      [&] {
        if (host.FindVisible("WatchToEnd")) return true;
        wereDrawn = glyphs.HasDrawnTerms(words);
        ++frames;
        return false;
      },
      5));
  // A machine busy enough to make each glyph many times slower fills the frames' room and still leaves words undrawn
  // when the second is up; the sheet shows then. A sheet that showed sooner, or a second in which the glyphs were not
  // drawn at the pace allowed, would leave them undrawn too.
  constexpr int SecondOfFrames = 60;
  const bool waitedOnBusyMachine =
      frames >= SecondOfFrames && drawingTime() - drawnBefore >= SecondOfFrames / 2 * Budget;
  EXPECT_TRUE(wereDrawn || waitedOnBusyMachine)
      << "the sheet showed after " << frames << " frames, with "
      << std::chrono::duration_cast<std::chrono::milliseconds>(drawingTime() - drawnBefore).count() << " ms of drawing";
  Tap("WatchToEnd");
  Finish(press);
}

// The sheet is the first over the town to draw the kit's page of cards: in a window it shows once its pictures are
// decoded, rather than decode them in the frame that it first shows in.
TEST_F(AdsTest, TheAdsSheetShowsOnceItsPicturesAreDecoded) {
  LogIn();
  const Testing::WindowPictures pictures(scope);
  const Task<> press = root->Make<ShowAndConsumeRewardedAdTask>("life_refill", Ref(&Get<AdWatchTask>()),
                                                                ShowAndConsumeRewardedAdCallbacks{})
                           ->Execute();
  EXPECT_TRUE(
      Testing::ShowsWithItsPicturesReady([this] { host.Step(); }, [this] { return host.FindVisible("Sheet"); }));
  Tap("WatchToEnd");
  Finish(press);
}

TEST_F(AdsTest, AnUnconfirmedRewardIsPaidByTheNextPressWithoutAnAd) {
  LogIn();
  server.SetSwitch("error", "/ad-watched=500");
  EXPECT_EQ(Press("WatchToEnd"), "unconfirmed");
  server.SetSwitch("error", "off");
  EXPECT_EQ(Press(), "paid late");
  EXPECT_FALSE(Get<IAdMonetizationController>().IsGrantedRewardedAd("life_refill"));
}

TEST_F(AdsTest, AConfirmationAfterTheTimeOutIsStillCounted) {
  LogIn();
  Get<HttpClient>().HoldPath("/ad-watched", 12);
  EXPECT_EQ(Press("WatchToEnd"), "unconfirmed");
  EXPECT_EQ(LifeAdsCounted(), 0);
  host.RunFor(3);
  EXPECT_EQ(LifeAdsCounted(), 1);
}

TEST_F(AdsTest, FailedLoadsAreRetriedEverMoreSlowly) {
  Platform::SaveState(*probe, "ads", {{"no_fill", true}});
  std::vector<double> failures;
  Get<IAdMonetizationController>().AdDownloadFail.Subscribe(probe.Get(), [&](const KelvoAdInfo& ad) {
    if (ad.adType == "rewarded") failures.push_back(runtime.Time());
  });
  LogIn();
  host.RunFor(14);
  ASSERT_EQ(failures.size(), 4u);
  for (int retry = 1; retry < 4; ++retry) EXPECT_NEAR(failures[retry] - failures[retry - 1], 1 << retry, 0.1);
  EXPECT_EQ(Press(), "not ready");

  Platform::SaveState(*probe, "ads", Platform::Json::object());
  host.RunFor(17);
  EXPECT_EQ(Press("WatchToEnd"), "paid");
}

TEST_F(AdsTest, AnInterstitialWaitsForTheTutorialTheDelayAndEnoughLevels) {
  LogIn();
  Wire::AdMonConfigT config;
  config.level_end_interstitial_limit = 5;
  config.level_end_interstitial_sequential_ad_level_count = 1;
  config.interstitial_ad_time_delay_seconds = 5;
  AdMonModel& model = Get<AdMonModel>();
  model.SetValue(true, true, &config);
  const auto showsAd = [this] {
    Get<Player::TimeModel>().UpdateTime();
    const Task<> attempt = Get<InterstitialAdController>().TryShowAd(AdMonPlacement::LevelEnd);
    if (attempt.IsDone()) return false;
    Tap("Skip");
    Finish(attempt);
    return true;
  };
  model.LevelEndPlacement()->LevelEnded();
  host.RunFor(6);
  EXPECT_FALSE(showsAd()) << "before the tutorial";
  Get<Tutorials::TutorialModel>().SetTutorialsAsCompleted();
  EXPECT_TRUE(showsAd());

  model.LevelEndPlacement()->LevelEnded();
  EXPECT_FALSE(showsAd()) << "too soon";
  host.RunFor(6);
  EXPECT_TRUE(showsAd());
  host.RunFor(6);
  EXPECT_FALSE(showsAd()) << "no level won since";
}

}  // namespace

}  // namespace Kelvo::Lumora::Services
