/*
 * Works out what giving up the level would cost and passes the player's decision back to the
 * features concerned. `Find` asks the bound stakes, collects the events at stake and one streak,
 * and turns them into a queue of panels; `FindEntries` adds the entries that draw them. Nothing is
 * cached here: stakes and entries are resolved again for each lookup. The calls that follow a
 * decision, such as `GiveUp`, act on the list of events they are handed instead of asking again
 * what is at stake.
 */
#include "app/popups/level/level_stakes.h"

#include <algorithm>
#include <array>

#include "engine/runtime/resolve_all_around.h"
#include "engine/runtime/runtime.h"

namespace Kelvo::Lumora::Popups {
namespace {

using Content = PlayOnTryAgainContent;

// The order in which the panel `Events` lists the events.
constexpr std::array EventOrder{Content::KnightChallenge, Content::LadyBugProgressBar};
// The order in which the panel `Events` tries its entries: it draws the first that has something to draw.
constexpr std::array EventsPanelOrder{Content::LadyBugProgressBar, Content::KnightChallenge};
// The order in which the streaks are offered to the chooser.
constexpr std::array StreakOrder{Content::LadyBugLeague, Content::League};

// The streak of the default league, whose panel also shows another league's streak when that league's cannot.
constexpr Content FallbackStreak = Content::League;

Content StreakContent(League::LeagueType type) {
  return type == League::LeagueType::LadyBugLeague ? Content::LadyBugLeague : Content::League;
}

}  // namespace

std::vector<Ref<ILevelStake>> LevelStakes::Stakes() const { return ResolveAllAround<ILevelStake>(GetScope()); }

// The first stake with this content wins. Null means that no bound stake has it, so the callers
// check before use.
Ref<ILevelStake> LevelStakes::Stake(Content content) const {
  for (Ref<ILevelStake>& stake : Stakes()) {
    if (stake->Content() == content) return stake;
  }
  return nullptr;
}

Ref<ILostContentEntry> LevelStakes::Entry(Content content) const {
  for (Ref<ILostContentEntry>& entry : ResolveAllAround<ILostContentEntry>(GetScope())) {
    if (entry->Content() == content) return entry;
  }
  return nullptr;
}

void LevelStakes::FindEntries(LostContents& contents) const {
  // Cleared first, so that a second run on the same contents replaces the entries instead of
  // adding to them.
  contents.eventEntries.clear();
  for (const Content event : EventsPanelOrder) {
    if (Ref<ILostContentEntry> entry = Entry(event)) contents.eventEntries.push_back(std::move(entry));
  }
  contents.streakEntry = nullptr;
  if (!contents.streak) return;
  contents.streakEntry = Entry(StreakContent(contents.streak->leagueType));
  // A `LadyBugLeague` streak without an entry of its own is drawn by the entry for `League`.
  if (!contents.streakEntry) contents.streakEntry = Entry(FallbackStreak);
}

Task<LostContents> LevelStakes::Find() {
  LostContents lost{.streak = ChooseStreak()};
  if (const Ref<ILevelStake> bugs = Stake(Content::LadyBugProgressBar)) lost.capturedBugs = bugs->Count();
  for (const Content event : EventOrder) {
    const Ref<ILevelStake> stake = Stake(event);
    // The order of pushing matters: `PlayOnPopupController::GetPlayOnPlacement` goes by the first
    // event, which is `KnightChallenge` when both are at stake.
    if (stake && co_await stake->IsAtStake()) lost.events.push_back(event);
  }
  if (!lost.events.empty()) lost.showQueue.push_back(Content::Events);

  if (!lost.streak) {
    FindEntries(lost);
    co_return lost;
  }
  // At most one streak panel is queued. With an event at stake and a `LadyBugLeague` streak whose
  // own panel is not ready, while that of `League` is, the queue becomes Events, League. If
  // neither is ready, `streak` stays set but gets no panel.
  for (const Content content : {StreakContent(lost.streak->leagueType), FallbackStreak}) {
    const Ref<ILevelStake> stake = Stake(content);
    if (stake && co_await stake->IsPanelReady()) {
      lost.showQueue.push_back(content);
      break;
    }
  }
  FindEntries(lost);
  co_return lost;
}

bool LevelStakes::MayLoseProgress() const {
  return std::ranges::any_of(Stakes(), [](const Ref<ILevelStake>& stake) { return stake->MayLoseProgress(); });
}

std::optional<League::LeagueMultiplierViewData> LevelStakes::ChooseStreak() {
  std::vector<League::LeagueMultiplierViewData> streaks;
  for (const Content content : StreakOrder) {
    const Ref<ILevelStake> stake = Stake(content);
    if (std::optional<League::LeagueMultiplierViewData> streak = stake ? stake->Streak() : std::nullopt) {
      streaks.push_back(std::move(*streak));
    }
  }
  return League::EventMultiplierDataHelper::TryToGetLeagueMultiplierViewData(std::move(streaks), GetRandom());
}

void LevelStakes::LogPlayOn(Content shown, const std::vector<Content>& events, int cost) {
  if (shown != Content::Events) {
    if (const Ref<ILevelStake> stake = Stake(shown)) stake->LogPlayOn(cost);
    return;
  }
  // The cost is not split: a play-on for 900 with two events is logged as 900 with both stakes.
  for (const Content event : events) {
    if (const Ref<ILevelStake> stake = Stake(event)) stake->LogPlayOn(cost);
  }
}

void LevelStakes::GiveUp(const std::vector<Content>& events) {
  for (const Content event : events) {
    if (const Ref<ILevelStake> stake = Stake(event)) stake->GiveUp();
  }
}

void LevelStakes::Leave(const std::vector<Content>& events) {
  for (const Content event : events) {
    if (const Ref<ILevelStake> stake = Stake(event)) stake->Leave();
  }
}

}  // namespace Kelvo::Lumora::Popups
