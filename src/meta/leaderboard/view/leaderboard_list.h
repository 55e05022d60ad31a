#pragma once

#include <functional>
#include <vector>

#include "engine/view.h"
#include "engine/widgets/recycling_list.h"
#include "meta/leaderboard/model/leaderboard_model.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Ui {
class IPMProfilePictureProvider;
class PlayerAvatarView;
class RewardsTooltip;
}  // namespace Kelvo::Lumora::Ui
namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::Leaderboard {

enum class LeaderboardCupType { None, Gold, Silver, Bronze };

// The gold, silver or bronze cup of the first three places.
class LeaderboardCupView final : public Component {
 public:
  void SetData(int64_t order);
  void PrepareForReuse() { SetActive(false); }

 private:
  void Configure(const Attributes& attributes) override;

  Child<Image> _cupImage{this};
  Sprite _gold;
  Sprite _silver;
  Sprite _bronze;
};

// One row of a stars board: place or cup, picture, name, stars and what the place pays. Another player's name is their
// own text and is drawn without markup. A chest opens a tooltip of its rewards; the star button opens the stars popup.
class LeaderboardCellView final : public Component {
 public:
  // Places from here on show as "99999+".
  static constexpr int64_t MaxOrder = 99999;

  // Nothing at all without a picture provider.
  void SetData(const LeaderboardUserData& row, Ui::IPMProfilePictureProvider* pictures,
               std::function<void()> onStarButtonClicked);
  void PrepareForReuse();
  Vec2 GetRewardPosition() const;
  Node& GetReward() const;
  Shop::GenericRewardView& GetSingleRewardReward() const { return *_singleRewardView; }
  void HideReward();

  static std::string OrderText(int64_t order);

 private:
  struct ChestAsset {
    Sprite chest;
  };

  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void ConfigureForCup(const LeaderboardUserData& row);
  void ConfigureForChest(const LeaderboardUserData& row);
  void ConfigureForSingleReward(const LeaderboardUserData& row);
  void SetBackground(const LeaderboardUserData& row);
  void OnChestClicked();

  Child<Image> _background{this, "Background"};
  Child<Text> _order{this, "Rank"};
  Child<Text> _name{this, "Name"};
  Child<Text> _starCount{this, "Score"};
  Child<LeaderboardCupView> _cupView{this, "Cup"};
  Child<Button> _chest{this, "Chest"};
  Child<Image> _chestImage{this, "Chest"};
  Child<Node> _chestParticleSpawnPoint{this, "Chest/SpawnPoint"};
  Child<Node> _chestOpenPos{this, "Chest/OpenPos"};
  Child<Shop::GenericRewardView> _singleRewardView{this, "SingleReward"};
  Child<Ui::PlayerAvatarView> _avatarView{this, "Avatar"};
  Child<Button> _starButton{this, "StarButton"};
  Sprite _defaultBg;
  Sprite _goldBg;
  Sprite _silverBg;
  Sprite _bronzeBg;
  Sprite _playerBg;
  // The chest of place n is entry n - 1.
  std::vector<Sprite> _leaderboardAssets;
  std::optional<LeaderboardUserData> _data;
  std::function<void()> _onStarButtonClicked;
  Weak<Ui::RewardsTooltip> _tooltip;

  friend class LeaderboardAdapter;
};

enum class StuckPosition { None, Top, Bottom };

// The copy of the player's row that stays at the list's top or bottom edge while the row itself is out of sight, with
// a mask that fades the rows behind it. A tap on it scrolls to the player.
class LeaderboardPlayerCellView final : public Component {
 public:
  // Its bottom edge lies this far below the list's.
  static constexpr float BottomMargin = 10;
  static constexpr float MaskReach = 100;

  void Hide();
  bool IsShown() const { return GetNode().IsActiveSelf(); }
  void UpdateData(const LeaderboardUserData& row, Ui::IPMProfilePictureProvider* pictures,
                  std::function<void()> onStarButtonClicked);
  // The holder's item, from its last binding; kept after the holder has been recycled.
  void UpdateViewsHolder(int index, const LeaderboardUserData& row, Ui::IPMProfilePictureProvider* pictures,
                         std::function<void()> onStarButtonClicked);
  void OnScrollPositionChanged(const RecyclingList& list, float margin);
  // Pins itself again where it was stuck, once the list's size has changed.
  void UpdatePosition(const RecyclingList& list);
  void PlaceBottom(const RecyclingList& list, float cellHeight);
  StuckPosition Stuck() const { return _stuckPosition; }
  LeaderboardCellView& Cell() const { return *_cellView; }

  Event<> OnClicked;

 private:
  void OnAwake() override;
  void UpdateMask(StuckPosition position);
  float TopYPosition(float cellHeight) const;
  float BottomYPosition(const RecyclingList& list, float cellHeight) const;

  Child<LeaderboardCellView> _cellView{this, "Row"};
  Child<Node> _mask{this, "Mask"};
  Child<Button> _button{this};
  float _margin = 0;
  int _holderIndex = -1;
  StuckPosition _stuckPosition = StuckPosition::None;
};

// The rows of the board that the scene shows, on a recycling list, with the player's row kept in view.
class LeaderboardAdapter final : public Component, public IListAdapter {
 public:
  static constexpr float NormalizedOffsetFromViewportStart = 0.2f;
  static constexpr float WeeklyTopPadding = 10;
  static constexpr float TopPadding = 50;

  // Copies the current board's rows and marks the board shown.
  void SetDataAndResetItems();
  void ClearItems();
  void UpdatePadding();
  bool IsInitialized() const { return _list->IsInitialized(); }
  // Once the rows are set and a frame has passed: the list opens at its top, so a player further down is pinned to
  // the bottom.
  void ShowPlayerInFirstLaunchIfNotVisible();
  // The player's row a fifth of the way down.
  void ShowPlayer();
  Task<> ShowPlayer(float duration);
  void UpdatePositionAfterContentSizeChanged();
  void HidePlayerCell() { _playerCell->Hide(); }
  Vec2 GetUserRewardPosition() const;
  void HidePlayerReward();
  // Row 0 in the window's middle, as far as the content allows.
  void ScrollToTop();
  RecyclingList& List() const { return *_list; }
  int Count() const { return static_cast<int>(_rows.size()); }

  // A row's star button.
  Event<> OnStarButtonClickedEvent;

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void OnDestroy() override;
  void BindHolder(ListHolder& holder) override;
  void OnBeforeRecycle(ListHolder& holder, int newIndex) override;
  float Margin() const;
  std::function<void()> StarCallback();
  LeaderboardCellView* PlayerHolderCell() const;
  const LeaderboardUserData& PlayerRow() const;

  Inject<LeaderboardModel> _leaderboardModel{this};
  Inject<Player::PlayerModel> _playerModel{this};
  Inject<Ui::IPMProfilePictureProvider> _pictureProvider{this};
  Child<RecyclingList> _list{this, "List"};
  Child<LeaderboardPlayerCellView> _playerCell{this, "List/PlayerCell"};
  Child<Ui::RewardsTooltip> _tooltip{this, "RewardsTooltip"};
  std::string _rowTemplate;
  std::vector<LeaderboardUserData> _rows;
  LeaderboardUserData _empty;
  ListHolder* _playerViewsHolder = nullptr;
};

}  // namespace Kelvo::Lumora::Leaderboard
