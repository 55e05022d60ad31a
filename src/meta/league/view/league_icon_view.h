#pragma once

#include "kit/icons/icon_view_base.h"
#include "meta/league/model/league_leader_board_model.h"

namespace Kelvo::Engine {
class Image;
class Terms;
class Text;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::League {

// A league's icon: the player's place in the group, and the time left, or instead what waits when the league has
// ended.
class LeagueIconViewBase : public MainScene::IconViewBase {
 public:
  // The place shows only once the player is in a group.
  void ShowRank(bool showRank);
  // Empty for 0; "!" while offline.
  void UpdateRank(int rank);
  int CurrentRank() const { return _currentRank; }
  void SetStateText(bool isThereUnclaimedReward, bool isFinished);
  void OnConnectionStatusChanged(bool isConnected) override;

 private:
  void ShowRankText();

  Child<Text> _rank{this, "Rank"};
  Child<Node> _rankPill{this, "RankPill"};
  Child<MainScene::CountdownTimer> _timer{this, "Timer"};
  Child<Node> _status{this, "Status"};
  Child<Text> _statusText{this, "StatusText"};
  Inject<Terms> _terms{this};
  int _currentRank = 0;
  bool _isOnline = true;
};

// The tiered league's icon, with the player's tier cup.
class LeagueIconView final : public LeagueIconViewBase {
 public:
  void UpdateBadge(LeagueTier tier, bool showRank);

 private:
  Child<Image> _cup{this, "Icon"};
};

}  // namespace Kelvo::Lumora::League
