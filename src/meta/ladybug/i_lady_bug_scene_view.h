#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::LadyBug {

// Told by the ladybug's views when one of the bug's flights has ended, and when the player taps the jar.
class IBugMoveListener {
 public:
  virtual ~IBugMoveListener() = default;

  virtual void OnMovedToCollectableArea(int index) = 0;
  virtual void OnMovedToExit() = 0;
  virtual void OnMovedToJar() = 0;
  virtual void OnIconClicked() = 0;
};

// The ladybug and its jar beside the board. It holds no rules: it flies the bug where it is told and reports back.
class ILadyBugSceneView {
 public:
  virtual ~ILadyBugSceneView() = default;

  // Makes the bug once.
  virtual Task<> Init() = 0;
  virtual void PrepareForReuse() = 0;
  virtual void MoveToCollectableArea(int index) = 0;
  virtual void MoveToExit() = 0;
  virtual void MoveToJar() = 0;
  // The caught bug settles in the jar, which counts it.
  virtual void AddNewBug() = 0;
  // The bug exists and the jar is shown beside the board.
  virtual bool IsSceneReady() const = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
