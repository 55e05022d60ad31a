/*
 * Runs the testers' panel from a button laid over the town. A tap queues the popup, and each
 * button pressed there comes back to OnChosen as an action. Actions that leave the screen alone
 * run at once and end in Refresh, which writes the controller's choices back into the popup.
 * Actions that need the screen are stored in _afterDismissal and dismiss the popup; Open, still
 * waiting on it, then takes the stored one and plays it. Two flags, _iconsShown and _inLevel,
 * decide together whether the button shows.
 */
#include "devtools/developer_panel_controller.h"

#include <fmt/chrono.h>

#include "devtools/car_race_cheat_command.h"
#include "devtools/card_pack_debugger.h"
#include "devtools/card_reward_debugger.h"
#include "devtools/chest_animation_debugger.h"
#include "devtools/leaderboard_cheat_panel.h"
#include "devtools/league_cheat_panel.h"
#include "devtools/stored_clock_skip.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"
#include "engine/storage/settings.h"
#include "engine/text/glyph_predrawer.h"
#include "kit/popups/popup_task.h"

namespace Kelvo::Lumora::Devtools {
namespace {

using enum DeveloperAction;
using League::LeagueType;
using Shop::CardPackType;

constexpr char PopupKey[] = "DeveloperPanelPopup";
constexpr char EndlessRewardsKey[] = "EndlessOfferRewardDebugView";
// The choices of the stars board, by the type's values, each with its label: none, which fills nothing, then the
// world's, the country's and the week's.
constexpr const char* StarsBoardTerms[] = {"Developer/stars_none", "Developer/stars_global", "Developer/stars_local",
                                           "Developer/stars_weekly"};
// The pack types to choose from, random first, each with its label.
constexpr const char* PackTypeTerms[] = {"Developer/pack_random", "Developer/pack_classic", "Developer/pack_big",
                                         "Developer/pack_jumbo"};
// A flown-in pack shows the header; the corner pack starts near the screen's bottom left corner (a point of the screen
// from there, y up), at this scale.
constexpr bool FlightShowsHeader = true;
constexpr float FlightDelay = 0.2f;
constexpr Vec2 PackFrom{200, 270};
constexpr float OpenPackScale = 0.5f;
// The panel's words, more than its first frame could draw in Japanese.
const std::vector<std::string> PanelTerms{"Developer/title",
                                          "Developer/boards",
                                          "Developer/book",
                                          "Developer/card",
                                          "Developer/cards",
                                          "Developer/complete_book",
                                          "Developer/complete_two_books",
                                          "Developer/day_ahead",
                                          "Developer/endless_rewards",
                                          "Developer/fill_league",
                                          "Developer/fill_stars",
                                          "Developer/stars_count",
                                          "Developer/grant_card",
                                          "Developer/hour_ahead",
                                          "Developer/league",
                                          "Developer/ladybug_league",
                                          "Developer/leagues",
                                          "Developer/offers",
                                          "Developer/fly_in_pack",
                                          "Developer/open_pack_from",
                                          "Developer/open_three_packs",
                                          "Developer/pack_random",
                                          "Developer/pack_classic",
                                          "Developer/pack_big",
                                          "Developer/pack_jumbo",
                                          "Developer/chest_red",
                                          "Developer/chest_white",
                                          "Developer/chest_gold",
                                          "Developer/chest_wood",
                                          "Developer/play_book",
                                          "Developer/race_bots",
                                          "Developer/score",
                                          "Developer/send_score",
                                          "Developer/stars_none",
                                          "Developer/stars_global",
                                          "Developer/stars_local",
                                          "Developer/stars_weekly",
                                          "Developer/time"};

// Keeps a number in the range 1 to `count`, going round at both ends. With a count of 12, 0 gives
// 11 % 12 + 1 = 12, 13 gives 24 % 12 + 1 = 1, and 5 stays 5. The count is added first because %
// keeps a negative sign: -1 % 12 is -1, which would leave 0 at 0.
int Wrapped(int value, int count) { return (value + count - 1) % count + 1; }

Shop::ChestType ChestOf(DeveloperAction action) {
  switch (action) {
    case WhiteChest:
      return Shop::ChestType::White;
    case GoldChest:
      return Shop::ChestType::Gold;
    case WoodChest:
      return Shop::ChestType::Wood;
    // Takes RedChest, and would take an action that is no chest too, so a new chest needs a case
    // of its own above.
    default:
      return Shop::ChestType::Red;
  }
}

}  // namespace

// Has to run before the other calls, since Show, Hide and the level calls use _button without a
// check.
void DeveloperPanelController::Initialize() {
  _button = Instantiate<Button>(*this, "DeveloperButton", *_overlay);
  // The button shows in the town's first frame, beside the town's words that are drawn while the splash shows.
  _glyphs->DrawAheadTerms({"Developer/button"});
  // The click does not wait for Open, and a second click while it runs ends at its _isOpen check.
  _button->Clicked.Subscribe(this, [this] { Open().RunSilent(); });
}

// Switches the button at once, whatever duration is given. While a level is on, the icons are only
// noted as shown, and OnBackInTown brings the button out later.
Task<> DeveloperPanelController::Show(float) {
  _iconsShown = true;
  _button->GetNode().SetActive(!_inLevel);
  // Drawn while the town shows, after the town's own words; asking again adds nothing.
  _glyphs->DrawAheadTerms(PanelTerms);
  return Completed();
}

Task<> DeveloperPanelController::Hide(float) {
  _iconsShown = false;
  _button->GetNode().SetActive(false);
  return Completed();
}

// Leaves _iconsShown alone, so that the way back still knows what Show or Hide said last.
void DeveloperPanelController::OnPrepareLevel() {
  _inLevel = true;
  _button->GetNode().SetActive(false);
}

Task<> DeveloperPanelController::OnBackInTown() {
  _inLevel = false;
  // If Hide came last, the button stays away until the next Show.
  _button->GetNode().SetActive(_iconsShown);
  return Completed();
}

// One run lasts from the tap to the end of what was chosen for after the dismissal, so taps during
// a flying pack or the rewards popup do nothing.
Task<> DeveloperPanelController::Open() {
  if (_isOpen) co_return;
  _isOpen = true;
  // Clears the flag on each way out, the early returns and an exception too; a flag left set would
  // keep the panel shut for good.
  const Finally closed([this] { _isOpen = false; });
  const auto task = Make<App::PopupTask>(std::string(PopupKey));
  if (!_queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task)) co_return;
  const Ref<DeveloperPanelPopup> popup = co_await task->GetPopup<DeveloperPanelPopup>();
  if (!popup) co_return;
  _popup = popup;
  // Drops a choice left from an earlier run, so that closing the panel with no choice plays
  // nothing.
  _afterDismissal.reset();
  popup->Chosen.Subscribe(this, &DeveloperPanelController::OnChosen);
  Refresh();
  co_await task->WaitForDismissal();
  // What plays on the screen waits until the panel has gone, and the queue with it.
  if (const std::optional<DeveloperAction> action = std::exchange(_afterDismissal, std::nullopt)) {
    co_await AfterDismissal(*action);
  }
}

void DeveloperPanelController::OnChosen(DeveloperAction action) {
  switch (action) {
    case PreviousBook:
      _book = Wrapped(_book - 1, BookCount);
      break;
    case NextBook:
      _book = Wrapped(_book + 1, BookCount);
      break;
    case PreviousCard:
      _card = Wrapped(_card - 1, CardPackDebugger::AlbumCardCount);
      break;
    case NextCard:
      _card = Wrapped(_card + 1, CardPackDebugger::AlbumCardCount);
      break;
    case GrantCard:
      _packs->AddCardToInventory(_book, _card);
      break;
    case SwitchLeague:
      _leagueType = _leagueType == LeagueType::DefaultLeague ? LeagueType::LadyBugLeague : LeagueType::DefaultLeague;
      break;
    case SwitchPackType:
      // Goes round from the last label to the first: with four labels, 3 gives 4 % 4 = 0, which is
      // random again. Counting from 0, it needs no Wrapped.
      _packType = (_packType + 1) % static_cast<int>(std::size(PackTypeTerms));
      break;
    case SwitchStarsBoard:
      _starsBoard = (_starsBoard + 1) % static_cast<int>(std::size(StarsBoardTerms));
      break;
    case FillStars:
      if (const Ref<DeveloperPanelPopup> popup = _popup.Lock())
        _stars->Send(_starsBoard, popup->StarsCount()).RunSilent();
      break;
    case MoveRaceBots:
      Network::SucceedsWithin(*this, _race->Send(RaceBotPoints), CarRaceCheatCommand::Timeout).RunSilent();
      break;
    case HourAhead:
      StoredClockSkip::SkipAhead(*_settings, GetRuntime().GetWallClock(), std::chrono::hours(1));
      break;
    case DayAhead:
      StoredClockSkip::SkipAhead(*_settings, GetRuntime().GetWallClock(), std::chrono::days(1));
      break;
    case CompleteBook:
    case CompleteTwoBooks:
    case PlayBook:
    case FlyInPack:
    case OpenPackFrom:
    case OpenThreePacks:
    case EndlessRewards:
    case RedChest:
    case WhiteChest:
    case GoldChest:
    case WoodChest:
      // The chest flies from where the tester pressed it, which the panel no longer covers once it opens.
      _chestFrom = _input->Position();
      // Has to be stored before Dismiss, whose end wakes Open to look for it; stored afterwards,
      // it could be missed. A later press before the popup has gone replaces it, so at most one
      // action plays.
      _afterDismissal = action;
      if (const Ref<DeveloperPanelPopup> popup = _popup.Lock()) popup->Dismiss().RunSilent();
      return;
  }
  Refresh();
}

// Writes all the choices together, so an action in OnChosen needs only to change its field. The
// weak reference is empty once the popup has gone, and then nothing is written.
void DeveloperPanelController::Refresh() {
  const Ref<DeveloperPanelPopup> popup = _popup.Lock();
  if (!popup) return;
  popup->ShowCard(_book, _card);
  popup->ShowPackType(PackTypeTerms[_packType]);
  popup->ShowLeague(_leagueType == LeagueType::LadyBugLeague ? "Developer/ladybug_league" : "Developer/league");
  // The label above is only text; this tells the league cheats which league to act on.
  popup->Leagues().SetLeagueType(_leagueType);
  popup->ShowStarsBoard(StarsBoardTerms[_starsBoard]);
  // Cut down to whole minutes, so 10:59:59 reads 10:59. The text is set only here, so it stands
  // still between two actions.
  popup->ShowClock(fmt::format("{:%Y-%m-%d %H:%M} UTC",
                               std::chrono::floor<std::chrono::minutes>(GetRuntime().GetWallClock().UtcNow())));
}

// Index 0 stands for random, and each call draws anew. The others are cast as they are, so a
// label's place in PackTypeTerms has to equal its type's value.
Shop::CardPackType DeveloperPanelController::PackType() const {
  return _packType == 0 ? CardRewardDebugger::RandomPackType(GetRandom()) : static_cast<CardPackType>(_packType);
}

// Runs inside Open, once the popup has gone. Each call is awaited, so the panel cannot be opened
// again until that call ends.
Task<> DeveloperPanelController::AfterDismissal(DeveloperAction action) {
  switch (action) {
    case CompleteBook:
      co_await _cardRewards->DebugSingleBookComplete();
      break;
    // Each test book pays its coins and a test pack.
    case CompleteTwoBooks:
      co_await _cardRewards->DebugDoubleBookComplete();
      break;
    case PlayBook:
      co_await _packs->DebugRandomComplete();
      break;
    case FlyInPack: {
      const int cards = GetRandom().Range(1, CardRewardDebugger::MaxPackCards + 1);
      // The random choice goes to a call that takes no type, so 0 is not cast to one here.
      if (_packType == 0)
        co_await _packs->DebugRandomShow(cards, FlightShowsHeader, FlightDelay);
      else
        co_await _packs->DebugShowPackType(cards, static_cast<CardPackType>(_packType), FlightShowsHeader, FlightDelay);
      break;
    }
    case OpenPackFrom:
      co_await _packs->DebugShowPackTypeFrom(GetRandom().Range(1, CardRewardDebugger::MaxPackCards + 1), PackType(),
                                             PackFrom, OpenPackScale);
      break;
    case OpenThreePacks:
      co_await _cardRewards->DebugMultiplePackOpen();
      break;
    case EndlessRewards: {
      // Goes through the same queue as the panel, whose own popup has gone by now. Waiting for the
      // dismissal keeps the panel shut until this one is closed.
      const auto task = Make<App::PopupTask>(std::string(EndlessRewardsKey));
      if (!_queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task)) co_return;
      co_await task->WaitForDismissal();
      break;
    }
    case RedChest:
    case WhiteChest:
    case GoldChest:
    case WoodChest:
      co_await _chests->Open(ChestOf(action), _chestFrom);
      break;
    default:
      break;
  }
}

}  // namespace Kelvo::Lumora::Devtools
