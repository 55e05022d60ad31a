#pragma once

namespace Kelvo::Lumora::LiveEvents {

// Polls the server for the live events while the player is in the town.
class IPMEventController {
 public:
  virtual ~IPMEventController() = default;

  virtual void FetchEventsImmediately() = 0;
  virtual void Pause() = 0;
  virtual void Resume(bool fetchImmediately) = 0;
  virtual void EnableEventSync(bool isEnabled) = 0;
};

}  // namespace Kelvo::Lumora::LiveEvents
