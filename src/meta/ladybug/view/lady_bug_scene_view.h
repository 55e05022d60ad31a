#pragma once

#include <vector>

#include "board/presentation/scene/game_icons_view.h"
#include "engine/motion/animator.h"
#include "engine/motion/path.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/ladybug/i_lady_bug_scene_view.h"

namespace Kelvo::Lumora::Game {
class CollectableAreaView;
class IGameIconsView;
}  // namespace Kelvo::Lumora::Game

namespace Kelvo::Lumora::LadyBug {

class LadyBugMatchModel;

// Sampled from a line through `waypoints`, leaving out the start: 4 x `resolution` - 1 points, every second of which
// swings `strength` to one side and then the other, so that a bug wobbles as it flies.
std::vector<Vec2> TurbulentPath(const std::vector<Vec2>& waypoints, int resolution, float strength);
// The flight away from the tray: a cubic Bezier curve from `from` to `exit` that leaves straight up and comes in level.
Engine::Path ExitPath(Vec2 from, Vec2 exit);
// The rotation in degrees that points the bug's head (up at a rotation of zero) along `path` at `progress`, looking a
// little ahead; in (-180, 180].
float FacingAlong(const Engine::Path& path, float progress);

// One flying ladybug: its wings buzz in flight, close when it lands and rest while it sits. Its clips are
// "ladybug_Idle", "ladybug_wings_open", "ladybug_wings_close" and "ladybug_wings_buzz".
class LadyBugView final : public Component {
 public:
  // Pixels a second along the path.
  static constexpr float FlySpeed = 1000;
  static constexpr float ExitSpeed = 1500;
  static constexpr float FlyScale = 1.2f;
  static constexpr float IdleScale = 0.9f;
  static constexpr float JarScale = 0.56f;

  // Where the bug lives between its rests on the tray.
  void SetHome(Node& home) { _home = Ref(&home); }
  // All in world positions; `onArrival` runs when the flight ends and not when it is cut short. The bug lands on the
  // tray's `cell` and stays with it until it flies on.
  void MoveToCollectableArea(Vec2 start, Node& cell, float trayScale, std::function<void()> onArrival);
  void MoveToExit(Vec2 exit, std::function<void()> onArrival);
  void MoveToJar(Vec2 jar, std::function<void()> onArrival);
  float GetMoveDuration() const { return _moveDuration; }
  void PrepareForReuse();

 private:
  // Along `path` from where the bug is, facing the way it flies until `Settle` turns it.
  Tween Fly(Engine::Path path, float speed);
  // Turns the bug the shorter way to `degrees`, starting `lead` seconds before the flight ends.
  void Settle(float degrees, float lead, float duration);
  void KillTweens();
  void TakeOff();

  Child<Animator> _animation{this, "Bug"};
  Ref<Node> _home;
  Tween _move;
  Tween _scale;
  Tween _rotate;
  float _moveDuration = 0;
  bool _faceFlight = false;
};

// The jar beside the board that counts the bugs caught in the level; a tap on it explains them. Its clips are
// "jar_idle", "jar_opening", "jar_closing" and "jar_coming".
class LadyBugGameIcon final : public Game::GameIconBase {
 public:
  static constexpr int MaxBugViewCount = 3;

  // Where the `bugNumber`th caught bug rests in the jar, in world space; the fourth and later pass through the third's.
  Vec2 GetEntryPosition(int bugNumber) const;
  // The bug that has just been caught settles in and the count goes up.
  void AddNewBug(int capturedBugs);
  // Opens 0.6 s before a bug that flies for `moveDuration` arrives.
  void OpenJar(float moveDuration);
  void PrepareForReuse();

  void OnShow() override;

 private:
  void OnAwake() override;
  Task<> SettleBug(int bugNumber, int capturedBugs);

  Child<Animator> _jar{this, "Content/Jar"};
  Child<Text> _count{this, "Content/Count"};
  Child<Button> _button{this, "Content/Button"};
  Lazy<IBugMoveListener> _listener{this};
  Children<Node> _entries{this, "Content/Jar/Entries"};
  Children<Node> _bugs{this, "Content/Jar/Bugs"};
  Tween _open;
};

// Ties the bug and the jar to the level: where the tray's slots and the jar are, and who hears of each landing.
class LadyBugSceneView final : public Component, public ILadyBugSceneView {
 public:
  Task<> Init() override;
  void PrepareForReuse() override;
  void MoveToCollectableArea(int index) override;
  void MoveToExit() override;
  void MoveToJar() override;
  void AddNewBug() override;
  bool IsSceneReady() const override;

 private:
  LadyBugGameIcon* Icon() const;
  // Just beyond the left and the right edge of the screen, level with the tray's top.
  Vec2 Edge(float side) const;

  Inject<Game::CollectableAreaView> _tray{this};
  Inject<Game::IGameIconsView> _icons{this};
  Inject<LadyBugMatchModel> _match{this};
  Inject<IBugMoveListener> _listener{this};
  Ref<LadyBugView> _bug;
  bool _isCreating = false;
};

}  // namespace Kelvo::Lumora::LadyBug
