#pragma once

#include <functional>

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/league/model/league_leader_board_model.h"

namespace Kelvo::Lumora::League {

class LeagueModel;

// A panel of a league's popup: the intro, the rules, the ranking or the result. The popup fades the incoming and the
// outgoing panel together; a panel hears of it through the hooks that it overrides.
class BaseLeaguePanel : public Component {
 public:
  // From transparent in, or from where it stands out; a fade of no length still ends, in the next frame at the latest.
  Task<> Fade(bool fadeIn, float duration, std::function<void()> onComplete = {});

  virtual void WillShow(LeagueModel&) {}
  virtual void DidShow() {}
  virtual void DidHide() {}
  virtual void OnItemSelected(const LeagueLeaderboardData&, Vec2) {}

 private:
  Tween _fade;
};

}  // namespace Kelvo::Lumora::League
