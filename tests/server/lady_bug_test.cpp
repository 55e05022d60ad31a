/*
 * Checks the progress bar event: the server keeps one total per player and round, raises it to the
 * highest total sent and caps it at the bar's last step. Each test finds the running round in the
 * event list, sends totals with or without that round's id, and reads the kept total back by the
 * same id. Rounds change when the clock advances by the duration that the event reports.
 */
#include "protocol/messages.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

class ServerLadyBug : public ServerTest {
 protected:
  // Moves the first progress bar event out of the list, or returns nullopt when this player is
  // shown none, as below the bar's level.
  std::optional<EventT> Bar(const std::string& player) {
    auto list = Ask<ListEventResponseT>("/list-events", ListEventRequestT(), player);
    for (auto& event : list.events) {
      if (event->event_type == EventType::PROGRESS_BAR) return std::move(*event);
    }
    return std::nullopt;
  }

  // Reads the total of the fixture's own player, whichever player a test sends for.
  int Total(std::int64_t eventId) {
    MultipleUserEventStateRequestT request;
    request.event_ids = {eventId};
    auto states = Ask<MultipleUserEventStateResponseT>("/multiple-user-event-state", request, bearer);
    return states.event_state.at(0).AsUserProgressBarEventState()->total_point;
  }

  // A round of 0 names none, and the total then counts for the round that is running.
  Reply SendTotal(int total, const std::string& player, std::int64_t round = 0) {
    return Post("/progress-bar-update-points", ProgressBarScoreUpdateRequestT{.total_points = total, .event_id = round},
                player);
  }

  std::string bearer = PlayerAt(20);
};

TEST_F(ServerLadyBug, TheBarKeepsTheHighestTotalOfItsRoundUpToItsLastStep) {
  const EventT bar = Bar(bearer).value();
  const auto& config = *bar.config.AsProgressBarEventConfig();
  ASSERT_EQ(config.checkpoints.size(), 4u);
  EXPECT_EQ(config.checkpoints.at(0)->points_required, 5);
  EXPECT_EQ(config.slot_chances.size(), 7u);
  EXPECT_EQ(Total(bar.event_id), 0);

  struct Case {
    int sent;
    int kept;
  };
  // A late reply of an older device sends less; the bar's steps hold 35 points.
  for (const Case& step : {Case{7, 7}, Case{5, 7}, Case{12, 12}, Case{1000, 35}}) {
    EXPECT_EQ(SendTotal(step.sent, bearer).status, Http::Ok) << step.sent;
    EXPECT_EQ(Total(bar.event_id), step.kept) << step.sent;
  }
  // The total was at 35 before this request, so the read after it shows that a refused one changes
  // nothing.
  EXPECT_EQ(ErrorOf(SendTotal(-1, bearer)), Invalid);
  EXPECT_EQ(Total(bar.event_id), 35);

  // The next round starts empty, and what was sent for the last one stays there.
  Advance(std::chrono::seconds(bar.event_duration_seconds));
  const EventT next = Bar(bearer).value();
  EXPECT_EQ(next.event_id, bar.event_id + 1);
  EXPECT_EQ(Total(next.event_id), 0);
}

// A total sent in a round's last moments may arrive once the next round runs: it is that round's, and the next
// round must not open past a step that it never paid.
TEST_F(ServerLadyBug, ATotalThatNamesItsRoundIsKeptOnlyWhileThatRoundRuns) {
  const EventT bar = Bar(bearer).value();
  EXPECT_EQ(SendTotal(4, bearer, bar.event_id).status, Http::Ok);
  EXPECT_EQ(Total(bar.event_id), 4);
  // A round to come and an unknown id are errors, while a round that has ended is answered Ok
  // further down, although its total no longer reaches the running round.
  EXPECT_EQ(ErrorOf(SendTotal(4, bearer, bar.event_id + 1)), Invalid) << "a round yet to come";
  EXPECT_EQ(ErrorOf(SendTotal(4, bearer, 7)), Invalid) << "no round of the bar";

  Advance(std::chrono::seconds(bar.event_duration_seconds));
  const EventT next = Bar(bearer).value();
  // The late 6 is larger than the 3 sent next. Had it reached the new round, the highest total
  // would win and the last read would give 6 instead of 3.
  EXPECT_EQ(SendTotal(6, bearer, bar.event_id).status, Http::Ok);
  EXPECT_EQ(Total(next.event_id), 0);
  EXPECT_EQ(SendTotal(3, bearer, next.event_id).status, Http::Ok);
  EXPECT_EQ(Total(next.event_id), 3);
}

TEST_F(ServerLadyBug, APlayerBelowTheBarsLevelHasNoTotalToSend) {
  // A second player on a device of their own, one level below the fixture's player, who is at 20
  // and does see the bar.
  const std::string early = PlayerAt(19, "tablet");
  EXPECT_FALSE(Bar(early));
  EXPECT_EQ(ErrorOf(SendTotal(3, early)), Invalid);
}

TEST_F(ServerLadyBug, AStepsCardPackComesWithCardsThatStayTheSameForThePlayer) {
  // Looks for the card pack among the third step's rewards. It returns a copy, because the pack
  // lies inside an event that is gone once the calling statement ends.
  const auto packOf = [](const EventT& bar) {
    for (const auto& reward : bar.config.AsProgressBarEventConfig()->checkpoints.at(2)->rewards->rewards) {
      if (const CardPackT* pack = reward->data.AsCardPack()) return *pack;
    }
    throw std::runtime_error("the step has no card pack");
  };
  const CardPackT pack = packOf(Bar(bearer).value());
  ASSERT_EQ(pack.cards.size(), 2u);
  // A new listing, so equal ids in equal places mean that the cards are not drawn anew for each
  // request.
  const CardPackT again = packOf(Bar(bearer).value());
  ASSERT_EQ(again.cards.size(), 2u);
  for (std::size_t card = 0; card < pack.cards.size(); ++card) {
    EXPECT_EQ(again.cards.at(card)->card_id, pack.cards.at(card)->card_id);
  }
}

}  // namespace
}  // namespace Kelvo::Server
