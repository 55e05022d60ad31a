/*
 * Fills the pass popup from its data and hands taps on to a weakly held delegate. SetData makes
 * one of two layouts: the gold pass alone, enlarged, or the gold pass beside the ultimate one,
 * whose short road is drawn from the step list. No purchase is made here; the popup reports the
 * taps and offers setters for the loading circle and the close button.
 */
#include "meta/journey/view/journey_gold_pass_popup.h"

#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "meta/journey/view/journey_road_cells.h"
#include "ui/widgets/loading_circle_view.h"
#include "ui/widgets/text_effects.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneyGoldPassPopup> Registration;

// The lives that every player has; a pass adds to them.
constexpr int NormalLifeCount = 5;
// The gold pass alone takes the width of both.
constexpr Vec2 GoldOnlySize{860, 1064};
constexpr Vec2 GoldOnlyPosition{0, -70};

}  // namespace

void JourneyGoldPassPopup::OnAwake() {
  OnTap(*_dismiss, [this] { DismissByButton().RunSilent(); });
  OnTap(*_goldButton, [this] {
    if (const auto delegate = _delegate.Lock()) delegate->OnGoldPassBuyClicked();
  });
  OnTap(*_ultimateButton, [this] {
    if (const auto delegate = _delegate.Lock()) delegate->OnUltimateGoldPassBuyClicked();
  });
}

Task<> JourneyGoldPassPopup::DismissByButton() {
  co_await Dismiss();
  // Locked only after the closing has ended, so a delegate that went away meanwhile is not called.
  if (const auto delegate = _delegate.Lock()) delegate->OnPopupDismissClicked();
}

void JourneyGoldPassPopup::SetData(const Ui::IPopupData& data) {
  // Data of another type makes the reference cast throw before any part of the popup has changed.
  const auto& pass = dynamic_cast<const JourneyGoldPassPopupData&>(data);
  // Three extra lives give 8, shown as the total and beside the usual 5 in the life info.
  const int lives = NormalLifeCount + pass.extraLifeCount;
  if (!pass.showUltimate) {
    _goldContent->SetSize(GoldOnlySize);
    _goldContent->SetAnchoredPosition(GoldOnlyPosition);
  }
  _totalLives->SetText(std::to_string(lives));
  _goldHeader->SetTerm("Journey/gold_pass");
  _unlockInfo->SetTerm("Journey/gold_pass_lock_info");
  _lifeInfo->SetTerm("Journey/gold_pass_life_info", std::to_string(lives), std::to_string(NormalLifeCount));
  _goldPrice->SetText(pass.goldPassPrice);
  _goldContent->SetActive(true);
  // Without art for the season the background keeps the sprite it has.
  if (const std::string sprite = SeasonArt("journey_backdrop_", pass.seasonName); !sprite.empty()) {
    _background->SetSprite(sprite);
  }

  _ultimateContent->SetActive(pass.showUltimate);
  // What follows reads the ultimate pass's values, which matter only when it is offered.
  if (!pass.showUltimate) return;
  _ultimateHeader->SetTerm("Journey/ultimate_gold_pass");
  _skipInfo->SetTerm(
      pass.stepCount == 1 ? "Journey/ultimate_gold_pass_one_step_info" : "Journey/ultimate_gold_pass_step_info",
      std::to_string(pass.stepCount));
  _step2Marker->SetActive(pass.stepCount > 1);
  const auto step = [&pass](size_t index) {
    // A step list shorter than the road gives an empty label instead of a read past its end.
    return index < pass.steps.size() ? std::to_string(pass.steps[index]) : std::string();
  };
  _step1->SetText(step(0));
  // The first and third labels are the road's ends. For one skipped step and steps 12 and 13, they
  // show 12 and 13 with the middle marker hidden; for more, steps 12, 13 and 14 fill all three.
  if (pass.stepCount < 2) {
    _step3->SetText(step(1));
  } else {
    _step2->SetText(step(1));
    _step3->SetText(step(2));
  }
  _ultimatePrice->SetText(pass.ultimateGoldPassPrice);
}

void JourneyGoldPassPopup::SetDismissButtonInteraction(bool isInteractable) {
  _dismiss->SetInteractable(isInteractable);
}

void JourneyGoldPassPopup::SetLoadingVisibility(bool isVisible) { _loading->SetVisibility(isVisible); }

void JourneyGoldPassPopup::ShowNoConnection() {
  // The built-in text steps in when the term is not found, so the player still gets a notice.
  const std::string text = _terms->Find("Shop/no_connection").value_or("No Internet<br>Connection");
  // On a dimmed plate, rising from the price buttons, so it never reads across the passes' art.
  const Vec2 from{_goldContent->Parent()->WorldPosition().x, _goldButton->GetNode().WorldPosition().y};
  _notification->Show(text, from).RunSilent();
}

}  // namespace Kelvo::Lumora::Journey
