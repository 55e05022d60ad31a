/*
 * Sends single commands for the configuration, reports, ads, the video meter, endless offers and
 * feedback to the scripted server, then checks the request that went out and the models that the
 * reply changed. Feedback takes two stages: the reply to the report names upload addresses, and
 * the picture and the log then go to those.
 */
#include "app/network/ad_mon_available_web_command.h"
#include "app/network/feedback_web_command.h"
#include "app/network/fetch_game_config_request_web_command.h"
#include "app/network/progress_loss_feedback_web_command.h"
#include "app/network/update_push_credentials_command.h"
#include "app/network/update_store_review_state_command.h"
#include "app/popups/feedback_model.h"
#include "app/popups/store_review_model.h"
#include "app/services/notifications/push_notification_model.h"
#include "app/shop/model/in_game_costs_model.h"
#include "engine/assets/bitmap.h"
#include "engine/storage/files.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/ads/ad_mon_seen_web_command.h"
#include "kit/time/time_model.h"
#include "meta/live_events/video_meter/video_meter_model.h"
#include "meta/offers/network/buy_free_endless_offer_command.h"
#include "meta/offers/network/endless_offer_claim_chest_command.h"
#include "protocol/commands/video_meter_state_web_command.h"
#include "protocol/commands/video_meter_timeout_web_command.h"
#include "protocol/commands/video_meter_watch_command.h"
#include "protocol/messages.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Network {
namespace {

using Services::AdMonPlacement;

TEST_F(CommandTest, TheConfigurationOverridesOnlyThePricesItNames) {
  Wire::FetchGameConfigResponseT config;
  config.level_fail_tracking = {3, 4};
  Wire::BoosterCostT& cost = Add(config.booster_costs);
  cost.booster_type = Wire::BoosterType::EXTRA_SLOT;
  cost.coin_cost = 9;
  Reply("/fetch-game-config", config);
  EXPECT_TRUE(Answer(Get<FetchGameConfigRequestWebCommand>().Send()));
  EXPECT_EQ(Get<Shop::InGameCostsModel>().BoosterCostCoin(BoosterType::ExtraSlot), 9);
  // The reply names the extra slot alone, so the undo price of 60 has to be what the game held
  // without it.
  EXPECT_EQ(Get<Shop::InGameCostsModel>().BoosterCostCoin(BoosterType::Undo), 60);
}

TEST_F(CommandTest, ReportsCarryTheirValues) {
  Get<Popups::StoreReviewModel>().hasMadeReview = true;
  Get<UpdateStoreReviewStateCommand>().Send();
  Get<Services::PushNotificationModel>().pushUserId = "user";
  Get<Services::PushNotificationModel>().pushToken = "token";
  Get<UpdatePushCredentialsCommand>().Send(300);
  // The two sends above are not waited for themselves, so their requests must have arrived by the
  // time that this call is over, when Sent looks for them.
  Answer(Get<VideoMeterTimeoutWebCommand>().Send());
  EXPECT_TRUE(Sent<Wire::UserSeenStoreReviewPopupRequestT>("/user-seen-store-review-popup").made_review);
  const auto push = Sent<Wire::UpdatePushCredentialsRequestT>("/push-credentials");
  EXPECT_EQ(std::tie(push.one_signal_id, push.push_token, push.time_zone), std::tuple("user", "token", 300));
  EXPECT_NO_THROW(Sent<Wire::VideoMeterTimeoutRequestT>("/video-meter-timeout"));
  // No reply is scripted for this path, so the call fails and says so in the log, although its
  // request did go out.
  EXPECT_TRUE(log.Contains("[VideoMeterTimeoutWebCommand] failed"));

  Answer(Get<AdMonSeenWebCommand>().Send(AdMonPlacement::LevelComplete, 4));
  EXPECT_EQ(Sent<Wire::AdMonSeenRequestT>("/ad-watched").placement_type,
            Wire::PlacementType::LEVEL_COMPLETE_MULTIPLIER);
  // Both calls pass 4 as the second argument, but only the avatar bundle placement sends it on, as
  // the bundle id in extra_data.
  EXPECT_FALSE(Sent<Wire::AdMonSeenRequestT>("/ad-watched").extra_data);
  Answer(Get<AdMonSeenWebCommand>().Send(AdMonPlacement::AvatarBundle, 4));
  EXPECT_EQ(Sent<Wire::AdMonSeenRequestT>("/ad-watched").extra_data->bundle_id, 4);
}

TEST_F(CommandTest, AdLimitsSurviveARefreshButNotAFailure) {
  Wire::AdMonAvailableResponseT available;
  Wire::AdMonConfigT& config = Add(available.config);
  config.life_refill_amount = 1;
  config.life_refill_limit = 2;
  config.level_end_interstitial_limit = 5;
  // A limit of -1 does not bar the placement: the town's ad can be watched below once the delay is
  // over.
  config.town_complete_interstitial_limit = -1;
  config.interstitial_ad_time_delay_seconds = 300;
  Reply("/ad-mon-available", available);
  auto& ads = Get<Services::AdMonModel>();
  Answer(Get<AdMonAvailableWebCommand>().Send());
  EXPECT_EQ(ads.LifeRefillPlacement()->LifeToAdd(), 2);
  EXPECT_FALSE(ads.TownCompletePlacement()->CanWatchAd());

  // Moves the clock by the configured 300 seconds and has TimeModel take that up. This alone opens
  // the town's ad, while the one at a level's end also waits for LevelEnded.
  runtime.GetWallClock().Advance(std::chrono::seconds(300));
  Get<Player::TimeModel>().UpdateTime();
  EXPECT_TRUE(ads.TownCompletePlacement()->CanWatchAd());
  EXPECT_FALSE(ads.LevelEndPlacement()->CanWatchAd());
  ads.LevelEndPlacement()->LevelEnded();
  EXPECT_TRUE(ads.LevelEndPlacement()->CanWatchAd());
  ads.AdWatched(AdMonPlacement::LifeRefill);
  // The same reply is applied a second time. The ad watched just before must still count, so the
  // refresh may not open the life refill again.
  Answer(Get<AdMonAvailableWebCommand>().Send());
  EXPECT_FALSE(ads.LifeRefillPlacement()->CanWatchAd());
  EXPECT_FALSE(ads.LevelEndPlacement()->CanWatchAd());

  http->SetReachable(false);
  EXPECT_FALSE(Answer(Get<AdMonAvailableWebCommand>().Send()));
  EXPECT_TRUE(ads.Initialized());
  // After a failed fetch the model counts as initialized but has no life refill placement, so a
  // caller has to test the pointer before using it.
  EXPECT_FALSE(ads.LifeRefillPlacement());
}

TEST_F(CommandTest, VideoMeterRewardsPileUpUntilClaimed) {
  auto& meter = Get<LiveEvents::VideoMeterModel>();
  Wire::VideoMeterEventStateResponseT state;
  state.duration_seconds = 60;
  // The player starts with 1 watched ad, and the check point lies at 2.
  Add(state.user_video_meter_state).watch_count = 1;
  Add(state.check_points).target_ad_watch_count = 2;
  Reply("/video-meter-state", state);
  meter.SetData(*Answer(Get<VideoMeterStateWebCommand>().Send()));

  Wire::VideoMeterAdWatchResponseT watched;
  AddCoins(watched.rewards, 10);
  Reply("/video-meter-watched", watched);
  // This reply has rewards but no state of the user's meter, which makes the whole call a failure.
  EXPECT_FALSE(Answer(Get<VideoMeterWatchCommand>().Send(meter.watchCount)));
  Add(watched.user_video_meter_state).watch_count = 2;
  Reply("/video-meter-watched", watched);
  // The request carries the model's own count: 1 at first, then the 2 that the first reply
  // brought. Each reply adds one reward to those still unclaimed, so the same numbers, 1 and 2,
  // also fit the size of the list.
  for (const int expectedCount : {1, 2}) {
    const auto reply = Answer(Get<VideoMeterWatchCommand>().Send(meter.watchCount));
    ASSERT_TRUE(reply);
    meter.SetData(*reply);
    EXPECT_EQ(Sent<Wire::VideoMeterAdWatchRequestT>("/video-meter-watched").watch_count, expectedCount);
    EXPECT_EQ(std::ssize(meter.claimableRewards), expectedCount);
  }
  EXPECT_TRUE(meter.CanShow());
  meter.ClaimedAllRewards();
  EXPECT_FALSE(meter.CanShow());
}

TEST_F(CommandTest, EndlessOfferClaimsReturnTheirRewards) {
  Wire::BuyFreeEndlessOfferResponseT cell;
  AddCoins(cell.rewards, 10);
  Reply("/buy-free-endless-offer", cell);
  EXPECT_EQ(Answer(Get<BuyFreeEndlessOfferCommand>().Send(5, 3))->at(0).amount, 10);
  EXPECT_EQ(Sent<Wire::BuyFreeEndlessOfferRequestT>("/buy-free-endless-offer").offer_id, 5);
  EXPECT_EQ(Sent<Wire::BuyFreeEndlessOfferRequestT>("/buy-free-endless-offer").cell, 3);

  Reply("/claim-chest", Wire::EndlessOfferClaimChestResponseT());
  // A reply without rewards is still a success, with an empty list as its result.
  EXPECT_TRUE(Answer(Get<EndlessOfferClaimChestCommand>().Send(2, 5))->empty());
  EXPECT_EQ(Sent<Wire::EndlessOfferClaimChestRequestT>("/claim-chest").chest_index, 2);
}

class FeedbackTest : public CommandTest {
 protected:
  // The log's address is a parameter so that a test can point it away from the server.
  void ReplyWithAddresses(const std::string& path, std::string logUrl) {
    Wire::FeedbackResponseT addresses;
    addresses.picture_urls = {server.Url("/picture"), server.Url("/spare")};
    addresses.log_url = std::move(logUrl);
    Reply(path, addresses);
    server.Answer("/log", {});
  }

  bool SendWithPicture(ByteSpan picture) {
    ReplyWithAddresses("/feedback", server.Url("/log"));
    auto& form = Get<Popups::FeedbackModel>();
    form.feedbackMessage = "Hello";
    form.feedbackImagePath = folder.Path() / "picture";
    WriteFileAtomically(form.feedbackImagePath, picture);
    const auto sending = Get<FeedbackWebCommand>().Send();
    // Send empties the message at once, before any reply is in. The request must have its own copy
    // by then, since "Hello" still reaches the server.
    EXPECT_EQ(form.feedbackMessage, "");
    return Answer(sending);
  }
};

TEST_F(FeedbackTest, UploadsAScaledPictureAndAnAsciiLog) {
  KelvoLogger::Info("café 石!");
  // A picture 100 wide and 1920 high arrives 50 wide, so it is halved; with its shape kept, that
  // makes it 960 high.
  EXPECT_TRUE(SendWithPicture(Bitmap::Blank(100, 1920).EncodePng()));
  EXPECT_EQ(Sent<Wire::FeedbackRequestT>("/feedback").message, "Hello");
  const auto picture = server.Requests("/picture").at(0);
  // JPEG data starts with the bytes FF D8, so the PNG was encoded anew on its way.
  EXPECT_TRUE(picture.body.starts_with("\xff\xd8"));
  EXPECT_EQ(Bitmap::Decode(AsBytes(picture.body)).value().width, 50);
  const auto logFile = server.Requests("/log").at(0);
  EXPECT_EQ(logFile.method, "PUT");
  // One question mark stands for a whole character, not for each of its UTF-8 bytes: é takes two
  // bytes and 石 three, yet both leave a single mark.
  EXPECT_NE(logFile.body.find("caf? ?!"), std::string::npos);
}

TEST_F(FeedbackTest, AnUnreadablePictureDoesNotSpoilTheReport) {
  // The file exists but cannot be decoded, which skips the upload and lets the rest of the report
  // go on.
  EXPECT_TRUE(SendWithPicture(AsBytes("no picture")));
  EXPECT_TRUE(server.Requests("/picture").empty());
}

TEST_F(FeedbackTest, TheLogIsNeverWrittenToALocalFile) {
  const auto target = folder.Path() / "target";
  // The reply decides where the log goes, so a file address in it has to make the command fail
  // before anything is written. The same command then succeeds with an address on the server,
  // which shows that the address made the difference.
  ReplyWithAddresses("/feedback/v2", "file://" + target.string());
  EXPECT_FALSE(Answer(Get<ProgressLossFeedbackWebCommand>().Send()));
  EXPECT_FALSE(std::filesystem::exists(target));
  ReplyWithAddresses("/feedback/v2", server.Url("/log"));
  EXPECT_TRUE(Answer(Get<ProgressLossFeedbackWebCommand>().Send()));
}

}  // namespace
}  // namespace Kelvo::Lumora::Network
