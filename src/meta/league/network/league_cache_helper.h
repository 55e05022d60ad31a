#pragma once

#include "engine/core.h"

namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
}

namespace Kelvo::Lumora::League {

// The tiered league's score and streak on this device, so that nothing earned offline is lost, and whether its join
// was reported. The stored score only grows within a league.
class ILeagueCacheHelper {
 public:
  virtual ~ILeagueCacheHelper() = default;

  virtual int GetScore() const = 0;
  virtual int GetMultiplier() const = 0;
  virtual void SaveScore(int newScore) = 0;
  virtual void SaveMultiplier(int newMultiplier) = 0;
  virtual void Reset() = 0;
  virtual void MarkLeaderBoardJoinEventSend() = 0;
  virtual bool DidSendLeaderBoardJoinEvent() const = 0;
};

class LeagueCacheHelper final : public Object, public ILeagueCacheHelper {
 public:
  int GetScore() const override;
  int GetMultiplier() const override;
  void SaveScore(int newScore) override;
  void SaveMultiplier(int newMultiplier) override;
  void Reset() override;
  void MarkLeaderBoardJoinEventSend() override;
  bool DidSendLeaderBoardJoinEvent() const override;

 private:
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::League
