#pragma once

#include <string>
#include <string_view>

#include "devtools/league_cheat_panel.h"
#include "engine/widgets/text_field.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Devtools {

// What a tester asks of the panel.
enum class DeveloperAction {
  PreviousBook,
  NextBook,
  PreviousCard,
  NextCard,
  GrantCard,
  CompleteBook,
  CompleteTwoBooks,
  PlayBook,
  SwitchPackType,
  FlyInPack,
  OpenPackFrom,
  OpenThreePacks,
  SwitchLeague,
  SwitchStarsBoard,
  FillStars,
  MoveRaceBots,
  HourAhead,
  DayAhead,
  EndlessRewards,
  RedChest,
  WhiteChest,
  GoldChest,
  WoodChest,
};

// The testers' panel: cards, books, packs and chests, the leagues' scores and groups (its league cheats, "Leagues",
// act on their own), the race's bots, the stars boards, the clock and the endless offer's reward layouts. Its template
// is "DeveloperPanelPopup".
class DeveloperPanelPopup final : public Ui::Popup {
 public:
  void ShowCard(int book, int number);
  void ShowLeague(std::string_view term);
  void ShowPackType(std::string_view term);
  void ShowStarsBoard(std::string_view term);
  void ShowClock(std::string text);
  // What the tester typed as the number of made-up players for the stars board, 100 until then.
  const std::string& StarsCount() const { return _starsCount->GetText(); }
  LeagueCheatPanel& Leagues() const { return *_leagues; }

  Event<DeveloperAction> Chosen;

 private:
  void OnAwake() override;

  Child<Text> _book{this, "Cards/Book/Value"};
  Child<Text> _card{this, "Cards/Card/Value"};
  Child<Text> _packType{this, "Packs/Type/Label"};
  Child<Text> _league{this, "Leagues/Kind/Label"};
  Child<LeagueCheatPanel> _leagues{this, "Leagues"};
  Child<Text> _starsBoard{this, "Boards/Kind/Label"};
  Child<TextField> _starsCount{this, "Boards/Count"};
  Child<Text> _clock{this, "Time/Now"};
  Child<Button> _close{this, "Close"};
};

}  // namespace Kelvo::Lumora::Devtools
