/*
 * Shows a league's ranking on a recycling list and keeps the player's own row in view.
 * SetDataAndResetItems takes the rows, BindHolder fills a cell from one, and OnBeforeRecycle
 * clears the cell before it serves another place. The cells reach the adapter's shared tooltips
 * through a weak delegate. _myHolder marks the holder that has the player's row bound; while it is
 * set, scrolling makes the sticky cell hide or pin itself to an edge. Reward positions come from
 * whichever of the two is showing.
 */
#include "meta/league/view/league_list.h"

#include <fmt/format.h>

#include "app/player/player_model.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "kit/rewards/rewards_tooltip.h"
#include "meta/league/model/league_model.h"
#include "meta/league/view/league_tier_views.h"
#include "meta/profile/model/avatar_model.h"
#include "ui/avatars/player_avatar_view.h"

namespace Kelvo::Lumora::League {
namespace {

const ViewRegistration<LeagueLeaderBoardCell, BaseLeagueCell, LeagueStickyCell, LeagueLeaderBoardAdapter> Registration;

// A world unit of the screen, which the reward tooltip stands to the left of its button.
constexpr float OneUnit = 100;

// A tooltip that another row opened closes first, and this one opens after it.
constexpr float TooltipSwitchSeconds = 0.2f;

// The fixed chests' sprites, by chest kind from Gold on, and the crowns of the kinds that carry one.
constexpr std::array<std::string_view, 5> ChestSprites{"league_chest_gold", "league_chest_red", "league_chest_white",
                                                       "league_chest_wood", "league_chest_remote"};
constexpr std::array<std::string_view, 5> CrownSprites{"league_crown", "", "", "", ""};

}  // namespace

void LeagueRowCell::OnAwake() {
  _tooltipButton->Clicked.Subscribe(this, [this] { ShowRewardTooltip().RunSilent(); });
}

void LeagueRowCell::SetData(const LeagueLeaderboardData* row) {
  if (!row) return;
  // The row is copied, so a later tap can read its data even after the adapter has replaced its
  // own rows.
  _data = *row;
  _name->SetText(row->name);
  _rank->SetText(fmt::format("{0}", row->rank));
  _score->SetText(fmt::format("{0}", row->score));
  _myUserBg->SetActive(row->isMyUser);
  _defaultBg->SetActive(!row->isMyUser);
  ShowExtras(*row);
  ShowChest(*row);
}

void LeagueRowCell::SetAvatarData(const LeagueLeaderboardAvatarData* avatar) {
  if (!avatar) return;
  const Ref<Ui::IPMProfilePictureProvider> provider = avatar->pictureProvider.Lock();
  if (!provider) return;
  _avatar->SetAvatar(
      {.avatarId = avatar->playerAvatarId, .bundleId = avatar->playerBundleId, .pictureUrl = avatar->facebookImageUrl},
      *provider);
}

void LeagueRowCell::PrepareForReuse() {
  _crown->SetSprite(Sprite());
  _chest->SetSprite(Sprite());
  _name->SetText("");
  _rank->SetText("");
  _defaultBg->SetActive(true);
  _myUserBg->SetActive(false);
  _avatar->PrepareForReuse();
}

Vec2 LeagueRowCell::GetRewardPosition() const { return _chestAnchor->WorldPosition(); }

Task<bool> LeagueRowCell::TakeTooltip(Weak<Ui::SimpleTextTooltip> tooltip, bool openedHere) {
  if (!tooltip) co_return false;
  // A tooltip that is closed, or that this row opened, needs no handover: the caller's toggle can
  // act on it at once.
  if (!tooltip->IsVisible() || openedHere) co_return true;
  tooltip->Dismiss(0, true).RunSilent();
  co_await Delay(TooltipSwitchSeconds);
  // The list may have gone during the wait, so both weak references are tested again before the
  // caller touches its raw tooltip pointer.
  co_return tooltip&& _delegate;
}

Task<> LeagueRowCell::ShowRewardTooltip() {
  const Ref<ILeagueRowDelegate> rowDelegate = _delegate.Lock();
  Ui::RewardsTooltip* tooltip = rowDelegate ? rowDelegate->GetTooltip() : nullptr;
  if (!tooltip || !_data) co_return;
  if (!co_await TakeTooltip(tooltip, rowDelegate->GetLastClickedCell() == this)) co_return;
  tooltip->GetNode().SetWorldPosition(_tooltipButton->GetNode().WorldPosition() - Vec2{OneUnit, 0});
  tooltip->SetTouchDownDismiss(true);
  tooltip->SetRewards(_data->chest.rewards.value_or(Shop::RewardList()));
  tooltip->ToggleTooltip(false);
  // Recorded last, so the check above still sees the row that opened the tooltip before; a second
  // tap on this row then counts as openedHere.
  _delegate->SetLastClickedCell(this);
}

void LeagueLeaderBoardCell::OnAwake() {
  LeagueRowCell::OnAwake();
  _nextTier->ArrowButton().Clicked.Subscribe(this, [this] { ShowRankInfoTooltip().RunSilent(); });
}

void LeagueLeaderBoardCell::PrepareForReuse() {
  LeagueRowCell::PrepareForReuse();
  // HideChest or a row without a chest may have switched these off, so a recycled cell starts with
  // both on and ShowChest decides anew.
  _crown->GetNode().SetActive(true);
  _chest->GetNode().SetActive(true);
}

void LeagueLeaderBoardCell::ShowExtras(const LeagueLeaderboardData& row) {
  if (row.updateCup && _cup) _cup->SetSprite(CupSprite(row.currentTier));
  LeagueTransitionType transition = LeagueTransitionType::Same;
  // With tierUpLimit 10 and tierDownLimit 41, places 1 to 10 go up, 11 to 40 stay and 41 onward go
  // down. A tierDownLimit of 0 means that no place drops.
  if (row.rank <= row.tierUpLimit) {
    transition = LeagueTransitionType::Up;
  } else if (row.tierDownLimit != 0 && row.rank >= row.tierDownLimit) {
    transition = LeagueTransitionType::Down;
  }
  _nextTier->GetNode().SetActive(transition != LeagueTransitionType::Same);
  if (transition != LeagueTransitionType::Same) _nextTier->Configure(transition);
}

void LeagueLeaderBoardCell::ShowChest(const LeagueLeaderboardData& row) {
  const int kind = static_cast<int>(row.chest.chestType);
  if (row.chest.chestType == Shop::ChestType::None) {
    _chest->GetNode().SetActive(false);
    _crown->GetNode().SetActive(false);
    return;
  }
  _chest->GetNode().SetActive(true);
  // Kind 1 reads index 0. The upper bound comes from ChestSprites alone, so CrownSprites must keep
  // the same length.
  if (kind < 1 || kind > static_cast<int>(ChestSprites.size())) return;
  const std::string_view crown = CrownSprites[kind - 1];
  _crown->GetNode().SetActive(!crown.empty());
  if (!crown.empty()) _crown->SetSprite(crown);
  _chest->SetSprite(ChestSprites[kind - 1]);
}

Task<> LeagueLeaderBoardCell::ShowRankInfoTooltip() {
  const Ref<ILeagueRowDelegate> rowDelegate = _delegate.Lock();
  // The cell holds its delegate as the base type, so the rank-info part is asked for by cast; a
  // delegate without it, or none at all, gives null and no tooltip.
  auto* cellDelegate = dynamic_cast<ILeagueLeaderBoardCellDelegate*>(rowDelegate.Get());
  Ui::SimpleTextTooltip* tooltip = cellDelegate ? cellDelegate->GetRankInfoTooltip() : nullptr;
  if (!tooltip || !_data) co_return;
  if (!co_await TakeTooltip(tooltip, cellDelegate->GetLastRankInfoClickedTooltipCell() == this)) co_return;
  tooltip->GetNode().SetWorldPosition(_nextTier->ArrowButton().GetNode().WorldPosition());
  // The offset is added to the local position, so the world position has to be set first.
  tooltip->GetNode().SetLocalPosition(tooltip->GetNode().LocalPosition() + RankInfoOffset);
  tooltip->SetTouchDownDismiss(true);
  const bool up = _nextTier->TransitionType() == LeagueTransitionType::Up;
  // The player's own rising row gives "League/league_rank_up_info", another player's falling row
  // "League/league_rank_down_info_other".
  const std::string key =
      fmt::format("League/league_rank_{0}_info{1}", up ? "up" : "down", _data->isMyUser ? "" : "_other");
  tooltip->SetText(GetScope().Resolve<Terms>().Get(key));
  tooltip->ToggleTooltip(true);
  cellDelegate->SetLastRankInfoTooltipClickedCell(this);
}

void BaseLeagueCell::Configure(const Attributes& attributes) {
  for (const Attributes& rank : attributes.GetChildren("rank")) {
    // ShowChest counts both ends in and takes the first range that fits, so where ranges overlap
    // the earlier element wins.
    _rankAssets.push_back({.startRank = rank.GetInt("from"),
                           .endRank = rank.GetInt("to"),
                           .crown = rank.GetSprite("crown"),
                           .chest = rank.GetSprite("chest")});
  }
}

void BaseLeagueCell::PrepareForReuse() {
  LeagueRowCell::PrepareForReuse();
  // Unlike the tiered league's cell, this one starts with both off; ShowChest turns them on when a
  // range holds the place.
  _crown->GetNode().SetActive(false);
  _chest->GetNode().SetActive(false);
}

void BaseLeagueCell::ShowChest(const LeagueLeaderboardData& row) {
  const auto asset = std::ranges::find_if(
      _rankAssets, [&row](const RankAsset& entry) { return entry.startRank <= row.rank && row.rank <= entry.endRank; });
  // A place that pays nothing shows neither, also on the pinned row, which is never recycled.
  if (asset == _rankAssets.end()) {
    _crown->GetNode().SetActive(false);
    _chest->GetNode().SetActive(false);
    return;
  }
  _crown->GetNode().SetActive(static_cast<bool>(asset->crown));
  if (asset->crown) _crown->SetSprite(asset->crown);
  _chest->GetNode().SetActive(true);
  _chest->SetSprite(asset->chest);
  _chest->SetNativeSize();
}

void LeagueStickyCell::OnAwake() {
  _button->Clicked.Subscribe(this, [this] { Clicked.Raise(); });
}

void LeagueStickyCell::UpdateViewsHolder(int index, const LeagueLeaderboardData& row,
                                         const LeagueLeaderboardAvatarData& avatar,
                                         Weak<ILeagueRowDelegate> rowDelegate) {
  // The index ties the pinned row to its list item for OnScrollPositionChanged; UpdateData alone
  // leaves it as it was.
  _holderIndex = index;
  UpdateData(row, avatar, std::move(rowDelegate));
}

void LeagueStickyCell::UpdateData(const LeagueLeaderboardData& row, const LeagueLeaderboardAvatarData& avatar,
                                  Weak<ILeagueRowDelegate> rowDelegate) {
  _row->SetData(&row);
  _row->SetAvatarData(&avatar);
  _row->SetDelegate(std::move(rowDelegate));
}

float LeagueStickyCell::BottomYPosition(const RecyclingList& list, float cellHeight) const {
  return -list.Scroll().GetNode().Size().y + cellHeight - EdgeMargin;
}

void LeagueStickyCell::PlaceAt(float y) { GetNode().SetAnchoredPosition({GetNode().AnchoredPosition().x, y}); }

void LeagueStickyCell::OnScrollPositionChanged(const RecyclingList& list) {
  // The index is -1 until the player's row is first bound, and can lie past the end once a shorter
  // list is set.
  if (_holderIndex < 0 || _holderIndex >= list.Count()) return;
  // The own row's top, 0 at the window's top and negative below; the window's bottom.
  const float position = list.Scroll().Offset() - list.ItemTop(_holderIndex);
  const float height = list.ItemHeight(_holderIndex);
  const float bottom = -list.Scroll().GetNode().Size().y;
  // In a window 1000 high with rows of 182, the sticky row hides while position lies between -919
  // and -91. Above -91 it pins at 0, and below -919 at -1000 + 182 - 10 = -828.
  if (position <= -height / 2 && position >= bottom + height / 2 - EdgeMargin) {
    Hide();
    return;
  }
  GetNode().SetActive(true);
  PlaceAt(position > -height / 2 ? 0 : BottomYPosition(list, height));
}

void LeagueListAdapter::Configure(const Attributes& attributes) { _rowTemplate = attributes.GetText("row"); }

void LeagueListAdapter::OnAwake() {
  _list->SetTemplates({_rowTemplate});
  _list->SetAdapter(this);
  if (_sticky) _sticky->Clicked.Subscribe(this, [this] { ShowUser(); });
  _list->Scrolled.Subscribe(this, [this] {
    // While the player's row has no holder, the sticky cell keeps the place it got last.
    if (_myHolder && _sticky) _sticky->OnScrollPositionChanged(*_list);
  });
}

void LeagueListAdapter::OnDestroy() { _myHolder = nullptr; }

void LeagueListAdapter::SetDataAndResetItems(std::vector<LeagueLeaderboardData> rows) {
  _rows = std::move(rows);
  // The rows are in place before the reset, since BindHolder reads them by index.
  _list->Reset(static_cast<int>(_rows.size()));
  // Players' names bring letters and characters of their own, which would be drawn in the frame that scrolls a row in.
  std::vector<std::string> names;
  for (const LeagueLeaderboardData& row : _rows) names.push_back(row.name);
  _glyphs->DrawAheadTexts(names);
}

std::optional<LeagueLeaderboardData> LeagueListAdapter::GetUserRankData(int64_t userId, bool isMyUser) {
  return Model().leaderBoard.GetUserRankData(userId, isMyUser);
}

LeagueLeaderboardAvatarData LeagueListAdapter::GenerateAvatarData(int avatarId, int bundleId, std::string fbImageUrl) {
  return {.playerAvatarId = avatarId,
          .playerBundleId = bundleId,
          .facebookImageUrl = std::move(fbImageUrl),
          .pictureProvider = _pictureProvider.Get()};
}

LeagueLeaderboardAvatarData LeagueListAdapter::MyAvatarData() {
  // The player's own picture comes from the player's models and not from the ranking's row, so a
  // changed avatar shows at the next binding.
  return GenerateAvatarData(_avatarModel->PlayerAvatarId(), _avatarModel->PlayerAvatarBundleId(),
                            _player->PictureUrl());
}

void LeagueListAdapter::OnHolderCreated(ListHolder& holder) {
  if (!ReportsTaps()) return;
  auto* button = holder.View().TryGet<Button>();
  if (!button) return;
  // Subscribed once, as the holder is created: doing it at each binding would add a handler for
  // every reuse. The tap reads the cell's data at that moment, so it reports the row shown now,
  // and the weak view covers a holder that is gone.
  button->Clicked.Subscribe(this, [this, view = Weak(&holder.View())] {
    const auto* cell = view ? view->TryGet<LeagueRowCell>() : nullptr;
    if (cell && cell->Data()) ItemSelected.Raise(*cell->Data(), view->WorldPosition());
  });
}

void LeagueListAdapter::BindHolder(ListHolder& holder) {
  const LeagueLeaderboardData& row = _rows.at(static_cast<size_t>(holder.Index()));
  LeagueLeaderboardAvatarData avatar = GenerateAvatarData(row.avatarId, row.bundleId, row.fbImageUrl);
  if (row.isMyUser) {
    _myHolder = &holder;
    avatar = MyAvatarData();
    if (_sticky) {
      const std::optional<LeagueLeaderboardData> mine = GetUserRankData(_player->Id(), true);
      _sticky->UpdateViewsHolder(holder.Index(), mine.value_or(row), avatar, this);
    }
  }
  LeagueRowCell& cell = holder.Get<LeagueRowCell>();
  cell.SetDelegate(this);
  cell.SetData(&row);
  cell.SetAvatarData(&avatar);
  // Needs the index that UpdateViewsHolder stored above.
  if (row.isMyUser && _sticky) _sticky->OnScrollPositionChanged(*_list);
}

void LeagueListAdapter::OnBeforeRecycle(ListHolder& holder, int) {
  holder.Get<LeagueRowCell>().PrepareForReuse();
  if (&holder != _myHolder) return;
  // Asked once more while the holder is still known: after _myHolder is cleared the scroll handler
  // leaves the sticky cell alone, so this call decides where it stays.
  if (_sticky) _sticky->OnScrollPositionChanged(*_list);
  _myHolder = nullptr;
}

void LeagueListAdapter::ShowStickyInFirstLaunchIfNotVisible() {
  if (!_rows.empty() && !_myHolder) {
    if (!_sticky) return;
    _sticky->GetNode().SetActive(true);
    // Without a binding the sticky cell's index may still be -1, which OnScrollPositionChanged
    // ignores, so the cell is placed here directly, with CellHeight for the row's height.
    _sticky->PlaceAt(_sticky->BottomYPosition(*_list, CellHeight));
    if (const std::optional<LeagueLeaderboardData> mine = Model().leaderBoard.GetUserRankData(_player->Id(), true)) {
      _sticky->UpdateData(*mine, MyAvatarData(), this);
    }
  }
  _list->Refresh();
}

void LeagueListAdapter::ShowUser() {
  const BaseLeagueModel& model = Model();
  const int count = static_cast<int>(model.leaderBoard.rankList.size());
  // Place 10 of 50 is index 9 and scrolls to 7, which leaves two rows above it; places 1 to 3 stop
  // at 0. A place at or past the count goes to the last row, and the -1 of an empty list is
  // dropped by the return below.
  const int target = model.myRank < count ? std::max(model.myRank - 1 - RowsAbovePlayer, 0) : count - 1;
  if (count <= 0) return;
  if (!_rows.empty() && _list->IsInitialized()) _list->ScrollTo(target, 0, 0);
  if (_sticky) _sticky->OnScrollPositionChanged(*_list);
}

LeagueRowCell* LeagueListAdapter::MyCell() const {
  // While the sticky row is shown, it stands for the player's row, so callers fall back on its
  // chest even if a holder is bound.
  if (_sticky && _sticky->IsShown()) return nullptr;
  return _myHolder ? &_myHolder->Get<LeagueRowCell>() : nullptr;
}

Vec2 LeagueListAdapter::GetUserRewardPosition() const {
  if (LeagueRowCell* mine = MyCell()) return mine->GetRewardPosition();
  return _sticky ? _sticky->GetChestPosition() : Vec2{0, 0};
}

void LeagueListAdapter::DisableChestSprite() {
  if (LeagueRowCell* mine = MyCell()) {
    mine->HideChest();
  } else if (_sticky) {
    _sticky->HideChest();
  }
}

Ui::RewardsTooltip* LeagueListAdapter::GetTooltip() { return _tooltip.Get(); }

Ui::SimpleTextTooltip* LeagueListAdapter::GetRankInfoTooltip() { return _rankInfoTooltip.Get(); }

BaseLeagueModel& LeagueLeaderBoardAdapter::Model() { return *_league; }

}  // namespace Kelvo::Lumora::League
