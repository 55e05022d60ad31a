#pragma once

#include <string>
#include <vector>

#include "engine/text/terms.h"
#include "engine/view.h"
#include "meta/league/model/league_leader_board_model.h"

namespace Kelvo::Engine {
class Animator;
}

namespace Kelvo::Lumora::League {

// A tier's cup with its name, as a header ("BRONZE LEAGUE") or as a mini badge ("Bronze").
//
// Attributes: mini, colors (one text colour for each tier, in order).
class LeagueBadgeView final : public Component {
 public:
  void SetBadge(LeagueTier tier);
  void ConfigureForMini(LeagueTier tier, int cupIndex);
  void ConfigureAsHeader(LeagueTier tier);
  void SetLabel(std::string key, std::string fallback);
  // Leaves the colour as it is for an index outside the preset list.
  void SetTextColor(int cupIndex);

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;

  Inject<Terms> _terms{this};
  Child<Text> _label{this, "Label", Presence::Optional};
  Child<Image> _image{this, "Cup", Presence::Optional};
  std::vector<Color> _colors;
  bool _isMini = false;
};

// Two badges, and the move from one to the other: a tier won or lost.
class LeagueTransitionView final : public Component {
 public:
  using Component::Configure;
  // Stands still on the lower badge for a fall, on the higher for a rise.
  void Configure(LeagueTier downTier, LeagueTier upTier, bool isDown);
  void PlayAnimation(bool isDown);

 private:
  Child<LeagueBadgeView> _down{this, "Down"};
  Child<LeagueBadgeView> _up{this, "Up"};
  Child<Animator> _animator{this};
};

// The arrow in a row that tells whether that place rises or falls a tier at the league's end.
class LeagueNextTierIcon final : public Component {
 public:
  using Component::Configure;
  void Configure(LeagueTransitionType nextTier);
  Button& ArrowButton() const { return *_button; }
  LeagueTransitionType TransitionType() const { return _transition; }

 private:
  void Configure(const Attributes& attributes) override;

  Child<Image> _arrow{this, "Arrow"};
  Child<Button> _button{this};
  Vec2 _upPosition{0, 0};
  Vec2 _downPosition{0, 0};
  LeagueTransitionType _transition = LeagueTransitionType::Same;
};

}  // namespace Kelvo::Lumora::League
