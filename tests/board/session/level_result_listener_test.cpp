#include "board/session/level_result_listener.h"

#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Game {
namespace {

using Calls = std::vector<std::string>;

// Each feature notes what it hears in one list, which shows the order.
struct Heard final : Object {
  void Note(std::string call) { calls.push_back(std::move(call)); }
  Calls calls;
};

struct Feature : Object {
  explicit Feature(Ref<Heard> heard) : _heard(std::move(heard)) {}
  void Note(std::string call) const { _heard->Note(std::move(call)); }

 private:
  Ref<Heard> _heard;
};

struct LeagueTarget final : Feature, League::ILeagueMainController {
  using Feature::Feature;
  void OnLevelStarted() override { Note("league started"); }
  void OnLevelCompleted() override { Note("league won"); }
  void OnLevelFailed() override { Note("league lost"); }
  League::LeagueMultiplierViewData GetMultiplierDataForGamePopups() const override { return {}; }
  Task<bool> AreAssetsReady() override { return Completed(false); }
};

struct CarRaceTarget final : Feature, CarRace::ICarRaceMainController {
  using Feature::Feature;
  void OnLevelCompleted() override { Note("car race won"); }
};

struct AdsTarget final : Feature, Services::IAdMonetizationController {
  using Feature::Feature;
  void OnLevelCompleted() override { Note("ads won"); }
  bool IsSDKInitialized() const override { return false; }
  bool IsRewardedAdReady() const override { return false; }
  bool IsInterstitialReady() const override { return false; }
  void ShowRewardedAd(std::string_view) override {}
  void ShowInterstitial(std::string_view) override {}
  bool IsGrantedRewardedAd(std::string_view) const override { return false; }
  bool ConsumeRewardedAd(std::string_view) override { return false; }
};

struct VideoMeterTarget final : Feature, LiveEvents::IVideoMeterController {
  using Feature::Feature;
  void OnLevelCompleted() override { Note("video meter won"); }
};

struct KnightsTarget final : Feature, Knights::IKnightsChallengeMainController {
  using Feature::Feature;
  void OnLevelStarted() override { Note("knights started"); }
  void OnLevelCompleted() override { Note("knights won"); }
  void OnLevelFailed() override { Note("knights lost"); }
  Task<bool> AreAssetsDownloaded() override { return Completed(false); }
};

struct JourneyTarget final : Feature, Journey::IJourneyMainController {
  using Feature::Feature;
  void OnLevelCompleted() override { Note("journey won"); }
  Task<> OpenJourneyScene() override { return Completed(); }
  Task<> OnActivateGoldPassButtonClicked(std::string, bool,
                                         std::function<void(bool, Journey::JourneyTicket)>) override {
    return Completed();
  }
};

struct LeaderboardTutorialTarget final : Feature, Leaderboard::ILeaderboardTutorialMainController {
  using Feature::Feature;
  void OnLevelCompleted() override { Note("leaderboard tutorial won"); }
};

struct CardTutorialTarget final : Feature, Cards::ICardCollectionTutorialMainController {
  using Feature::Feature;
  void TryShowTutorialAfterGame() override { Note("card tutorial won"); }
};

struct ProfileTutorialTarget final : Feature, Profile::IProfileAvatarTutorialMainController {
  using Feature::Feature;
  void OnLevelCompleted() override { Note("profile tutorial won"); }
};

struct LadyBugLeagueTarget final : Feature, LadyBug::ILadyBugLeagueController {
  using Feature::Feature;
  void OnLevelStarted() override { Note("ladybug league started"); }
  void OnLevelCompleted() override { Note("ladybug league won"); }
  void OnLevelFailed() override { Note("ladybug league lost"); }
  League::LeagueMultiplierViewData GetMultiplierDataForGamePopups() const override { return {}; }
};

class LevelResultListenerTest : public Testing::RuntimeTest {
 protected:
  LevelResultListenerTest() {
    Bind<LeagueTarget, League::ILeagueMainController>();
    Bind<CarRaceTarget, CarRace::ICarRaceMainController>();
    Bind<AdsTarget, Services::IAdMonetizationController>();
    Bind<VideoMeterTarget, LiveEvents::IVideoMeterController>();
    Bind<KnightsTarget, Knights::IKnightsChallengeMainController>();
    Bind<JourneyTarget, Journey::IJourneyMainController>();
    Bind<LeaderboardTutorialTarget, Leaderboard::ILeaderboardTutorialMainController>();
    Bind<CardTutorialTarget, Cards::ICardCollectionTutorialMainController>();
    Bind<ProfileTutorialTarget, Profile::IProfileAvatarTutorialMainController>();
    Bind<LadyBugLeagueTarget, LadyBug::ILadyBugLeagueController>();
    scope.Bind<LevelResultListener, ILevelResultListener>();
    scope.Build();
  }

  ILevelResultListener& Listener() { return scope.Resolve<ILevelResultListener>(); }

  Ref<Heard> heard = scope.Make<Heard>();

 private:
  template <class Target, class Interface>
  void Bind() {
    scope.BindInstance<Interface>(scope.Make<Target>(heard));
  }
};

// Several features queue what they have to show as they hear of the result, so the order is what the player sees.
TEST_F(LevelResultListenerTest, EachResultReachesItsFeaturesInTheFixedOrder) {
  const std::vector<std::pair<void (ILevelResultListener::*)(), Calls>> cases{
      {&ILevelResultListener::OnShowLevel, {"league started", "ladybug league started", "knights started"}},
      {&ILevelResultListener::OnLevelCompleted,
       {"league won", "car race won", "ads won", "video meter won", "knights won", "journey won",
        "leaderboard tutorial won", "profile tutorial won", "ladybug league won", "card tutorial won"}},
      {&ILevelResultListener::OnShowReplayPopup, {"league lost", "ladybug league lost", "knights lost"}},
      // Leaving is no loss for the ladybug league.
      {&ILevelResultListener::OnExitConfirmed, {"league lost", "knights lost"}},
  };
  for (const auto& [result, expected] : cases) {
    heard->calls.clear();
    (Listener().*result)();
    EXPECT_EQ(heard->calls, expected);
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
