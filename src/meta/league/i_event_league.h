#pragma once

namespace Kelvo::Lumora::League {

class BaseLeagueModel;

// One of the leagues that the league calls serve: its model, and the score and streak kept on this device. Each
// league binds one in the main scene; a reply goes to the one whose model holds the event id that it carries.
class IEventLeague {
 public:
  virtual ~IEventLeague() = default;

  virtual BaseLeagueModel& Model() = 0;
  virtual int CachedScore() const = 0;
  virtual int CachedMultiplier() const = 0;
  // The league has been claimed and left.
  virtual void ResetCache() = 0;
};

}  // namespace Kelvo::Lumora::League
