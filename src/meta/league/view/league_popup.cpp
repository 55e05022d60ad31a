/*
 * Fills the result panel of the tiered league and hands it the player's move and tier from the
 * league model. LeaguePopup::PrepareResult passes both through SetOutcome, and ConfigureContent
 * later reads them to choose the button's words, the badges, the animation and the confetti. The
 * outcome therefore has to be set before the content is configured. A fall is the one case that
 * pauses partway, which is why the tier views are set up in a coroutine.
 */
#include "meta/league/view/league_popup.h"

#include "engine/motion/animator.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "meta/league/model/league_model.h"
#include "meta/league/view/league_tier_views.h"

namespace Kelvo::Lumora::League {
namespace {

const ViewRegistration<LeagueResultPanel, LeaguePopup> Registration;

// A rise plays at once and its confetti a moment later; a fall waits a moment and has none.
constexpr int RiseConfettiMilliseconds = 400;
constexpr float FallDelaySeconds = 0.4f;
constexpr int StayConfettiMilliseconds = 200;
constexpr float EndedTextY = 50;
constexpr float EndedTextBelowY = 25;
// The words of the best league kept sit lower than the editor placed them.
constexpr float BestStayDescriptionY = -50;

// Steps through the enum's numbers and relies on the tiers rising from 0 to Diamond. One step up
// from Diamond stays at Diamond, and one step down from 0 stays at 0.
LeagueTier Neighbour(LeagueTier tier, int step) {
  return static_cast<LeagueTier>(std::clamp(static_cast<int>(tier) + step, 0, static_cast<int>(LeagueTier::Diamond)));
}

}  // namespace

// Only stores the values, so a call after ConfigureContent does not redraw the panel. Until the
// first call the outcome counts as staying in Bronze.
void LeagueResultPanel::SetOutcome(LeagueTransitionType transition, LeagueTier tier) {
  _transition = transition;
  _tier = tier;
}

void LeagueResultPanel::ConfigureContent(const std::optional<LeagueRankReward>&) {
  Terms& terms = GetScope().Resolve<Terms>();
  _claimButtonText->SetText(_transition == LeagueTransitionType::Up
                                ? terms.Find("League/collect").value_or("Collect")
                                : terms.Find("Popup/continue").value_or("Continue"));
  // The result is not awaited: after a fall, ConfigureContent returns while the animation is still
  // to come.
  ConfigureTierViews().RunSilent();
}

Task<> LeagueResultPanel::ConfigureTierViews() {
  Terms& terms = GetScope().Resolve<Terms>();
  // A move needs a tier beside the player's; at either end the badges show the same tier twice rather than none.
  _transitionView->GetNode().SetActive(_transition != LeagueTransitionType::Same);
  // The opposite of the condition above, so either the transition or the single badge shows, never
  // both.
  _stayBadge->GetNode().SetActive(_transition == LeagueTransitionType::Same);
  switch (_transition) {
    case LeagueTransitionType::Up:
      _descriptionText->SetText(terms.Get("League/league_moved_upper_league"));
      // In a rise the player's tier is the lower badge and its neighbour the upper one. A fall
      // swaps the roles, with the player's tier on top.
      _transitionView->Configure(_tier, Neighbour(_tier, 1), false);
      _transitionView->PlayAnimation(false);
      SetConfettiEnable(true, RiseConfettiMilliseconds);
      break;
    case LeagueTransitionType::Down:
      _descriptionText->SetText(terms.Get("League/league_moved_lower_league"));
      _endedText->GetNode().SetAnchoredPosition({_endedText->GetNode().AnchoredPosition().x, EndedTextY});
      // Configured ahead of the pause, so the badges already stand in their idle pose while the
      // player waits.
      _transitionView->Configure(Neighbour(_tier, -1), _tier, true);
      co_await Delay(FallDelaySeconds);
      _transitionView->PlayAnimation(true);
      SetConfettiEnable(false, 0);
      break;
    case LeagueTransitionType::Same: {
      const bool best = _tier == LeagueTier::Diamond;
      _descriptionText->SetText(
          terms.Get(best ? "League/league_stayed_in_best_league" : "League/league_stayed_in_same_league"));
      _stayBadge->SetBadge(_tier);
      if (best) {
        _descriptionText->GetNode().SetAnchoredPosition(
            {_descriptionText->GetNode().AnchoredPosition().x, BestStayDescriptionY});
      }
      _endedText->GetNode().SetAnchoredPosition(
          {_endedText->GetNode().AnchoredPosition().x, best ? EndedTextY : EndedTextBelowY});
      // Staying put earns confetti only in Diamond; in other tiers this call turns it off.
      SetConfettiEnable(best, StayConfettiMilliseconds);
      break;
    }
  }
}

void LeagueResultPanel::OnRewardWithoutChest(const LeagueRankReward&) {
  if (const Ref<IBaseLeaderboardResultPanelDelegate> panelDelegate = _delegate.Lock()) {
    panelDelegate->ResultPanelRequestDismissPopup();
  }
}

BaseLeagueModel& LeaguePopup::Model() { return *_league; }

void LeaguePopup::OnConfigure() {
  if (_badge) _badge->SetBadge(_league->myTier);
}

void LeaguePopup::PrepareResult(BaseLeagueResultPanel& panel) {
  // A panel of another kind has no outcome to take and is left as it is.
  if (auto* result = dynamic_cast<LeagueResultPanel*>(&panel))
    result->SetOutcome(_league->GetTransition(), _league->myTier);
}

}  // namespace Kelvo::Lumora::League
