/*
 * Fills a recycling list with a board's rows and pins a copy of the player's own row at the
 * window's edge while the real one is out of sight. SetDataAndResetItems copies the current
 * board's rows; the list then has them drawn through BindHolder and hands cells back through
 * OnBeforeRecycle. Both calls, like scrolling, make the pinned copy compare the player's row with
 * the window and show, move or hide itself. They are tied together by _playerViewsHolder, set only
 * while the player's row is bound: when it is null, scrolling leaves the pinned copy as it last
 * was. ShowPlayerInFirstLaunchIfNotVisible covers a row that has not been bound, so it has to
 * follow the loading of the rows.
 */
#include "meta/leaderboard/view/leaderboard_list.h"

#include <fmt/format.h>

#include "app/player/player_model.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/rewards/rewards_tooltip.h"
#include "ui/avatars/player_avatar_view.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

const ViewRegistration<LeaderboardCupView, LeaderboardCellView, LeaderboardPlayerCellView, LeaderboardAdapter>
    Registration;

}  // namespace

void LeaderboardCupView::Configure(const Attributes& attributes) {
  _gold = attributes.GetSprite("gold");
  _silver = attributes.GetSprite("silver");
  _bronze = attributes.GetSprite("bronze");
}

void LeaderboardCupView::SetData(int64_t order) {
  // Place 2 picks silver; place 4 picks nothing, which turns the cup off and leaves its last
  // sprite on the hidden image.
  const Sprite* cup = order == 1 ? &_gold : order == 2 ? &_silver : order == 3 ? &_bronze : nullptr;
  SetActive(cup != nullptr);
  if (cup) _cupImage->SetSprite(*cup);
}

void LeaderboardCellView::Configure(const Attributes& attributes) {
  _defaultBg = attributes.GetSprite("default-bg");
  _goldBg = attributes.GetSprite("gold-bg");
  _silverBg = attributes.GetSprite("silver-bg");
  _bronzeBg = attributes.GetSprite("bronze-bg");
  _playerBg = attributes.GetSprite("player-bg");
  for (const Attributes& chest : attributes.GetChildren("chest"))
    _leaderboardAssets.push_back(chest.GetSprite("sprite"));
}

void LeaderboardCellView::OnAwake() {
  // Subscribed once although the cell serves many rows: the callback is looked up at the click, so
  // the latest SetData decides where it goes.
  _starButton->Clicked.Subscribe(this, [this] {
    if (_onStarButtonClicked) _onStarButtonClicked();
  });
  _chest->Clicked.Subscribe(this, [this] { OnChestClicked(); });
}

// The limit itself is still exact: 99999 gives "99999", and 100000 is the first place to give
// "99999+".
std::string LeaderboardCellView::OrderText(int64_t order) {
  return order <= MaxOrder ? fmt::format("{0}", order) : fmt::format("{0}+", MaxOrder);
}

void LeaderboardCellView::SetData(const LeaderboardUserData& row, Ui::IPMProfilePictureProvider* pictures,
                                  std::function<void()> onStarButtonClicked) {
  if (!pictures) return;
  // The cell keeps its own copy because a chest tap reads the rewards later, when the adapter's
  // rows may have been replaced.
  _data = row;
  _order->SetText(OrderText(row.order));
  _name->SetText(row.name);
  _starCount->SetText(fmt::format("{0}", row.score));
  _onStarButtonClicked = std::move(onStarButtonClicked);
  ConfigureForCup(row);
  ConfigureForChest(row);
  ConfigureForSingleReward(row);
  SetBackground(row);
  _avatarView->SetAvatar({.avatarId = row.avatarId, .bundleId = row.bundleId, .pictureUrl = row.facebookImageUrl},
                         *pictures);
}

void LeaderboardCellView::ConfigureForCup(const LeaderboardUserData& row) {
  _cupView->SetData(row.order);
  // The number gives way to the cup for places 1 to 3, and shows again from 4.
  _order->SetActive(row.order > 3);
}

void LeaderboardCellView::ConfigureForChest(const LeaderboardUserData& row) {
  // With three sprites, place 2 takes entry 1, while place 5 gives index 4 and is held to entry 2.
  // For a place below 1 the index is meaningless, and the check on the order keeps it from being
  // used.
  const auto index = static_cast<size_t>(row.order - 1);
  // A place beyond the chest sprites keeps the last one.
  const bool shown = row.rewardModel.chest.IsAvailable() && !_leaderboardAssets.empty() && row.order >= 1;
  _chest->SetActive(shown);
  if (shown) _chestImage->SetSprite(_leaderboardAssets[std::min(index, _leaderboardAssets.size() - 1)]);
}

// Turns the view on but never off, so a cell that showed another row must go through
// PrepareForReuse first. OnBeforeRecycle does this for the list's cells and UpdateData for the
// pinned copy. A list of two or more rewards shows nothing here.
void LeaderboardCellView::ConfigureForSingleReward(const LeaderboardUserData& row) {
  const std::optional<Shop::RewardList>& rewards = row.rewardModel.rewards;
  if (!rewards || rewards->size() != 1) return;
  _singleRewardView->SetActive(true);
  _singleRewardView->Configure(rewards->front(), /*showText=*/true, /*showFormat=*/true);
}

void LeaderboardCellView::SetBackground(const LeaderboardUserData& row) {
  // The player's own background comes before the medals, so a player in first place does not get
  // the gold one.
  const Sprite& background = row.isPlayer     ? _playerBg
                             : row.order == 1 ? _goldBg
                             : row.order == 2 ? _silverBg
                             : row.order == 3 ? _bronzeBg
                                              : _defaultBg;
  _background->SetSprite(background);
}

void LeaderboardCellView::OnChestClicked() {
  const Ref<Ui::RewardsTooltip> tooltip = _tooltip.Lock();
  if (!tooltip || !_data) return;
  // The adapter gives its cells one shared tooltip. If it is still visible at the tap, the tap
  // only closes it, even when another row opened it.
  if (tooltip->IsVisible()) {
    tooltip->Dismiss(0, true).RunSilent();
    return;
  }
  tooltip->SetRewards(_data->rewardModel.chest.rewards);
  tooltip->GetNode().SetWorldPosition(_chestOpenPos->WorldPosition());
  tooltip->SetTouchDownDismiss(true);
  tooltip->ToggleTooltip(true);
}

// Undoes what SetData may leave switched on. The stars text, the stored row and the star callback
// stay, and the next SetData overwrites them.
void LeaderboardCellView::PrepareForReuse() {
  _background->SetSprite(_defaultBg);
  _order->SetText("");
  _name->SetText("");
  _order->SetActive(true);
  _chest->SetActive(false);
  _singleRewardView->SetActive(false);
  _cupView->PrepareForReuse();
  _avatarView->PrepareForReuse();
}

// A visible chest comes before the single reward. Once HideReward has hidden the chest, this and
// GetReward answer with the single reward instead, so read the position before hiding.
Vec2 LeaderboardCellView::GetRewardPosition() const {
  return _chest->GetNode().IsActiveSelf() ? _chestParticleSpawnPoint->WorldPosition()
                                          : _singleRewardView->GetNode().WorldPosition();
}

Node& LeaderboardCellView::GetReward() const {
  return _chest->GetNode().IsActiveSelf() ? _chest->GetNode() : _singleRewardView->GetNode();
}

void LeaderboardCellView::HideReward() { GetReward().SetActive(false); }

void LeaderboardPlayerCellView::OnAwake() {
  _button->Clicked.Subscribe(this, [this] { OnClicked.Raise(); });
}

// Leaves the stuck position as it was, so UpdatePosition may still move the hidden copy, but does
// not show it.
void LeaderboardPlayerCellView::Hide() {
  if (!GetNode().IsDestroyed()) GetNode().SetActive(false);
}

void LeaderboardPlayerCellView::UpdateData(const LeaderboardUserData& row, Ui::IPMProfilePictureProvider* pictures,
                                           std::function<void()> onStarButtonClicked) {
  _cellView->PrepareForReuse();
  _cellView->SetData(row, pictures, std::move(onStarButtonClicked));
}

void LeaderboardPlayerCellView::UpdateViewsHolder(int index, const LeaderboardUserData& row,
                                                  Ui::IPMProfilePictureProvider* pictures,
                                                  std::function<void()> onStarButtonClicked) {
  _holderIndex = index;
  UpdateData(row, pictures, std::move(onStarButtonClicked));
}

void LeaderboardPlayerCellView::OnScrollPositionChanged(const RecyclingList& list, float margin) {
  // Kept for TopYPosition, since UpdatePosition is not given a margin and reuses the last one.
  _margin = margin;
  if (_holderIndex < 0 || _holderIndex >= list.Count()) {
    Hide();
    return;
  }
  // The player's row's middle, 0 at the window's top and negative below; the window's bottom edge.
  const float height = list.ItemHeight(_holderIndex);
  const float middle = list.Scroll().Offset() - list.ItemTop(_holderIndex) - height / 2;
  const float bottom = -list.Scroll().GetNode().Size().y;
  const float top = -height / 2 - margin;
  // In a window 1000 high, with rows of 100 and a margin of 50, the row is in sight while its
  // middle lies from -960 to -100. At those limits its top edge is at -910 and -50, just where
  // BottomYPosition and TopYPosition put the copy, so the two change places without a jump. A
  // change to one formula needs the same change in the other.
  if (middle <= top && middle >= bottom + height / 2 - BottomMargin) {
    Hide();
    UpdateMask(StuckPosition::None);
    return;
  }
  GetNode().SetActive(true);
  const bool above = middle > top;
  GetNode().SetAnchoredPosition(
      {GetNode().AnchoredPosition().x, above ? TopYPosition(height) : BottomYPosition(list, height)});
  UpdateMask(above ? StuckPosition::Top : StuckPosition::Bottom);
}

void LeaderboardPlayerCellView::UpdatePosition(const RecyclingList& list) {
  if (_stuckPosition == StuckPosition::None) return;
  // The index is -1 when the player's place lies beyond the loaded rows; the copy then uses its
  // own height.
  const float height =
      _holderIndex >= 0 && _holderIndex < list.Count() ? list.ItemHeight(_holderIndex) : GetNode().Size().y;
  GetNode().SetAnchoredPosition({GetNode().AnchoredPosition().x, _stuckPosition == StuckPosition::Top
                                                                     ? TopYPosition(height)
                                                                     : BottomYPosition(list, height)});
}

// Pins without looking at the row's position, for when no holder is bound to the player's row.
void LeaderboardPlayerCellView::PlaceBottom(const RecyclingList& list, float cellHeight) {
  GetNode().SetActive(true);
  GetNode().SetAnchoredPosition({GetNode().AnchoredPosition().x, BottomYPosition(list, cellHeight)});
  UpdateMask(StuckPosition::Bottom);
}

// The row hangs from the window's top by its own top edge.
float LeaderboardPlayerCellView::TopYPosition(float) const { return -_margin; }

// Gives the y of the copy's top edge: a window of 1000 and a row of 100 make -1000 + 100 - 10 =
// -910, so the bottom edge ends at -1010.
float LeaderboardPlayerCellView::BottomYPosition(const RecyclingList& list, float cellHeight) const {
  return -list.Scroll().GetNode().Size().y + cellHeight - BottomMargin;
}

void LeaderboardPlayerCellView::UpdateMask(StuckPosition position) {
  _stuckPosition = position;
  _mask->SetActive(position != StuckPosition::None);
  if (position == StuckPosition::None) return;
  // At the top it reaches above the row and stops short of its bottom; at the bottom it stops short of its top.
  _mask->SetOffsets(position == StuckPosition::Top ? Rect{{0, MaskReach}, {0, MaskReach}}
                                                   : Rect{{0, 0}, {0, -MaskReach}});
}

void LeaderboardAdapter::Configure(const Attributes& attributes) { _rowTemplate = attributes.GetText("row"); }

void LeaderboardAdapter::OnAwake() {
  _list->SetTemplates({_rowTemplate});
  _list->SetAdapter(this);
  _playerCell->OnClicked.Subscribe(this, [this] { ShowPlayer(); });
  _playerCell->Cell()._tooltip = _tooltip.Get();
  _tooltip->GetNode().SetActive(true);
  // Without a bound holder the copy is left alone, so it stays pinned however far the player's row
  // has scrolled away.
  _list->Scrolled.Subscribe(this, [this] {
    if (_playerViewsHolder) _playerCell->OnScrollPositionChanged(*_list, Margin());
  });
}

void LeaderboardAdapter::OnDestroy() { _playerViewsHolder = nullptr; }

float LeaderboardAdapter::Margin() const { return _list->PaddingTop(); }

// Cells store this callback, so it holds the adapter weakly and does nothing once the adapter is
// gone.
std::function<void()> LeaderboardAdapter::StarCallback() {
  return [self = Weak(this)] {
    if (self) self->OnStarButtonClickedEvent.Raise();
  };
}

// With no current board the caller gets an empty row instead of a null to check for.
const LeaderboardUserData& LeaderboardAdapter::PlayerRow() const {
  const LeaderboardSubModel* board = _leaderboardModel->currentSubModel;
  return board ? _leaderboardModel->FindUserWithId(_playerModel->Id(), *board) : _empty;
}

void LeaderboardAdapter::SetDataAndResetItems() {
  _rows.clear();
  if (LeaderboardSubModel* board = _leaderboardModel->currentSubModel) _rows = board->userDataList;
  // Dropped before the list is reset, so a scroll or recycle notice for the old rows cannot bring
  // the pinned copy back.
  _playerViewsHolder = nullptr;
  _playerCell->Hide();
  UpdatePadding();
  _list->Reset(static_cast<int>(_rows.size()));
  // A board that no reply has filled, after a failed fetch or a clearing, must be asked for again.
  if (LeaderboardSubModel* board = _leaderboardModel->currentSubModel; board && board->hasReply) {
    board->isFetched = true;
  }
}

void LeaderboardAdapter::ClearItems() {
  _rows.clear();
  _playerViewsHolder = nullptr;
  _list->Reset(0);
  _playerCell->Hide();
  _list->Refresh();
}

// The padding is also the margin that Margin() reads: it sets how far below the top edge the copy
// is pinned and when the row counts as hidden.
void LeaderboardAdapter::UpdatePadding() {
  const bool isWeekly = _leaderboardModel->currentSubModel == &_leaderboardModel->weeklyModel;
  KelvoLogger::Info("[Leaderboard] update adapter padding, isWeekly: {0}", isWeekly ? "True" : "False");
  _list->SetPaddingTop(isWeekly ? WeeklyTopPadding : TopPadding);
  _list->Refresh();
}

void LeaderboardAdapter::BindHolder(ListHolder& holder) {
  const LeaderboardUserData& row = _rows.at(static_cast<size_t>(holder.Index()));
  if (row.isPlayer) {
    _playerViewsHolder = &holder;
    // The model's current row is preferred to the copy in _rows, which serves when the lookup does
    // not return the player.
    _playerCell->UpdateViewsHolder(holder.Index(), PlayerRow().isPlayer ? PlayerRow() : row, _pictureProvider.Get(),
                                   StarCallback());
  }
  LeaderboardCellView& cell = holder.Get<LeaderboardCellView>();
  cell._tooltip = _tooltip.Get();
  cell.SetData(row, _pictureProvider.Get(), StarCallback());
  // Relies on the index that UpdateViewsHolder stored above. A row bound beyond the edge keeps the
  // copy pinned; one inside the window hides it.
  if (row.isPlayer) _playerCell->OnScrollPositionChanged(*_list, Margin());
}

void LeaderboardAdapter::OnBeforeRecycle(ListHolder& holder, int) {
  holder.Get<LeaderboardCellView>().PrepareForReuse();
  if (&holder != _playerViewsHolder) return;
  // The last update before the holder is let go: it settles the edge at which the copy stays until
  // the row is bound again.
  _playerCell->OnScrollPositionChanged(*_list, Margin());
  _playerViewsHolder = nullptr;
}

void LeaderboardAdapter::ShowPlayerInFirstLaunchIfNotVisible() {
  if (!_rows.empty() && !_playerViewsHolder) {
    const LeaderboardSubModel* board = _leaderboardModel->currentSubModel;
    if (!board || !board->IsPlayerMemberOfLeaderboard()) return;
    const LeaderboardUserData& mine = PlayerRow();
    const int index = static_cast<int>(board->playerIndex);
    // An index of -1 marks a player outside the loaded rows. No holder is ever bound for such a
    // player, so scrolling does not reach the check that would hide the copy.
    _playerCell->UpdateViewsHolder(index < Count() ? index : -1, mine, _pictureProvider.Get(), StarCallback());
    _playerCell->PlaceBottom(*_list, index < Count() ? _list->ItemHeight(index) : _playerCell->GetNode().Size().y);
  }
  _list->Refresh();
}

void LeaderboardAdapter::ShowPlayer() {
  const LeaderboardSubModel* board = _leaderboardModel->currentSubModel;
  // A player ranked beyond the board's loaded rows has no row to scroll to, so a tap on the pinned
  // copy does nothing.
  if (!board || !board->IsPlayerMemberOfLeaderboard() ||
      board->playerIndex >= static_cast<int64_t>(board->userDataList.size())) {
    return;
  }
  KelvoLogger::Info("[Leaderboard] ShowPlayer scrollIndex: {0}", board->playerIndex);
  if (!_rows.empty() && _list->IsInitialized()) {
    _list->ScrollTo(static_cast<int>(board->playerIndex), NormalizedOffsetFromViewportStart, 0);
  }
  if (_playerViewsHolder) _playerCell->OnScrollPositionChanged(*_list, Margin());
}

Task<> LeaderboardAdapter::ShowPlayer(float duration) {
  const LeaderboardSubModel* board = _leaderboardModel->currentSubModel;
  if (!board || !board->IsPlayerMemberOfLeaderboard() || board->playerIndex >= Count()) co_return;
  _list->SmoothScrollTo(static_cast<int>(board->playerIndex), duration, 0, 0, /*interrupt=*/true);
  co_await DelayUnscaled(duration);
  // Tested after the wait, because the scroll may have bound or recycled the player's row in the
  // meantime.
  if (_playerViewsHolder) _playerCell->OnScrollPositionChanged(*_list, Margin());
}

void LeaderboardAdapter::ScrollToTop() {
  if (Count() > 0) _list->ScrollTo(0, 0.5f, 0.5f);
}

void LeaderboardAdapter::UpdatePositionAfterContentSizeChanged() { _playerCell->UpdatePosition(*_list); }

// Null means that the pinned copy stands for the player, either because it is showing or because
// the row is not bound. The reward's position and its hiding both go through this choice, so they
// act on the same cell as long as nothing scrolls in between.
LeaderboardCellView* LeaderboardAdapter::PlayerHolderCell() const {
  if (_playerCell->IsShown() || !_playerViewsHolder) return nullptr;
  return &_playerViewsHolder->Get<LeaderboardCellView>();
}

Vec2 LeaderboardAdapter::GetUserRewardPosition() const {
  if (LeaderboardCellView* mine = PlayerHolderCell()) return mine->GetRewardPosition();
  return _playerCell->Cell().GetRewardPosition();
}

void LeaderboardAdapter::HidePlayerReward() {
  if (LeaderboardCellView* mine = PlayerHolderCell()) {
    mine->HideReward();
  } else {
    _playerCell->Cell().HideReward();
  }
}

}  // namespace Kelvo::Lumora::Leaderboard
