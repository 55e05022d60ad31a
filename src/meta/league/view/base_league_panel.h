#pragma once

#include <functional>

#include "engine/graphics/picture_gate.h"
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

 protected:
  // Rows that a reply has just filled bring pages of avatars and of the league's art that no frame may have drawn
  // yet: decoded and uploaded in the frame that first showed them, they took it 32 ms. They show once those can be
  // drawn without holding a frame up.
  Task<> ShowOnceDrawable(Node& rows) { return _pictures->ShowOnceReady(Ref(&rows)); }

 private:
  Inject<PictureGate> _pictures{this};
  Tween _fade;
};

}  // namespace Kelvo::Lumora::League
