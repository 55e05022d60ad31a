#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::LiveEvents {

// The turns of the event intros after each fetch cycle, in the order in which they are asked.
enum class EventIntroTurn {
  CarRace,
  LadyBugProgress,
  KnightsChallenge,
  InstantDuel,
  League,
  LadyBugLeague,
  Journey,
  CardCollectionTutorial,
};

// A feature's chance to show its intro or status popup after a fetch cycle of the live-events hub. A feature binds
// one in the main scene under this interface; the presenter asks them one after another by their turn, each after
// the profile set-up, and awaits each before the next.
class IEventIntro {
 public:
  virtual ~IEventIntro() = default;

  virtual EventIntroTurn Turn() const = 0;
  // Decides by itself whether its popup is due, and queues it; ends when its own show routine ends.
  virtual Task<> TryShowIntro() = 0;
};

}  // namespace Kelvo::Lumora::LiveEvents
