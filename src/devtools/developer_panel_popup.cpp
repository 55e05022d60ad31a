/*
 * Turns the template's buttons into actions and shows the values it is handed; what an action does
 * is left to whoever listens. OnAwake ties each row of Buttons to its node and raises that row's
 * action through Chosen, while the close button dismisses the popup without raising one. The Show
 * methods write the labels whenever the owner calls them.
 */
#include "devtools/developer_panel_popup.h"

#include <utility>

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Devtools {
namespace {

const ViewRegistration<DeveloperPanelPopup> Registration;

using enum DeveloperAction;

constexpr char DefaultStarsCount[] = "100";

// Each button of the template and what it asks.
constexpr std::pair<const char*, DeveloperAction> Buttons[] = {
    {"Cards/Book/Minus", PreviousBook},
    {"Cards/Book/Plus", NextBook},
    {"Cards/Card/Minus", PreviousCard},
    {"Cards/Card/Plus", NextCard},
    {"Cards/Grant", GrantCard},
    {"Books/One", CompleteBook},
    {"Books/Two", CompleteTwoBooks},
    {"Books/Play", PlayBook},
    {"Packs/Type", SwitchPackType},
    {"Packs/Fly", FlyInPack},
    {"Packs/From", OpenPackFrom},
    {"Packs/Three", OpenThreePacks},
    {"Leagues/Kind", SwitchLeague},
    {"Boards/Kind", SwitchStarsBoard},
    {"Boards/Stars", FillStars},
    {"Time/Hour", HourAhead},
    {"Time/Day", DayAhead},
    {"Offers/Endless", EndlessRewards},
    {"Offers/Race", MoveRaceBots},
    {"Chests/Red", RedChest},
    {"Chests/White", WhiteChest},
    {"Chests/Gold", GoldChest},
    {"Chests/Wood", WoodChest},
};

}  // namespace

void DeveloperPanelPopup::OnAwake() {
  for (const auto& [path, action] : Buttons) {
    Node* node = GetNode().Find(path);
    Button* button = node ? node->TryGet<Button>() : nullptr;
    // A missing node and a node without a Button end alike. Failing here, with the path, shows a
    // mismatch with the template at once instead of leaving a button that does nothing.
    if (!button) throw TemplateError(std::string("DeveloperPanelPopup has no button ") + path + ".");
    button->Clicked.Subscribe(this, [this, action] { Chosen.Raise(action); });
  }
  _close->Clicked.Subscribe(this, [this] { Dismiss().RunSilent(); });
  _starsCount->SetText(DefaultStarsCount);
}

void DeveloperPanelPopup::ShowCard(int book, int number) {
  _book->SetText(std::to_string(book));
  _card->SetText(std::to_string(number));
}

// Takes a term such as "Developer/league", not the words to show; ShowClock, by contrast, sets its
// text as it comes.
void DeveloperPanelPopup::ShowLeague(std::string_view term) { _league->SetTerm(std::string(term)); }

void DeveloperPanelPopup::ShowPackType(std::string_view term) { _packType->SetTerm(std::string(term)); }

void DeveloperPanelPopup::ShowStarsBoard(std::string_view term) { _starsBoard->SetTerm(std::string(term)); }

void DeveloperPanelPopup::ShowClock(std::string text) { _clock->SetText(std::move(text)); }

}  // namespace Kelvo::Lumora::Devtools
