#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core.h"

namespace Kelvo::Engine {

class Node;

// Runs the engine without a window, in fixed steps, with a pointer that code moves. For the driver and for tests.
class HeadlessHost {
 public:
  static constexpr float FrameSeconds = 1.f / 60;

  explicit HeadlessHost(Runtime& runtime) : _runtime(runtime) {}

  // Game time stands still until background jobs and ordinary requests have ended, so that a seeded run repeats.
  void Step(int frames = 1);
  void RunFor(float seconds);
  // Returns whether the condition came to hold in time.
  bool RunUntil(const std::function<bool()>& condition, float seconds);
  // Called after every frame; it may throw to end whatever the host is running.
  void SetAfterFrame(std::function<void()> afterFrame) { _afterFrame = std::move(afterFrame); }

  // Through the real input path; each takes a few frames.
  void Tap(Vec2 position);
  void Drag(Vec2 from, Vec2 to, float seconds);
  void Type(std::string text);
  // What an input method shows while it composes, before `Type` commits it.
  void Compose(std::string text);

  // The last node on screen whose name is the path's last part and that lies below nodes named as its other parts.
  Node* FindVisible(std::string_view path) const;
  // Whether a tap at the node's centre would reach it, or a hit area above or below it in the tree, and be accepted:
  // by the area, and by the gate above it if there is one.
  bool IsTappable(const Node& node) const;
  // Whether a player sees the node: it and every node above it are active, visible, not wholly transparent and not
  // flattened, and it, or a node below it that is shown so, draws on the screen. A scene kept loaded with its content
  // switched off below its root shows nothing, though its root is active and fills the screen.
  static bool Shows(const Node& node);
  // The nodes on screen, one a line, with their texts and their rectangles in the pixels of a screenshot.
  std::string DescribeScreen() const;
  void SaveScreenshot(const std::filesystem::path& file, int width = static_cast<int>(ScreenWidth)) const;

  // A screenshot counts from its top left corner, downwards.
  static Vec2 FromScreenshot(Vec2 pixel) { return {pixel.x - ScreenWidth / 2, ScreenHeight / 2 - pixel.y}; }
  static Vec2 ToScreenshot(Vec2 position) { return {position.x + ScreenWidth / 2, ScreenHeight / 2 - position.y}; }

 private:
  Runtime& _runtime;
  std::function<void()> _afterFrame;
};

}  // namespace Kelvo::Engine
