/*
 * Draws a tier as a badge, the move between two tiers as an animated pair of badges, and the arrow
 * for a place that rises or falls. Attributes read at configuration supply the badge's text
 * colours and the arrow's two positions, which later calls pick from. The transition view passes
 * its tiers on to two badge views and names the animator state to play. Its Configure sets the
 * idle pose that PlayAnimation then leaves.
 */
#include "meta/league/view/league_tier_views.h"

#include "engine/motion/animator.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "meta/league/model/league_model.h"

namespace Kelvo::Lumora::League {
namespace {

const ViewRegistration<LeagueBadgeView, LeagueTransitionView, LeagueNextTierIcon> Registration;

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The unsigned char matters because std::toupper is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

}  // namespace

void LeagueBadgeView::Configure(const Attributes& attributes) {
  _isMini = attributes.GetBool("mini");
  // Order counts here: a tier's number is the index of its colour.
  for (const std::string& word : attributes.GetWords("colors")) _colors.push_back(attributes.ParseColor(word));
}

void LeagueBadgeView::OnAwake() {
  if (_image) _image->GetNode().SetActive(true);
}

void LeagueBadgeView::SetBadge(LeagueTier tier) {
  if (_image) _image->SetSprite(CupSprite(tier));
  if (_isMini) {
    ConfigureForMini(tier, static_cast<int>(tier));
  } else {
    ConfigureAsHeader(tier);
  }
}

void LeagueBadgeView::ConfigureForMini(LeagueTier tier, int cupIndex) {
  const std::string name(LowerName(tier));
  // A lower-case name of "bronze" looks up "League/bronze" and falls back to "BRONZE".
  SetLabel("League/" + name, Upper(name));
  SetTextColor(cupIndex);
}

void LeagueBadgeView::ConfigureAsHeader(LeagueTier tier) {
  SetLabel("League/header_" + std::string(LowerName(tier)), "LEAGUE");
}

// A term follows a change of language; without one the label shows the fallback as it is.
void LeagueBadgeView::SetLabel(std::string key, std::string fallback) {
  if (!_label) return;
  // Looked up first because a missing key must lead to the fallback text and not to a term the
  // label cannot resolve.
  if (_terms->Find(key)) {
    _label->SetTerm(std::move(key));
  } else {
    _label->SetText(std::move(fallback));
  }
}

void LeagueBadgeView::SetTextColor(int cupIndex) {
  // With five colours, indexes 0 to 4 are used and 5 changes nothing.
  if (_label && cupIndex >= 0 && cupIndex < static_cast<int>(_colors.size())) _label->SetColor(_colors[cupIndex]);
}

void LeagueTransitionView::Configure(LeagueTier downTier, LeagueTier upTier, bool isDown) {
  _down->SetBadge(downTier);
  _up->SetBadge(upTier);
  _animator->Play(isDown ? "IdleDown" : "IdleUp");
}

void LeagueTransitionView::PlayAnimation(bool isDown) { _animator->Play(isDown ? "Down" : "Up"); }

void LeagueNextTierIcon::Configure(const Attributes& attributes) {
  _upPosition = attributes.GetVec2("up-at");
  _downPosition = attributes.GetVec2("down-at");
}

void LeagueNextTierIcon::Configure(LeagueTransitionType nextTier) {
  _transition = nextTier;
  // Hidden before the early return, so a call with Same also removes the arrow of an earlier rise
  // or fall.
  _arrow->GetNode().SetActive(false);
  if (nextTier != LeagueTransitionType::Up && nextTier != LeagueTransitionType::Down) return;
  const bool up = nextTier == LeagueTransitionType::Up;
  _arrow->GetNode().SetAnchoredPosition(up ? _upPosition : _downPosition);
  _arrow->SetSprite(up ? "league_arrow_up" : "league_arrow_down");
  _arrow->GetNode().SetActive(true);
}

}  // namespace Kelvo::Lumora::League
