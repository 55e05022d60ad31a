#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/view.h"
#include "engine/widgets/recycling_list.h"
#include "kit/rewards/rewards_tooltip.h"
#include "meta/league/model/league_leader_board_model.h"
#include "ui/avatars/player_avatar_view.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Profile {
class AvatarModel;
}

namespace Kelvo::Lumora::League {

class BaseLeagueModel;
class LeagueModel;
class LeagueNextTierIcon;
class LeagueRowCell;

// Whose picture a row shows.
struct LeagueLeaderboardAvatarData {
  int playerAvatarId = 0;
  int playerBundleId = 0;
  std::string facebookImageUrl;
  Weak<Ui::IPMProfilePictureProvider> pictureProvider;
};

// What a row asks of its list: the reward tooltip that all rows share, and which row opened it last.
class ILeagueRowDelegate {
 public:
  virtual Ui::RewardsTooltip* GetTooltip() = 0;
  virtual void SetLastClickedCell(LeagueRowCell* cell) = 0;
  virtual LeagueRowCell* GetLastClickedCell() = 0;

 protected:
  ~ILeagueRowDelegate() = default;
};

// The rank-info tooltip of the league's rows, shared by them as the reward tooltip is.
class ILeagueLeaderBoardCellDelegate : public ILeagueRowDelegate {
 public:
  virtual Ui::SimpleTextTooltip* GetRankInfoTooltip() = 0;
  virtual void SetLastRankInfoTooltipClickedCell(LeagueRowCell* cell) = 0;
  virtual LeagueRowCell* GetLastRankInfoClickedTooltipCell() = 0;

 protected:
  ~ILeagueLeaderBoardCellDelegate() = default;
};

// One player of a league group: picture, name, place, score and what the place pays. Its chest opens a tooltip of
// the chest's rewards. Another player's name is their own text, and is drawn without markup.
class LeagueRowCell : public Component {
 public:
  void SetData(const LeagueLeaderboardData* row);
  void SetAvatarData(const LeagueLeaderboardAvatarData* avatar);
  virtual void PrepareForReuse();
  // Where a reward's flight starts.
  Vec2 GetRewardPosition() const;
  void HideChest() { _chest->GetNode().SetActive(false); }
  void SetDelegate(Weak<ILeagueRowDelegate> rowDelegate) { _delegate = std::move(rowDelegate); }
  const std::optional<LeagueLeaderboardData>& Data() const { return _data; }

 protected:
  void OnAwake() override;
  // The chest and the crown of the row's place.
  virtual void ShowChest(const LeagueLeaderboardData& row) = 0;
  virtual void ShowExtras(const LeagueLeaderboardData&) {}
  Task<> ShowRewardTooltip();
  // Closes the tooltip where another row opened it, and waits a moment; false if the list went meanwhile.
  Task<bool> TakeTooltip(Weak<Ui::SimpleTextTooltip> tooltip, bool openedHere);

  Child<Image> _crown{this, "Crown"};
  Child<Image> _chest{this, "Chest"};
  Weak<ILeagueRowDelegate> _delegate;
  std::optional<LeagueLeaderboardData> _data;

 private:
  Child<Text> _name{this, "Name"};
  Child<Text> _rank{this, "Rank"};
  Child<Text> _score{this, "Score"};
  Child<Node> _defaultBg{this, "DefaultBg"};
  Child<Node> _myUserBg{this, "MyUserBg"};
  Child<Node> _chestAnchor{this, "Chest/SpawnPoint"};
  Child<Button> _tooltipButton{this, "Chest/TooltipButton"};
  Child<Ui::PlayerAvatarView> _avatar{this, "Avatar"};
};

// A row of the tiered league: the chest by the reward's kind, the tier's cup, and an arrow for a place that moves up
// or down a tier, which explains itself in a tooltip.
class LeagueLeaderBoardCell final : public LeagueRowCell {
 public:
  static constexpr Vec2 RankInfoOffset{4, 130};

  void PrepareForReuse() override;

 private:
  void OnAwake() override;
  void ShowChest(const LeagueLeaderboardData& row) override;
  void ShowExtras(const LeagueLeaderboardData& row) override;
  Task<> ShowRankInfoTooltip();

  Child<Image> _cup{this, "Cup", Presence::Optional};
  Child<LeagueNextTierIcon> _nextTier{this, "NextTier"};
};

// A row of an event league: the chest and crown by the place, from the template's ranges:
//
//   <BaseLeagueCell><rank from="1" to="1" crown="league_crown" chest="league_chest_gold"/>...</BaseLeagueCell>
class BaseLeagueCell : public LeagueRowCell {
 public:
  void PrepareForReuse() override;

 private:
  struct RankAsset {
    int startRank = 0;
    int endRank = 0;
    Sprite crown;
    Sprite chest;
  };

  void Configure(const Attributes& attributes) override;
  void ShowChest(const LeagueLeaderboardData& row) override;

  std::vector<RankAsset> _rankAssets;
};

// The player's own row, pinned to the top or the bottom of the list while the row itself is out of sight. A tap on it
// scrolls to the player.
class LeagueStickyCell final : public Component {
 public:
  // Since the row's content is placed from the list's top.
  static constexpr float EdgeMargin = 10;

  // The item of the list's holder of the player's row, from its last binding.
  void UpdateViewsHolder(int index, const LeagueLeaderboardData& row, const LeagueLeaderboardAvatarData& avatar,
                         Weak<ILeagueRowDelegate> rowDelegate);
  void UpdateData(const LeagueLeaderboardData& row, const LeagueLeaderboardAvatarData& avatar,
                  Weak<ILeagueRowDelegate> rowDelegate);
  // Shows itself where the player's row is out of sight.
  void OnScrollPositionChanged(const RecyclingList& list);
  float BottomYPosition(const RecyclingList& list, float cellHeight) const;
  void PlaceAt(float y);
  Vec2 GetChestPosition() const { return _row->GetRewardPosition(); }
  void HideChest() { _row->HideChest(); }
  void Hide() { GetNode().SetActive(false); }
  bool IsShown() const { return GetNode().IsActiveSelf(); }

  Event<> Clicked;

 private:
  void OnAwake() override;

  Child<LeagueRowCell> _row{this, "Row"};
  Child<Button> _button{this};
  int _holderIndex = -1;
};

// A league group's ranking on a recycling list, one row of 182 pixels for each player, with the sticky own row. The
// league's list and the event leagues' lists differ only in their model and their rows.
class LeagueListAdapter : public Component, public IListAdapter, public ILeagueLeaderBoardCellDelegate {
 public:
  static constexpr float CellHeight = 182;
  // The player's row comes this many rows from the top, as the list scrolls to it.
  static constexpr int RowsAbovePlayer = 2;

  // The list keeps the rows.
  void SetDataAndResetItems(std::vector<LeagueLeaderboardData> rows);
  bool IsInitialized() const { return _list->IsInitialized(); }
  // Once the rows are set and a frame has passed: the list opens at its top, so a player further down is pinned to
  // the bottom.
  void ShowStickyInFirstLaunchIfNotVisible();
  // The player's row third from the top.
  void ShowUser();
  Vec2 GetUserRewardPosition() const;
  void DisableChestSprite();
  RecyclingList& List() const { return *_list; }
  LeagueStickyCell& Sticky() const { return *_sticky; }

  Ui::RewardsTooltip* GetTooltip() override;
  void SetLastClickedCell(LeagueRowCell* cell) override { _lastTooltipCell = cell; }
  LeagueRowCell* GetLastClickedCell() override { return _lastTooltipCell.Lock().Get(); }
  Ui::SimpleTextTooltip* GetRankInfoTooltip() override;
  void SetLastRankInfoTooltipClickedCell(LeagueRowCell* cell) override { _lastRankInfoCell = cell; }
  LeagueRowCell* GetLastRankInfoClickedTooltipCell() override { return _lastRankInfoCell.Lock().Get(); }

  // A tap on a row, with the row's place on the screen.
  Event<LeagueLeaderboardData, Vec2> ItemSelected;

 protected:
  virtual BaseLeagueModel& Model() = 0;
  // The player's row as the sticky row shows it.
  virtual std::optional<LeagueLeaderboardData> GetUserRankData(int64_t userId, bool isMyUser);
  virtual bool ReportsTaps() const { return false; }

  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void OnDestroy() override;
  void OnHolderCreated(ListHolder& holder) override;
  void BindHolder(ListHolder& holder) override;
  void OnBeforeRecycle(ListHolder& holder, int newIndex) override;

 private:
  LeagueLeaderboardAvatarData GenerateAvatarData(int avatarId, int bundleId, std::string fbImageUrl);
  LeagueLeaderboardAvatarData MyAvatarData();
  LeagueRowCell* MyCell() const;

  Inject<Player::PlayerModel> _player{this};
  Inject<Engine::GlyphPredrawer> _glyphs{this};
  Inject<Profile::AvatarModel> _avatarModel{this};
  Inject<Ui::IPMProfilePictureProvider> _pictureProvider{this};
  Child<RecyclingList> _list{this, "List"};
  Child<LeagueStickyCell> _sticky{this, "List/Sticky", Presence::Optional};
  Child<Ui::RewardsTooltip> _tooltip{this, "RewardsTooltip", Presence::Optional};
  Child<Ui::SimpleTextTooltip> _rankInfoTooltip{this, "RankInfoTooltip", Presence::Optional};
  std::string _rowTemplate;
  std::vector<LeagueLeaderboardData> _rows;
  // The holder that shows the player's row, while one does.
  ListHolder* _myHolder = nullptr;
  Weak<LeagueRowCell> _lastTooltipCell;
  Weak<LeagueRowCell> _lastRankInfoCell;
};

// The tiered league's ranking, whose row taps go to the panel that holds it.
class LeagueLeaderBoardAdapter final : public LeagueListAdapter {
 private:
  BaseLeagueModel& Model() override;
  bool ReportsTaps() const override { return true; }

  Inject<LeagueModel> _league{this};
};

// An event league's ranking. The league derives it and names its model.
class BaseLeagueAdapter : public LeagueListAdapter {};

}  // namespace Kelvo::Lumora::League
