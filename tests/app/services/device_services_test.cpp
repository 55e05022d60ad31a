/*
 * Runs the notification, audio, download and picture services on the headless host, with desktop
 * record files and the local server behind them. A test that needs more services binds them in
 * `root` before `Start`, which builds that scope. Results are read where a service leaves them:
 * the stored notifications, the mixer's voices, an order's status or the log. Work done aside
 * needs frames, so tests run the host or call `Finish` before they look at its result.
 */
#include <nlohmann/json.hpp>

#include "app/services/assets/cache_manager.h"
#include "app/services/assets/local_lru_cache.h"
#include "app/services/images/profile_picture_service.h"
#include "app/services/notifications/local_notification_service.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/log/log_settings.h"
#include "meta/journey/model/journey_main_model.h"
#include "platform/desktop/record_file.h"
#include "protocol/messages.h"
#include "tests/app/services/services_test.h"
#include "tests/meta/journey/journey_season.h"
#include "ui/audio/audio_container.h"
#include "ui/audio/main_audio_controller.h"
#include "ui/audio/user_local_settings_view_model.h"

namespace Kelvo::Lumora::Services {

namespace {

TEST_F(ServicesTest, LeavingAddsOneReminderForFullLivesAndComingBackRemovesIt) {
  root->Bind<LocalNotificationService>();
  Start();
  // Reads the stored list afresh at each call, so each count shows what the latest pause or resume
  // left there.
  const auto pending = [this] { return Platform::LoadState(*probe, "notifications", Platform::Json::object()); };
  runtime.Pause();
  EXPECT_EQ(pending().size(), 6u) << "lives are full";
  runtime.Resume();

  // Three lives fewer leaves room to refill, so the next pause stores the six reminders from
  // before and one for the lives: 6 + 1 = 7.
  Me().Update({.lifeToAdd = -3});
  runtime.Pause();
  EXPECT_EQ(pending().size(), 7u);
  runtime.Resume();
  // Back in the foreground, the changes of a frame are written as it ends.
  host.RunFor(0.1f);
  EXPECT_EQ(pending().size(), 6u);
  // Quitting straight after the pause must leave the stored reminders in place, as they are meant
  // for the time when the game is not running.
  runtime.Pause();
  runtime.Quit();
  ASSERT_EQ(pending().size(), 7u);
  EXPECT_EQ(pending().back().at("title"), "Your lives are full!");
}

TEST_F(ServicesTest, LeavingWithOnlyTheGoldChestToClaimRemindsOfTheSeason) {
  root->Bind<LocalNotificationService>();
  Start();
  const Journey::Testing::Season season(3600, {1, 3, 2});
  auto& journey = Get<Journey::JourneyMainModel>();
  journey.Update(season.event, season.config);
  const auto state = Journey::Testing::Season::State(3, 25, Wire::JourneyRoadTicketType::GOLD);
  journey.UpdateUserState(&state);
  // With no reward ids waiting, the gold chest is the only thing left to claim, so the season's
  // reminder below can come from nothing else.
  ASSERT_TRUE(journey.ShouldClaimGoldChest() && journey.UserStateModel().waitingClaimRewardIds.empty());
  runtime.Pause();
  const auto pending = Platform::LoadState(*probe, "notifications", Platform::Json::object());
  // Six as with full lives, one for the lives and one for the season make eight; the season's is
  // stored last.
  ASSERT_EQ(pending.size(), 8u) << "the pass raises the lives' capacity, so the lives are reminded of too";
  EXPECT_EQ(pending.back().at("title"), "Collect rewards on Spring Journey!");
}

TEST_F(ServicesTest, AThemeChosenWhileMusicIsOffStartsWhenItIsSwitchedOn) {
  root->Bind<Popups::UserLocalSettingsViewModel>();
  root->Bind<KelvoAudioManager>();
  root->Bind<Ui::MainAudioService, Ui::IMainAudioService>();
  root->Bind<Ui::MainAudioController>();
  Start();
  auto& audio = Get<Ui::MainAudioController>();
  const Mixer& mixer = Get<Mixer>();
  audio.PlayLastMusic();
  EXPECT_FALSE(mixer.IsPlaying(Mixer::FirstMusicVoice)) << "there is no clip for no theme";
  Get<Popups::UserLocalSettingsViewModel>().SetMusicEnabled(false);
  // The theme asked for here is silent but remembered: PlayLastMusic starts it further down, once
  // music is on.
  audio.PlayLevelTheme();
  audio.PlayTileTap();
  audio.PlayTileTap();
  EXPECT_FALSE(mixer.IsPlaying(Mixer::FirstMusicVoice));
  // The two taps sound on voices 0 and 1 at the same time, so switching music off leaves the
  // effects alone and a second tap does not cut the first.
  EXPECT_TRUE(mixer.IsPlaying(0) && mixer.IsPlaying(1));

  Get<Popups::UserLocalSettingsViewModel>().SetMusicEnabled(true);
  audio.PlayLastMusic();
  // The clip is read aside, so the voice starts some frames after the call rather than within it.
  ASSERT_TRUE(host.RunUntil([&] { return mixer.IsPlaying(Mixer::FirstMusicVoice); }, 5));
  EXPECT_EQ(mixer.Clip(Mixer::FirstMusicVoice)->Name(), "PuzzleTheme");

  const auto other = std::make_shared<AudioClip>("MainTheme", Get<AssetStore>().LoadBytes("MainTheme"));
  const Task<> fade = Get<KelvoAudioManager>().PlayMusicWithTransition({{other}, /*loop=*/true});
  host.RunFor(0.5f);
  // Half a second into the transition the old theme has faded to about half and the new one, on
  // the next voice, has risen to about half. When the fade ends, the old theme's voice is free.
  EXPECT_NEAR(mixer.Volume(Mixer::FirstMusicVoice), 0.5, 0.05);
  EXPECT_NEAR(mixer.Volume(Mixer::FirstMusicVoice + 1), 0.5, 0.05);
  Finish(fade);
  EXPECT_FALSE(mixer.IsPlaying(Mixer::FirstMusicVoice));
}

// A theme takes megabytes to read and check, more than a frame may wait.
TEST_F(ServicesTest, AThemeIsReadAsideAndOneReplacedOrStoppedMeanwhileNeverPlays) {
  root->Bind<Popups::UserLocalSettingsViewModel>();
  root->Bind<KelvoAudioManager>();
  root->Bind<Ui::MainAudioService, Ui::IMainAudioService>();
  Start();
  auto& audio = Get<Ui::IMainAudioService>();
  const Mixer& mixer = Get<Mixer>();
  // Names the clip on the first music voice, or gives an empty name when that voice is silent. It
  // does not look at the second music voice.
  const auto playing = [&] {
    return mixer.IsPlaying(Mixer::FirstMusicVoice) ? mixer.Clip(Mixer::FirstMusicVoice)->Name() : "";
  };
  audio.PlayLevelThemeMusic();
  EXPECT_EQ(playing(), "") << "read on the main thread";
  // The second choice comes before any frame has run, while the level theme is still being read.
  // After a second only the later choice may be heard.
  audio.PlayMainThemeMusic();
  host.RunFor(1);
  EXPECT_EQ(playing(), "MainTheme");
  // Nothing is heard from a silent mixer, so it is given the theme's length without its megabytes of samples.
  const AudioClip decoded("MainTheme", Get<AssetStore>().LoadBytes("MainTheme"));
  EXPECT_TRUE(mixer.Clip(Mixer::FirstMusicVoice)->Samples().empty());
  EXPECT_EQ(mixer.Clip(Mixer::FirstMusicVoice)->Length(), decoded.Length());
  ASSERT_FALSE(decoded.Samples().empty());
  // No frame runs between this call and the check, so the theme must still be playing as the call
  // returns.
  audio.PlayMainThemeMusic();
  EXPECT_EQ(playing(), "MainTheme") << "the theme that plays needs no read";

  // The stop must also cancel a read under way, or the level theme would start when its bytes
  // arrive. The last request shows that a stop does not block later choices.
  audio.PlayLevelThemeMusic();
  audio.StopMusic();
  host.RunFor(1);
  EXPECT_EQ(playing(), "") << "the stop came after the choice";
  audio.PlayLevelThemeMusic();
  host.RunFor(1);
  EXPECT_EQ(playing(), "PuzzleTheme");
}

// The enumerator has the same name as the catalogue key that the test below adds.
enum class Jingle { Missing };

TEST_F(ServicesTest, AClipThatCannotBeReadIsLoggedAndLeavesNoSound) {
  Start();
  KelvoLogger::Initialize(LogSettings::SettingsBuilder(dataFolder.Path()).Build());
  std::string log;
  // Declared after `log`, so it is destroyed first: the logger is terminated before the string
  // that its subscriber writes to is gone, even when an assertion ends the test early.
  const Finally closeLog([] { KelvoLogger::Terminate(); });
  KelvoLogger::Subscribe([&log](std::string_view line) { log += line; });
  // The entry is listed in the catalogue but no file is written for it, so the key is known and
  // reading it fails.
  const CatalogueEntry missing{.key = "Missing", .labels = {"jingles"}, .digest = ContentDigest("x"), .size = 1};
  Get<AssetStore>().AddCatalogue(FormatCatalogue({{missing}}), "jingles.json");
  using Jingles = AudioContainer<Jingle>;
  const auto jingles = root->Make<Jingles>("jingles", Jingles::Keeping::WhileHeld);
  host.RunFor(0.1f);
  // The load still completes, with an empty clip, so a caller that waits for it is not left
  // hanging.
  EXPECT_FALSE(Finish(jingles->LoadAudioItem(Jingle::Missing)).audioClip);
  EXPECT_NE(log.find("'Missing' is not at"), log.npos) << log;
}

TEST_F(ServicesTest, OrdersAreServedByPriorityAndThenInTurn) {
  Start();
  const auto cache = root->Make<CacheManager>();
  std::vector<std::string> served;
  using enum PriorityLevel;
  // The low order is placed first and served last. The two high ones keep the order in which they
  // were placed, and the failure of the first does not hold up those behind it.
  for (const auto& [key, level] : {std::pair{"TileTap", Low}, {"NoSuchKey", High}, {"TileMerge", High}}) {
    cache->CacheOrder(key, level,
                      [&served, key](DownloadStatus status) { served.push_back(key + (" " + EnumName(status))); });
  }
  EXPECT_TRUE(served.empty());
  // Orders only queue until this call, which serves all three before it returns: no frame is run
  // before the check.
  cache->TurnOnAutoDownload();
  EXPECT_EQ(served, (std::vector<std::string>{"NoSuchKey Fail", "TileMerge Downloaded", "TileTap Downloaded"}));
}

TEST_F(ServicesTest, AFailedDownloadSucceedsWhenOrderedAgain) {
  Start();
  AssetStore& assets = Get<AssetStore>();
  assets.SetHostAddress(server.AssetsUrl());
  const std::vector<std::string> keys = assets.AllKeys();
  const auto missing = std::ranges::find_if(keys, [&](const std::string& key) { return !assets.IsPresent(key); });
  ASSERT_NE(missing, keys.end());
  const auto cache = root->Make<CacheManager>();
  cache->TurnOnAutoDownload();
  const auto order = [&] {
    // The callback holds a copy of the completion, and resolving that copy finishes the task taken
    // from this one.
    const Completion<DownloadStatus> done;
    cache->CacheOrder(*missing, PriorityLevel::High, [done](DownloadStatus status) { done.Resolve(status); });
    return Finish(done.GetTask());
  };
  server.Stop();
  // The same key is ordered three times: it fails with the server down, is fetched once the server
  // is back, and is then found already downloaded.
  EXPECT_EQ(order(), DownloadStatus::Fail);
  server.Start();
  EXPECT_EQ(order(), DownloadStatus::Success);
  EXPECT_EQ(order(), DownloadStatus::Downloaded);
}

TEST_F(ServicesTest, AStoredListKeepsItsMostRecentlyUsedKeys) {
  const auto cache = scope.Make<LocalLRUCache<std::string>>("Recent", 3);
  // With room for three, the list goes a, b, c; using a again makes it b, c, a; adding d drops b
  // and leaves c, a, d.
  for (const char* key : {"a", "b", "c", "a", "d"}) cache->Add(key);
  const auto smaller = scope.Make<LocalLRUCache<std::string>>("Recent", 2);
  smaller->Load();
  // Room for two drops the oldest, c. Loading does not write the shorter list back, so the stored
  // one keeps all three.
  EXPECT_EQ(smaller->Items(), (std::list<std::string>{"a", "d"}));
  EXPECT_EQ(Get<Settings>().GetString("Recent"), R"({"Items":["c","a","d"]})") << "the stored key stays";
}

TEST_F(ServicesTest, PicturesComeFromTheWebOnceAndNeverFromAFile) {
  root->Bind<ImageRepo>();
  Start();
  const auto pictures = root->Make<ProfilePictureService>();
  const Sprite fallback = Finish(pictures->GetPictureWithUrl(""));
  EXPECT_NE(Finish(pictures->GetPictureWithUrl(server.BaseUrl() + "/pictures/{0}x{1}.png")), fallback);
  const auto file = ContentLayout::BesideProgram().ServerFiles() / "social_picture.png";
  EXPECT_EQ(Finish(pictures->GetPictureWithUrl("file://" + file.string())), fallback);

  const std::string address = server.BaseUrl() + "/pictures/100x100.png";
  server.Stop();
  // A new repository has nothing in memory and the server is stopped, so the picture can only come
  // from disk. It was saved by the request above, whose {0} and {1} were filled in as 100 and 100.
  EXPECT_TRUE(Finish(root->Make<ImageRepo>()->GetImage(address)).sprite) << "from the disk";
}

// A friend's picture, decoded, stays in memory while it is shown or among the last asked for, and is read from the disk
// again after that.
TEST_F(ServicesTest, APictureStaysInMemoryOnlyWhileShownOrAskedForLately) {
  root->Bind<ImageRepo>();
  Start();
  auto& pictures = Get<ImageRepo>();
  const auto address = [](size_t index) { return fmt::format("https://pictures.test/{}.png", index); };
  const Sprite shown = Finish(pictures.SaveImage(address(0), Bitmap::Blank(4, 4)));
  // Only a weak reference is kept, and the sprite itself ends with this statement, so from here
  // the repository alone keeps the texture alive.
  const std::weak_ptr<Texture> unshown = Finish(pictures.SaveImage(address(1), Bitmap::Blank(2, 2))).texture;
  ASSERT_FALSE(unshown.expired()) << "among the last asked for";
  EXPECT_EQ(Finish(pictures.LoadImageFromCache(address(0))), shown) << "the same picture, found at once";

  // Saves exactly KeptRecently more pictures, enough to push both earlier ones out of the recent
  // list. The first survives because `shown` still holds it.
  for (size_t index = 2; index < 2 + ImageRepo::KeptRecently; ++index) {
    Finish(pictures.SaveImage(address(index), Bitmap::Blank(2, 2)));
  }
  EXPECT_TRUE(unshown.expired()) << "nothing shows it any more";
  EXPECT_EQ(Finish(pictures.LoadImageFromCache(address(0))), shown) << "what is shown stays";
  const Sprite again = Finish(pictures.LoadImageFromCache(address(1)));
  ASSERT_TRUE(again) << "from the disk";
  // The size tells the two apart: the second picture was saved as 2 by 2, the first as 4 by 4.
  EXPECT_EQ(again.size, glm::vec2(2, 2));
}

TEST_F(ServicesTest, APicturesQueryStaysOutOfTheLog) {
  root->Bind<ImageRepo>();
  Start();
  KelvoLogger::Initialize(LogSettings::SettingsBuilder(dataFolder.Path()).Build());
  std::string log;
  const Finally closeLog([] { KelvoLogger::Terminate(); });
  KelvoLogger::Subscribe([&log](std::string_view line) { log += line; });
  // The picture is asked for at a missing address so that the request is logged. The line must
  // keep the path, which helps to find the fault, and drop everything in the query.
  Finish(root->Make<ProfilePictureService>()->GetPictureWithUrl(server.BaseUrl() + "/missing.png?token=secret"));
  EXPECT_NE(log.find("/missing.png"), log.npos);
  EXPECT_EQ(log.find("secret"), log.npos);
}

}  // namespace

}  // namespace Kelvo::Lumora::Services
