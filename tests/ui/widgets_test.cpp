/*
 * Shows UI widgets in a test scene, moves its time forward in known amounts and reads the
 * resulting nodes back. The formatter tests are plain tables and need no scene. The others share a
 * fixture that binds a silent device and a canned picture service, so that a test can count what a
 * widget asked of the device and recognise a picture from the network. Where a widget acts after a
 * delay, a test looks once before the moment and once after it.
 */
#include "engine/assets/asset_store.h"
#include "engine/assets/texture.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/graphic.h"
#include "kit/rewards/reward_base_model.h"
#include "kit/rewards/rewards_tooltip.h"
#include "platform/i_haptic.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/avatars/avatar_provider.h"
#include "ui/avatars/i_picture_service.h"
#include "ui/panels/gesture_swipe_manager.h"
#include "ui/widgets/formatters.h"
#include "ui/widgets/in_game_notification.h"
#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::Ui {
namespace {

using namespace std::chrono_literals;

// The boundary is exact: 24 h reads "1d 00h", and one second less still reads "23:59:59". The day
// form drops the minutes, and a negative span reads as zero.
TEST(Formatters, CountdownsTakeTheDayFormFromOneWholeDayOn) {
  const std::pair<TimeSpan, std::string> cases[] = {
      {24h + 5h + 3min, "1d 05h"},  {24h, "1d 00h"},      {24h - 1s, "23:59:59"},
      {5h + 3min + 9s, "05:03:09"}, {72h + 1h, "3d 01h"}, {-5s, "00:00:00"},
  };
  for (const auto& [span, text] : cases) EXPECT_EQ(TimerUtil::GetFormattedString(span), text) << text;
  // The minute form leaves the hour out altogether, rather than counting it as 60 more minutes.
  EXPECT_EQ(TimerUtil::GetMinuteFormattedString(1h + 2min + 3s), "02:03");
}

// Hours are used only where whole minutes make whole hours: 2 h and 30 s loses its seconds and
// reads "2h", but 90 min stays in minutes. A full day reads "1440min", and zero reads "0min"
// rather than "0sec".
TEST(Formatters, DurationsNameTheirLargestWholeUnit) {
  const std::pair<std::chrono::milliseconds, std::string> cases[] = {
      {45s, "45sec"}, {30min, "30min"}, {2h, "2h"}, {2h + 30s, "2h"}, {0ms, "0min"}, {90min, "90min"}, {24h, "1440min"},
  };
  for (const auto& [duration, text] : cases) EXPECT_EQ(RewardFormatUtil::GetDurationFormatted(duration), text) << text;
}

// Hands every picture from the network out at this size.
constexpr glm::vec2 NetworkPictureSize{7, 7};

// Only the pictures fetched by URL carry the marked size, so the size alone tells a test which way
// a picture came.
struct PictureService final : Object, Services::IPictureService {
  Task<Sprite> GetPictureWithUrl(std::string) override { co_return Sprite{.size = NetworkPictureSize}; }
  Task<Sprite> GetPictureWithId(std::string) override { co_return Sprite{}; }
  void Clear() override {}
};

// The member initialiser of `device` runs before the constructor's body, so the device exists by
// the time it is bound. The bindings come before Build.
class WidgetsTest : public Testing::SceneTest {
 protected:
  WidgetsTest() {
    game->Bind<GestureSwipeManager, ISwipeManager>();
    // One object stands behind both interfaces, and the fixture keeps it, so that tests can read
    // its counts.
    game->BindInstance<IMainAudioController, Services::IHaptic>(device);
    game->Bind<AvatarProvider, IAvatarProvider>();
    game->Bind<PMProfilePictureProvider>();
    game->Bind<PictureService, Services::IPictureService>();
    game->Build();
  }

  // A node that is hidden and one that does not exist both count as not shown.
  bool IsShown(std::string_view path) const { return host.FindVisible(path) != nullptr; }

  Ref<MainScene::SilentDevice> device = game->Make<MainScene::SilentDevice>();
};

// A spinner turns a step at a time and asks for no frame between its steps: stepped only when it falls due, as the
// window's loop steps a screen that waits, it turns at each step's time, once a step.
TEST_F(WidgetsTest, ASpinnerAsksForAFrameOnlyAtEachOfItsSteps) {
  // A turn of 0.6 s in 6 steps makes each step 0.1 s long and 60 degrees wide.
  const Ref<Node> spinner = ShowXml(R"(
    <LoadingCircleView turn-seconds="0.6" steps="6">
      <HitArea name="Shield"/><Image name="Circle" sprite="coin" size="100"/>
    </LoadingCircleView>)");
  const Node& circle = *spinner->Find("Circle");
  Step();
  const double start = runtime.Time();
  // Each step turns it a sixth of the way round, the turn in 0.6 s; the first comes a frame sooner after the frame
  // that started it.
  for (int step = 1; step <= 12; ++step) {
    // As the loop's sleep lets a worker's job, such as the picture's decoding, end before it asks.
    runtime.GetWorkers().WaitUntilIdle();
    const double due = runtime.SecondsUntilDue();
    ASSERT_GT(due, FrameSeconds) << "it asked for a frame between its steps, before step " << step;
    runtime.Step(static_cast<float>(due));
    EXPECT_NEAR(runtime.Time() - start, 0.1 * step - FrameSeconds, 1e-4) << step;
    // The remainder keeps its sign: step 3 expects -180, step 6 is back at zero, and step 7
    // expects -60.
    EXPECT_NEAR(circle.Rotation(), std::fmod(-60.f * static_cast<float>(step), 360.f), 1e-3) << step;
  }
}

// A screen that waits shows the spinner in a frame of its own, with no gate before it: the page that it draws from
// must be small enough to decode and hand to the driver in that frame, rather than one of the searches' reels.
TEST_F(WidgetsTest, TheSpinnerDrawsFromASmallPageOfItsOwn) {
  const Ref<Node> spinner = Show("LoadingCircle");
  std::vector<std::shared_ptr<Texture>> drawn;
  DrawOrder::ForEachGraphic(*spinner, nullptr, [&drawn](const Graphic& graphic) { graphic.AddTextures(drawn); });
  // Asserted rather than expected, since the next line reads the first element.
  ASSERT_EQ(drawn.size(), 1u);
  // The area is limited, not each side, so a page of 128 by 512 would pass too.
  EXPECT_LE(drawn[0]->Width() * drawn[0]->Height(), 256 * 256);
}

TEST_F(WidgetsTest, ATooltipOpenedByATapClosesAtTheNextTouch) {
  const auto tooltip = Show<SimpleTextTooltip>("TextTooltip");
  tooltip->SetText("Tap to close");
  const auto opener = ShowXml<Button>("<Button name='Opener' size='200' at='0 -600'/>");
  opener->Clicked.Subscribe(tooltip.Get(), [&tooltip] { tooltip->ToggleTooltip(/*autoDismiss=*/false); });

  Tap("Opener");
  RunFor(0.5f);
  EXPECT_TRUE(IsShown("Bubble/Text")) << "the release of the opening tap must not close it";
  // This point lies clear of the opener, so it is the touch itself that closes the tooltip, not a
  // second toggle.
  host.Tap({300, 300});
  RunFor(0.5f);
  EXPECT_FALSE(IsShown("Bubble/Text"));
  EXPECT_EQ(device->tooltipsOpened, 1);

  tooltip->Show({.autoDismiss = true});
  RunFor(5);
  EXPECT_TRUE(IsShown("Bubble/Text"));
  RunFor(0.5f);
  EXPECT_FALSE(IsShown("Bubble/Text")) << "five seconds after it has grown";
}

// The sizes follow from the columns: up to four rewards stand in two columns, and five take three,
// as 3 + 2. So four are as wide as one but taller, and five are wider than four but equally tall.
TEST_F(WidgetsTest, ARewardsTooltipFitsItsRowsAndCentresAShortOne) {
  const auto tooltip = Show<RewardsTooltip>("RewardsTooltip");
  // No frame runs between setting the rewards and reading the size, so the size has to be right at
  // once.
  const auto widthFor = [&](int count) {
    tooltip->SetRewards(std::vector(count, Shop::RewardBaseModel::Stars(3)));
    return tooltip->GetNode().Size();
  };
  const Vec2 one = widthFor(1);
  EXPECT_EQ(widthFor(2), one) << "it is never narrower than two cells";
  const Vec2 four = widthFor(4);
  EXPECT_EQ(four.x, one.x);
  EXPECT_GT(four.y, one.y);
  const Vec2 five = widthFor(5);
  EXPECT_GT(five.x, four.x);
  EXPECT_EQ(five.y, four.y);

  tooltip->Show({});
  RunFor(0.5f);
  std::vector<Vec2> cells;
  for (const Ref<Node>& cell : tooltip->GetNode().Find("Rewards")->Children()) {
    // Cells that are switched off stay out of the count; the last call above left five rewards.
    if (cell->IsActiveSelf()) cells.push_back(cell->LocalPosition());
  }
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0].y, cells[2].y);
  // Y grows upwards, so the second row has the smaller value.
  EXPECT_LT(cells[3].y, cells[0].y);
  EXPECT_NEAR((cells[3].x + cells[4].x) / 2, cells[1].x, 0.01) << "the short row is centred";
}

TEST_F(WidgetsTest, AMirroredRewardsTooltipOpensToTheOtherSideAndStillReadsFromLeftToRight) {
  const auto tooltip = Show<RewardsTooltip>("RewardsTooltip");
  // A bubble laid out to the left of its pivot, as where its arrow sits towards the right end.
  tooltip->GetNode().SetPivot({0.8f, 0});
  tooltip->GetNode().SetWorldPosition({0, 0});
  tooltip->SetRewards({Shop::RewardBaseModel::Stars(1), Shop::RewardBaseModel::Stars(2)});
  tooltip->Show({});
  RunFor(0.5f);
  const Node& rewards = *tooltip->GetNode().Find("Rewards");
  // Gives the bubble's centre and the distance from the first reward to the second, which is
  // positive while they read from left to right.
  const auto look = [&] {
    const Rect bubble = tooltip->GetNode().Find("Bubble")->WorldRect();
    return std::pair(bubble.Center().x,
                     rewards.Children()[1]->WorldPosition().x - rewards.Children()[0]->WorldPosition().x);
  };
  const auto [plainCentre, plainStep] = look();
  EXPECT_LT(plainCentre, 0);
  EXPECT_GT(plainStep, 0);

  tooltip->SetMirrored(true);
  const auto [mirroredCentre, mirroredStep] = look();
  // The pivot stands at x = 0 in the world, so mirroring about it just changes the sign of the
  // centre.
  EXPECT_NEAR(mirroredCentre, -plainCentre, 0.01) << "it opens to the other side of its pivot";
  EXPECT_NEAR(mirroredStep, plainStep, 0.01) << "the first reward stays on the left";

  tooltip->SetMirrored(false);
  EXPECT_NEAR(look().first, plainCentre, 0.01);
}

TEST_F(WidgetsTest, BannersComeOneAtATimeAndASwipeUpSendsOneAway) {
  const auto presenter = Show<InGameNotificationPresenter>("Notifications");
  presenter->Enqueue({InGameNotificationType::CardAssetLoading});
  presenter->Enqueue({InGameNotificationType::DuelOpponentLeft, "Mia"});
  const auto banner = [this] {
    const Node* text = host.FindVisible("Description");
    return text ? text->Get<Text>().GetText() : "";
  };
  RunFor(0.5f);
  EXPECT_EQ(banner(), "The cards are still loading.");
  RunFor(5);
  EXPECT_EQ(banner(), "The cards are still loading.");
  RunFor(0.5f);
  EXPECT_NE(banner().find("Mia"), std::string::npos);

  // Queued behind the current banner, so that the swipe has something to bring up.
  presenter->Enqueue({InGameNotificationType::Feedback});
  host.Drag({0, 900}, {0, 700}, 0.1f);
  RunFor(0.5f);
  EXPECT_NE(banner().find("Mia"), std::string::npos) << "a swipe down does nothing";
  host.Drag({0, 600}, {0, 900}, 0.1f);
  // Much less than the five seconds a banner stays, so only the swipe can have sent it away.
  RunFor(0.7f);
  EXPECT_NE(banner(), "");
  EXPECT_EQ(banner().find("Mia"), std::string::npos);
}

TEST_F(WidgetsTest, PicturesAreAvatarsOfTheShippedBundleOrElseTheEmptyOne) {
  game->Resolve<AvatarProvider>().Initialize();
  auto& pictures = game->Resolve<PMProfilePictureProvider>();
  // The callback may come after GetProfilePic returns, hence the short run. If none came, the
  // result would be a default Sprite.
  const auto pictureOf = [&](ProfilePictureParams params) {
    Sprite picture;
    pictures.GetProfilePic(params, [&picture](const Sprite& sprite) { picture = sprite; });
    RunFor(0.1f);
    return picture;
  };
  const auto avatar = [this](std::string_view name) { return scope.Resolve<AssetStore>().GetSprite(name); };
  const std::string url = "https://example.org/{0}x{1}";
  // If the shipped avatar were missing and equalled the empty one, the comparisons below would
  // prove nothing.
  ASSERT_NE(avatar("avatar_1_3"), pictures.EmptyAvatarSprite());

  EXPECT_EQ(pictureOf({.avatarId = 3, .bundleId = 1}), avatar("avatar_1_3"));
  // Avatar 0 is a real avatar in bundle 1 and wins over the URL; with bundle 0 the URL is used
  // instead.
  EXPECT_EQ(pictureOf({.avatarId = 0, .bundleId = 1, .pictureUrl = url}), avatar("avatar_1_0"));
  EXPECT_EQ(pictureOf({.avatarId = 0, .bundleId = 0, .pictureUrl = url}).size, NetworkPictureSize);
  for (const auto& [avatarId, bundleId] : {std::pair{5, 0}, {99, 1}, {2, 7}}) {
    EXPECT_EQ(pictureOf({.avatarId = avatarId, .bundleId = bundleId}), pictures.EmptyAvatarSprite())
        << avatarId << " of " << bundleId;
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Ui
