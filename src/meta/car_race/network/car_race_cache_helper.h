#pragma once

#include "engine/core.h"

namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
}

namespace Kelvo::Lumora::CarRace {

// The player's own race score, kept on the device so that levels won while the server cannot be reached still count.
class ICarRaceCacheHelper {
 public:
  virtual ~ICarRaceCacheHelper() = default;

  virtual int GetMyRacerScore() const = 0;
  // Never lowers the stored score.
  virtual void SaveMyRacerScore(int newScore) = 0;
  virtual void Reset() = 0;
};

class CarRaceCacheHelper final : public Object, public ICarRaceCacheHelper {
 public:
  static constexpr std::string_view CarRaceScoreKey = "CarRaceScore";

  int GetMyRacerScore() const override;
  void SaveMyRacerScore(int newScore) override;
  void Reset() override;

 private:
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::CarRace
