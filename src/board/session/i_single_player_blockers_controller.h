/*
 * Lets callers pause and resume a timer and fetch a level's tutorial data; the forward
 * declarations suffice because that data passes only by pointer.
 */
#pragma once

namespace Kelvo::Lumora::Tutorials {
struct BlockerRangeTutorialData;
struct TileTutorialData;
}  // namespace Kelvo::Lumora::Tutorials

namespace Kelvo::Lumora::Game {

class ISinglePlayerBlockersController {
 public:
  virtual ~ISinglePlayerBlockersController() = default;

  virtual void PauseTimer(bool pauseAnimations) = 0;
  virtual void ResumeTimer() = 0;
  // This level's entries, or null.
  virtual const Tutorials::TileTutorialData* GetTutorialData() const = 0;
  // Unlike the entries above, these come back mutable.
  virtual Tutorials::BlockerRangeTutorialData* GetRangeTutorialData() const = 0;
};

}  // namespace Kelvo::Lumora::Game
