#include <atomic>

#include "app/player/i_player_sync_controller.h"
#include "app/player/unlocks/feature_unlock_model.h"
#include "app/queue_tasks/action_queue_installer.h"
#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "engine/scene/templates.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "foundation/queue/i_queue_controller.h"
#include "foundation/queue/queue_context.h"
#include "kit/popups/queue_contexts.h"
#include "meta/cards/card_cache.h"
#include "meta/cards/card_collection_utils.h"
#include "meta/cards/controller/card_collection_project_controller.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/network/card_collection_commands.h"
#include "meta/cards/network/card_collection_interactor.h"
#include "meta/cards/tutorial/card_collection_tutorial.h"
#include "meta/main_scene/i_loading_view_controller.h"
#include "tests/app/player/player_test.h"
#include "tests/support/loopback_server.h"
#include "tests/support/ready_card_collection.h"
#include "tutorials/i_tutorial_controller.h"

namespace Kelvo::Lumora::Cards {
namespace {

using Testing::LoopbackServer;
using Tutorials::TutorialType;

// The collection's art is downloaded rather than shipped, from a host of the test's own whose first answers can fail.
class CardCollectionAssetsTest : public Player::PlayerTest {
 protected:
  // The handler captures the bytes by value because the local string ends with the constructor,
  // while the host goes on answering.
  CardCollectionAssetsTest() {
    const std::string art = "the collection's atlas";
    _path = "/files/" + Offer({.key = "CardBooks", .labels = {CardCollectionConstants::AssetLabel}}, art);
    host.Handle(_path, [this, art](const LoopbackServer::Request&) {
      // Each request lowers the counter: with 2 there are two 503 replies and then the art. Below
      // zero the test still fails, so the art keeps being served.
      return failures-- > 0 ? LoopbackServer::Reply{.status = 503} : LoopbackServer::Reply{.body = art};
    });
  }

  void InstallRoot(Scope& root) override {
    // The address is set before the controller is bound, so the download that begins with the game
    // goes to this host.
    root.Parent()->Resolve<AssetStore>().SetHostAddress(host.Url());
    root.BindInstance<Player::IPlayerSyncController>(root.Make<SyncHeard>());
    root.Bind<CardCollectionDataProvider>();
    root.Bind<BookshelfCommand>();
    root.Bind<CardCollectionInteractor>();
    root.Bind<Terms>();
    root.Bind<Templates>();
    root.Bind<GlyphPredrawer>();
    root.Bind<CardCache>();
    // Made together with the root rather than at its first use. The first test never asks for the
    // controller, yet expects the download to have happened.
    root.Bind<CardCollectionProjectController, ICardCollectionProjectController>().Eager();
  }

  bool IsDownloaded() { return Get<AssetStore>().IsPresent(CardCollectionConstants::AssetLabel); }
  // Counts the failed requests too.
  std::size_t Fetches() const { return host.Requests(_path).size(); }
  // Lets the downloads that have started finish.
  void Settle() {
    // A fixed number of frames rather than a wait for the art, so that it also returns when the
    // download fails.
    for (int frame = 0; frame < 30; ++frame) {
      scope.Resolve<HttpClient>().WaitUntilIdle();
      Step();
    }
  }

  struct SyncHeard final : Object, Player::IPlayerSyncController {};

  // Written by the test and lowered by the host's handler, hence atomic.
  std::atomic<int> failures = 0;
  LoopbackServer host;

 private:
  std::string _path;
};

TEST_F(CardCollectionAssetsTest, ArtThatIsMissingIsDownloadedAsTheGameStartsAndKeptForTheNextRun) {
  Settle();
  EXPECT_TRUE(IsDownloaded());
  EXPECT_EQ(Fetches(), 1u);
  // The host belongs to the fixture and outlives the restart, so its count covers both runs.
  Restart();
  Settle();
  EXPECT_TRUE(IsDownloaded());
  EXPECT_EQ(Fetches(), 1u);
}

TEST_F(CardCollectionAssetsTest, AFailedDownloadIsTriedAgainWhenThePlayerOpensTheCollection) {
  // Removes whatever the first start has fetched, since art already on the device would leave the
  // restart nothing to download.
  Get<AssetStore>().ClearDownloads(CardCollectionConstants::AssetLabel);
  // Large enough to outlast the requests of the restart and of the frames after it.
  failures = 1000;
  Restart();
  Settle();
  ASSERT_FALSE(IsDownloaded());

  // Offline, the tap only says so; online it waits for the art.
  auto& gate = Get<CardCollectionProjectController>();
  EXPECT_FALSE(Await(gate.CardContentAvailable(false, {})));
  Settle();
  EXPECT_FALSE(IsDownloaded());
  EXPECT_EQ(around->popup, "NoNetwork");
  failures = 0;
  around->status = NetworkStatus::Connected;
  // Still false when online: the tap starts the download and doesn't report the art as available,
  // which it is only after Settle.
  EXPECT_FALSE(Await(gate.CardContentAvailable(false, {})));
  Settle();
  EXPECT_TRUE(IsDownloaded());
}

// The tutorial's surroundings: the collection is ready, and a tutorial of some type may be running.
struct TutorialAround final : Testing::ReadyCardCollection, Tutorials::ITutorialController {
  Task<> StartTutorial(TutorialType) override { return {}; }
  void CancelTutorial() override { ++cancellations; }
  Task<> GetTutorialCompleteAwaiter() override { return {}; }
  bool IsTutorialStepsRunning() const override { return running != TutorialType::None; }
  TutorialType CurrentTutorialType() const override { return running; }
  bool IsAlternativeLevelCompleteFlowActive(int) const override { return false; }
  bool IsAlternativeLevelCompleteFlowCompleted(int) const override { return false; }
  bool ShouldDisableGameExitButton() const override { return false; }

  TutorialType running = TutorialType::None;
  int cancellations = 0;
};

class CardCollectionTutorialTest : public Player::PlayerTest {
 protected:
  // The constructor runs before SetUp, so the priorities are in the content by the time SetUp uses
  // the queue.
  CardCollectionTutorialTest() { Ship("QueuePriorities", R"(["Game", "SceneOpen", "Tutorial", "Popup"])"); }
  void InstallRoot(Scope& root) override {
    App::InstallActionQueue(root);
    // One object answers for both interfaces, so a test that changes its `running` field changes
    // what the controllers under test see.
    root.BindInstance<ICardCollectionProjectController, Tutorials::ITutorialController>(tutorialAround);
    root.Bind<UnlockCardCollectionPopupController>();
    root.Bind<CardCollectionTutorialMainController>();
  }
  void SetUp() override {
    // The base comes first, as the lines after it resolve from what it sets up.
    PlayerTest::SetUp();
    // A new player's next level is the unlock level.
    Get<Player::FeatureUnlockModel>().SetUnlockData(
        {{.type = Player::FeatureUnlockType::CardCollection, .unlockLevel = Me().NextLevel()}});
    // TakeQueued reads the current context, so the town must be the current one.
    Get<KelvoLib::IQueueController>().SwitchContext(App::QueueContexts::Town);
  }

  CardCollectionTutorialMainController& Tutorial() { return Get<CardCollectionTutorialMainController>(); }
  // Whether the town's queue holds the tutorial; takes it out as the queue would to run it.
  bool TakeQueued() {
    const Ref<KelvoLib::QueueContext> town = Get<KelvoLib::IQueueController>().CurrentContext();
    // Empties the queue and counts whatever entry it finds, so a test must leave nothing else
    // queued there. The entries are taken out but not run.
    bool isQueued = false;
    while (town->TryDequeue()) isQueued = true;
    return isQueued;
  }

  Ref<TutorialAround> tutorialAround = scope.Make<TutorialAround>();
};

TEST_F(CardCollectionTutorialTest, CancellingLetsTheNextStartQueueItAgainAndStopsOnlyItsOwnSteps) {
  Tutorial().TryShowTutorial();
  ASSERT_TRUE(TakeQueued());
  // The queue is empty again, but the mark set by the first call remains.
  Tutorial().TryShowTutorial();
  EXPECT_FALSE(TakeQueued()) << "queued once a run";

  struct Case {
    TutorialType running;
    int cancellations;
  };
  // Cancelling reaches the tutorial controller only while the collection's own tutorial runs, but
  // clears the mark in each case. Every round ends with the tutorial queued and taken out, so the
  // mark is set again for the next one.
  for (const Case& c : {Case{TutorialType::None, 0}, {TutorialType::LadyBug, 0}, {TutorialType::CardCollection, 1}}) {
    tutorialAround->running = c.running;
    tutorialAround->cancellations = 0;
    Tutorial().TryCancelTutorial();
    EXPECT_EQ(tutorialAround->cancellations, c.cancellations) << static_cast<int>(c.running);
    Tutorial().TryShowTutorial();
    EXPECT_TRUE(TakeQueued()) << "the cancel clears the queued mark";
  }
}

// The town's queue is cleared as a level opens: a tutorial dropped so, before it ran, is queued again at the next
// chance rather than kept out by its mark for the rest of the run.
TEST_F(CardCollectionTutorialTest, AQueueClearedBeforeItRanLetsTheNextChanceQueueItAgain) {
  Tutorial().TryShowTutorial();
  // Unlike TakeQueued, which leaves the mark standing, clearing the context must lift it.
  Get<KelvoLib::IQueueController>().ClearQueueContext(App::QueueContexts::Town);
  Tutorial().TryShowTutorial();
  EXPECT_TRUE(TakeQueued());
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
