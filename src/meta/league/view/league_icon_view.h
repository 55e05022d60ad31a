#pragma once

#include "kit/icons/icon_view_base.h"
#include "meta/league/model/league_leader_board_model.h"

namespace Kelvo::Engine {
class Image;
class Text;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::League {

// The league's icon: the player's tier cup, their place in the group, and the time left, or instead what waits when
// the league has ended.
class LeagueIconView final : public MainScene::IconViewBase {
 public:
  void UpdateBadge(LeagueTier tier, bool showRank);
  // Empty for 0; "!" while offline.
  void UpdateRank(int rank);
  void SetStateText(bool isThereUnclaimedReward, bool isFinished);
  void OnConnectionStatusChanged(bool isConnected) override;

 private:
  void ShowRank();

  Child<Image> _cup{this, "Icon"};
  Child<Text> _rank{this, "Rank"};
  Child<Node> _rankPill{this, "RankPill"};
  Child<MainScene::CountdownTimer> _timer{this, "Timer"};
  Child<Node> _status{this, "Status"};
  Child<Text> _statusText{this, "StatusText"};
  int _currentRank = 0;
  bool _isOnline = true;
};

}  // namespace Kelvo::Lumora::League
