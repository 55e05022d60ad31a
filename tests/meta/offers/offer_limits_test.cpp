/*
 * Checks how often an offer has been shown and which offer comes next. The limit tests write
 * counts through one checker and read them through a new one, so that the answer has to come from
 * the stored record, except where a checker's memory is the point. That record is a single one for
 * all offers, so the last save replaces whatever was there. The picker test needs no record and
 * works on lists of bare offer ids.
 */
#include <nlohmann/json.hpp>

#include "engine/storage/settings.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "meta/offers/controller/offer_limit_checker.h"
#include "meta/offers/controller/offer_picker.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Offers {
namespace {

using namespace std::chrono_literals;

// A moment in March 2026, with the time counted from midnight.
DateTime At(int day, std::chrono::minutes time) {
  return std::chrono::sys_days(std::chrono::year(2026) / 3 / day) + time;
}

class OfferLimitsTest : public Testing::RuntimeTest {
 protected:
  OfferLimitsTest() {
    scope.Bind<Settings>();
    scope.Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
    scope.Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
    scope.Bind<OfferPicker>();
    scope.Build();
  }

  // A checker of its own reads the stored record afresh, as after a restart.
  Ref<OfferLimitChecker> Checker() { return scope.Make<OfferLimitChecker>(); }

  static std::vector<std::shared_ptr<PMPopupOffer>> Offers(std::initializer_list<int64_t> ids) {
    std::vector<std::shared_ptr<PMPopupOffer>> offers;
    for (const int64_t id : ids) {
      offers.push_back(std::make_shared<PMPopupOffer>());
      offers.back()->offerId = id;
    }
    return offers;
  }
};

TEST_F(OfferLimitsTest, ACountBelongsToOneRunOfTheOffer) {
  const DateTime end = At(10, 10h + 30min);
  Ref<OfferLimitChecker> checker = Checker();
  checker->IncreaseShowCount(7, end);
  checker->IncreaseShowCount(7, end);
  EXPECT_EQ(Checker()->GetShowCount(7, end), 2);

  // The record holds the end's date and hour but no minutes. Against the stored hour 10, an end at
  // 11:45 is one hour off and keeps the count, though 75 minutes later; 12:05 is two off and
  // starts again from 0.
  const struct {
    const char* name;
    int64_t offerId;
    DateTime end;
    int count;
  } cases[] = {
      {"an end that moved within the hour", 7, At(10, 11h + 45min), 2},
      {"an end two hours later", 7, At(10, 12h + 5min), 0},
      {"the same hour on another day", 7, At(11, 10h + 30min), 0},
      {"another offer", 8, end, 0},
      {"no offer", 0, end, 0},
  };
  for (const auto& run : cases) EXPECT_EQ(Checker()->GetShowCount(run.offerId, run.end), run.count) << run.name;

  // Once it has read the record, a checker counts on whatever ends follow.
  EXPECT_EQ(checker->GetShowCount(7, At(20, 1h)), 2);
}

TEST_F(OfferLimitsTest, OneRecordServesAllOffers) {
  const DateTime end = At(10, 23h + 30min);
  Ref<OfferLimitChecker> first = Checker();
  Ref<OfferLimitChecker> second = Checker();
  first->IncreaseShowCount(1, end);
  EXPECT_EQ(second->GetShowCount(2, end), 0);
  second->IncreaseShowCount(2, end);
  // The stored record now belongs to offer 2, yet this checker goes on from its own 1 to 2 and
  // saves over it. Reading the record again here would lose the first show.
  first->IncreaseShowCount(1, end);
  EXPECT_EQ(first->GetShowCount(1, end), 2) << "counted in memory";
  EXPECT_EQ(Checker()->GetShowCount(1, end), 2) << "the last save was the first offer's";
  EXPECT_EQ(Checker()->GetShowCount(1, At(11, 20min)), 0) << "past midnight is another run";

  // This checker last counted offer 2, but its reset also wipes the count that the other one saved
  // for offer 1.
  second->Reset();
  EXPECT_EQ(Checker()->GetShowCount(1, end), 0);
}

TEST_F(OfferLimitsTest, TheCountIsStoredAsJsonAndACountOfTheEarlierFormSurvives) {
  IDataPersistenceWithDeletionList& stored = scope.Resolve<IDataPersistenceWithDeletionList>();
  const DateTime end = At(10, 10h + 30min);
  Checker()->IncreaseShowCount(7, end);
  // A second new checker must pick up the stored 1 to arrive at 2.
  Checker()->IncreaseShowCount(7, end);
  EXPECT_EQ(stored.GetString(OfferLimitChecker::OfferLimitCountKey),
            R"({"OfferId":7,"ShowCount":2,"Month":3,"Day":10,"Year":2026,"Hour":10})");

  const std::string earlier = EncodeObject(
      nlohmann::json{{"offerId", 7}, {"showCount", 3}, {"month", 3}, {"day", 10}, {"year", 2026}, {"hour", 10}});
  const struct {
    const char* name;
    std::string text;
    int count;
    // The stored text after nothing but a read: the earlier form is rewritten with its count of 3
    // kept, while a record lacking its count, or one that cannot be parsed, reads as 0 and stays
    // as it was.
    std::string after;
  } cases[] = {
      {"the earlier form, written afresh", earlier, 3,
       R"({"OfferId":7,"ShowCount":3,"Month":3,"Day":10,"Year":2026,"Hour":10})"},
      {"fields left out", R"({"OfferId":7,"Month":3,"Day":10,"Year":2026,"Hour":10})", 0,
       R"({"OfferId":7,"Month":3,"Day":10,"Year":2026,"Hour":10})"},
      {"unreadable text", "{not json", 0, "{not json"},
  };
  for (const auto& test : cases) {
    stored.SetString(OfferLimitChecker::OfferLimitCountKey, test.text, true);
    EXPECT_EQ(Checker()->GetShowCount(7, end), test.count) << test.name;
    EXPECT_EQ(stored.GetString(OfferLimitChecker::OfferLimitCountKey), test.after) << test.name;
  }
}

TEST_F(OfferLimitsTest, ThePickerShowsEachReadyOfferOnceBeforeAnyTwice) {
  OfferPicker& picker = scope.Resolve<OfferPicker>();
  const auto offers = Offers({1, 2, 3});
  std::set<int64_t> firstCycle;
  int64_t last = 0;
  for (int pick = 0; pick < 3; ++pick) {
    last = picker.GetRandomReadyOffer(offers)->offerId;
    firstCycle.insert(last);
  }
  EXPECT_EQ(firstCycle.size(), 3u);
  // A new round could begin with the offer that ended the last one. Picks are random, so twenty of
  // them give such a repeat many chances to appear.
  for (int pick = 0; pick < 20; ++pick) {
    const int64_t next = picker.GetRandomReadyOffer(offers)->offerId;
    EXPECT_NE(next, last) << "never the same one twice in a row";
    last = next;
  }

  // The list holds just the offer picked last, so the picker has to repeat it.
  const auto alone = Offers({last});
  EXPECT_EQ(picker.GetRandomReadyOffer(alone)->offerId, last) << "unless it is the only one";
  // With nothing to pick from the result is null, so a caller whose list may be empty must check
  // it before use.
  EXPECT_EQ(picker.GetRandomReadyOffer({}), nullptr);
}

}  // namespace
}  // namespace Kelvo::Lumora::Offers
