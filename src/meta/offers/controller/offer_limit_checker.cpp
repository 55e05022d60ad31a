/*
 * Keeps the count of automatic opens of one offer in persistent storage, bound to the calendar
 * hour at which the offer ends. The first call of GetShowCount or IncreaseShowCount loads the
 * record through Init and either adopts it or starts a new one; later calls work on the copy in
 * memory. Only increases, and the conversion of a record in the older encoding, write to storage.
 */
#include "meta/offers/controller/offer_limit_checker.h"

#include <nlohmann/json.hpp>

#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::Offers {

// Before the record was kept as JSON text it was stored in the encoding of objects, with its fields by these names.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OfferLimitCacheModel, offerId, showCount, month, day, year, hour)

namespace {

using OrderedJson = nlohmann::ordered_json;

// These names are the stored format and must match those in FromJson. A name changed on one side
// would silently read back as the default.
std::string ToJson(const OfferLimitCacheModel& record) {
  return OrderedJson{{"OfferId", record.offerId}, {"ShowCount", record.showCount}, {"Month", record.month},
                     {"Day", record.day},         {"Year", record.year},           {"Hour", record.hour}}
      .dump();
}

// A field left out keeps its default. Throws nlohmann::json::exception.
OfferLimitCacheModel FromJson(std::string_view text) {
  // Malformed text or a field of the wrong type throws, which Load turns into an empty record.
  const nlohmann::json stored = nlohmann::json::parse(text);
  OfferLimitCacheModel record;
  record.offerId = stored.value("OfferId", record.offerId);
  record.showCount = stored.value("ShowCount", record.showCount);
  record.month = stored.value("Month", record.month);
  record.day = stored.value("Day", record.day);
  record.year = stored.value("Year", record.year);
  record.hour = stored.value("Hour", record.hour);
  return record;
}

// Two hours apart is another run of the offer.
constexpr int SameRunHours = 2;

struct CalendarHour {
  // Splits the time into its date and the whole hours since that day began, without converting
  // time zones: 3 May 2024, 17:45 gives 2024, 5, 3 and 17.
  explicit CalendarHour(DateTime time) {
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(days);
    year = static_cast<int>(date.year());
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
    hour = static_cast<int>(std::chrono::floor<std::chrono::hours>(time - days).count());
  }

  int year, month, day, hour;
};

}  // namespace

OfferLimitCacheModel::OfferLimitCacheModel(int64_t offerId, DateTime endDate) : offerId(offerId) {
  const CalendarHour end(endDate);
  month = end.month;
  day = end.day;
  year = end.year;
  hour = end.hour;
}

bool OfferLimitCacheModel::IsSameDate(DateTime endDate) const {
  const CalendarHour end(endDate);
  // Whole hours are compared, not minutes. A stored hour of 18 matches 19, a difference of 1, but
  // not 20. Ends on either side of midnight never match, as the day differs.
  return end.year == year && end.month == month && end.day == day && std::abs(end.hour - hour) < SameRunHours;
}

// The record also takes over the newest end, so after a restart the comparison starts from the
// last counted end and not from the first.
void OfferLimitCacheModel::IncreaseCount(DateTime endDate) {
  const CalendarHour end(endDate);
  ++showCount;
  day = end.day;
  month = end.month;
  year = end.year;
  hour = end.hour;
}

std::string OfferLimitCacheModel::ToString() const {
  return fmt::format("OfferId: {0}, ShowCount: {1}, Mounth: {2}, Day: {3}, Year: {4} Hour : {5}", offerId, showCount,
                     month, day, year, hour);
}

OfferLimitCacheModel OfferLimitChecker::Load() {
  const std::string text = _persistence->GetString(OfferLimitCountKey);
  if (text.empty()) return {};
  try {
    // JSON text of the record begins with a brace, which is how it is told from the older
    // encoding.
    if (text.starts_with('{')) return FromJson(text);
    // A count saved by an earlier version is kept, and from now on stored as JSON.
    const auto earlier = DecodeObject<OfferLimitCacheModel>(text);
    Save(earlier);
    return earlier;
  } catch (const std::exception& error) {
    KelvoLogger::Error("[SpecialOffer] The stored show count cannot be read: {0}", error.what());
  }
  return {};
}

void OfferLimitChecker::Save(const OfferLimitCacheModel& record) {
  _persistence->SetString(OfferLimitCountKey, ToJson(record), true);
}

void OfferLimitChecker::Init(int64_t offerId, DateTime endDate) {
  // Later calls return here even with another id or end, so a checker serves one offer until
  // Reset.
  if (_isInitialized) return;
  const OfferLimitCacheModel stored = Load();
  // Id 0 marks an empty record and never matches, so an offer without an id starts from zero.
  const bool isSameRun = stored.offerId == offerId && offerId != 0 && stored.IsSameDate(endDate);
  _limitCache = isSameRun ? stored : OfferLimitCacheModel(offerId, endDate);
  KelvoLogger::Info("[SpecialOffer] LimitCache: {0}", _limitCache.ToString());
  _isInitialized = true;
}

int OfferLimitChecker::GetShowCount(int64_t offerId, DateTime endDate) {
  Init(offerId, endDate);
  return _limitCache.showCount;
}

void OfferLimitChecker::IncreaseShowCount(int64_t offerId, DateTime endDate) {
  // Loading first makes the count go on from the stored one: 2 opens before a restart become 3.
  Init(offerId, endDate);
  _limitCache.IncreaseCount(endDate);
  Save(_limitCache);
  KelvoLogger::Info("[SpecialOffer] Mark offer Shown => saved: {0}", _limitCache.ToString());
}

void OfferLimitChecker::Reset() {
  // The next use loads again, finds nothing stored and starts at zero.
  _isInitialized = false;
  _persistence->Delete(OfferLimitCountKey);
}

}  // namespace Kelvo::Lumora::Offers
