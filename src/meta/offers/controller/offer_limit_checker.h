#pragma once

#include <string>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
}

namespace Kelvo::Lumora::Offers {

// The automatic opens of one offer in one run of it, which is known by the offer's id and the date and hour of its
// end. One record is stored for all offers, as JSON text with its fields by name: each save replaces whatever offer it
// held.
struct OfferLimitCacheModel {
  OfferLimitCacheModel() = default;
  OfferLimitCacheModel(int64_t offerId, DateTime endDate);

  bool IsValid() const { return offerId != 0; }
  // An end that moved by less than two hours on the same day is the same run.
  bool IsSameDate(DateTime endDate) const;
  void IncreaseCount(DateTime endDate);
  std::string ToString() const;

  int64_t offerId = 0;
  int showCount = 0;
  int month = 0;
  int day = 0;
  int year = 0;
  int hour = 0;
};

// Counts one offer's automatic opens across restarts. It reads the stored record once, at its first use, and then
// counts on in memory whatever end dates follow.
class OfferLimitChecker final : public Object {
 public:
  static constexpr char OfferLimitCountKey[] = "OfferLimitCountKey";

  void IncreaseShowCount(int64_t offerId, DateTime endDate);
  int GetShowCount(int64_t offerId, DateTime endDate);
  // Forgets the stored record, whichever offer it held.
  void Reset();

 private:
  void Init(int64_t offerId, DateTime endDate);
  // An empty record when none is stored or it cannot be read.
  OfferLimitCacheModel Load();
  void Save(const OfferLimitCacheModel& record);

  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  OfferLimitCacheModel _limitCache;
  bool _isInitialized = false;
};

}  // namespace Kelvo::Lumora::Offers
