/*
 * Runs tutorials on a simulated clock and checks the order in which their steps start, finish and
 * are cancelled. A loaded scene is a child scope holding a step source, which hands the executor
 * steps named after the scene and their index. The steps and the executor's two events write into
 * one journal, so comparing it checks both what happened and in which order. Time passes in the
 * tests through RunFor and Await.
 */
#include "tutorials/framework/tutorial_step_executor.h"

#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Tutorials {
namespace {

using Journal = std::vector<std::string>;

// Takes a second.
class TimedStep final : public TutorialTask {
 public:
  TimedStep(std::string name, Journal* journal) : _name(std::move(name)), _journal(journal) {}

 private:
  Task<> Perform() override {
    _journal->push_back(_name);
    co_await Await(Delay(1));
    _journal->push_back(_name + " done");
  }
  void OnCancel() override { _journal->push_back(_name + " cancelled"); }

  std::string _name;
  Journal* _journal;
};

class StepSource final : public SceneTutorialHelper {
 public:
  StepSource(std::vector<int> indices, Journal* journal) : _indices(std::move(indices)), _journal(journal) {}

  void CreateTutorialHelper() override { hasViews = true; }
  // An empty index list is how a test makes a scene that takes no part in the tutorial.
  bool TakesPartIn(TutorialType) const override { return !_indices.empty(); }
  std::vector<TutorialStepEntry> GetTutorialSteps(TutorialType) override {
    std::vector<TutorialStepEntry> steps;
    for (const int index : _indices) {
      // The entry's index also ends the name, so step 1 of scene "a" writes "a1" and tells itself
      // apart from step 1 of scene "b".
      steps.push_back({index, Make<TimedStep>(GetScope().Name() + std::to_string(index), _journal)});
    }
    return steps;
  }

  bool hasViews = false;

 private:
  std::vector<int> _indices;
  Journal* _journal;
};

class TutorialStepExecutorTest : public Testing::RuntimeTest {
 protected:
  TutorialStepExecutorTest() {
    // The executor is made by its member initialiser, before this body runs, and is bound before
    // any scene becomes a child of the scope.
    scope.BindInstance(executor);
    scope.Build();
    executor->OnTutorialCompleted.Subscribe(probe.Get(), [this] { journal.push_back("completed"); });
    executor->OnTutorialCancelled.Subscribe(probe.Get(), [this] { journal.push_back("cancelled"); });
  }

  std::shared_ptr<Scope> LoadScene(std::string name, std::vector<int> indices) {
    const auto scene = scope.CreateChild(std::move(name));
    scene->Bind<StepSource>(std::move(indices), &journal);
    scene->Build();
    return scene;
  }

  void Start(int stepCount) {
    Await(executor->BuildTutorial(TutorialType::Leaderboard, stepCount));
    executor->StartTutorial();
  }

  Journal journal;
  Ref<TutorialStepExecutor> executor = scope.Make<TutorialStepExecutor>();
};

TEST_F(TutorialStepExecutorTest, RunsByIndexAndWaitsForTheSceneOfAMissingStep) {
  // Listed backwards, so that a0 coming before a1 shows that the index sets the order.
  LoadScene("a", {1, 0});
  Start(3);
  RunFor(5);
  EXPECT_TRUE(executor->IsTutorialActive());

  // Step 1 is already done, so this scene's own step 1 is passed over: b1 never appears in the
  // journal, and only the missing step 2 runs.
  LoadScene("b", {1, 2});
  RunFor(5);
  EXPECT_EQ(journal, (Journal{"a0", "a0 done", "a1", "a1 done", "b2", "b2 done", "completed"}));
  EXPECT_FALSE(executor->IsTutorialActive());
}

TEST_F(TutorialStepExecutorTest, ACancelledStepNeitherGoesOnNorAdvancesTheNextTutorial) {
  LoadScene("a", {0, 1});
  Start(2);
  RunFor(0.5f);
  executor->CancelTutorial();
  Start(2);
  // Now 1.3 s after the first start. The cancelled step would have written "a0 done" at 1 s, while
  // the second run's a0, begun at 0.5 s, is not due before 1.5 s.
  RunFor(0.8f);
  EXPECT_EQ(journal, (Journal{"a0", "a0 cancelled", "cancelled", "a0"}));
}

TEST_F(TutorialStepExecutorTest, AStepWhoseSceneWentStartsOverWhenItIsBack) {
  const auto scene = LoadScene("a", {0});
  Start(1);
  // Closing the scene is not a cancellation: neither the step's OnCancel nor the executor's
  // cancelled event leaves an entry.
  Await(scene->Close());
  LoadScene("b", {0});
  RunFor(2);
  EXPECT_EQ(journal, (Journal{"a0", "b0", "b0 done", "completed"}));
}

// A scene's views stay as long as the scene does, the town's for the session: a tutorial makes only those of the scenes
// that take part in it, whether they are loaded as it is built or load while it runs.
TEST_F(TutorialStepExecutorTest, MakesTheViewsOfTheScenesThatTakePartInItAlone) {
  const auto taking = LoadScene("a", {0, 1});
  const auto aside = LoadScene("b", {});
  // Step 2 has no scene yet, so the tutorial is still running when "c" and "d" load.
  Start(3);
  const auto later = LoadScene("c", {});
  const auto takingLater = LoadScene("d", {2});
  EXPECT_TRUE(taking->Resolve<StepSource>().hasViews);
  EXPECT_FALSE(aside->Resolve<StepSource>().hasViews);
  EXPECT_FALSE(later->Resolve<StepSource>().hasViews);
  EXPECT_TRUE(takingLater->Resolve<StepSource>().hasViews);
}

}  // namespace
}  // namespace Kelvo::Lumora::Tutorials
