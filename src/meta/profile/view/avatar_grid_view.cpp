/*
 * Builds the sideways-scrolling avatar grid and keeps its marks, headers and start position right.
 * The grid view flattens the bundles into one list and hands it to the adapter, which clears the
 * old cells, has the tag handler regroup the list if bundle names are on, and then creates a
 * holder with its cell for each entry. The regrouping must come before the headers, since it
 * records which avatar tops which column and the headers are placed from that record. Later
 * changes of selection go through the existing cells without a rebuild, and a tap travels from the
 * cell to the delegate.
 */
#include "meta/profile/view/avatar_grid_view.h"

#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "engine/widgets/scroll_view.h"
#include "meta/profile/view/player_profile_popup.h"
#include "ui/avatars/player_avatar_view.h"
#include "ui/controls/pointer_scale_animation.h"

namespace Kelvo::Lumora::Profile {
namespace {

const ViewRegistration<AvatarGridCellView, AvatarGridBundleCellView, AvatarGridViewAdapter, MyAvatarGridView,
                       ShopAvatarGridView>
    Registration;

// Two rows make a content height of 472; with bundle names on, the header strip brings it to 538.
constexpr float RowHeight = 236;
constexpr float HeaderHeight = 66;
// A short list sits a little right of the middle of its window, a long one nearly at its edges.
constexpr int FewAvatars = 7;
// A count of 6 still gets these wider insets, 30 on the left and 20 on the right; from 7 on both
// sides get 7.
constexpr float FewAvatarsLeftInset = 30;
constexpr float FewAvatarsRightInset = 20;
constexpr float ManyAvatarsInset = 7;

// `centre` is measured right and down from the parent's top left corner. Anchored positions count
// upwards, so y changes its sign here.
void PlaceAtTopLeft(Node& node, Vec2 centre) {
  node.SetAnchors({0, 1}, {0, 1});
  node.SetAnchoredPosition({centre.x, -centre.y});
}

}  // namespace

void ShowBundleName(Text& text, Terms& terms, int bundleId, const std::string& title) {
  // Bundle 3 looks for the term "Avatar/avatar_3".
  const std::string key = fmt::format("Avatar/avatar_{0}", bundleId);
  if (terms.Find(key)) {
    text.SetTerm(key);
  } else {
    text.SetText(title);
  }
}

// Rounds up to whole columns: 5 avatars in 2 rows give 2 * ((5 + 1) / 2) = 6 cells, 6 stay 6, and
// 0 gives 0. `rowCount` must not be zero.
int AvatarGridBundleTagHandler::GetMinCellCountToFillRows(int existingAvatarCount, int rowCount) {
  return rowCount * ((existingAvatarCount + rowCount - 1) / rowCount);
}

std::vector<AvatarData> AvatarGridBundleTagHandler::SeparateByBundles(const std::vector<AvatarData>& items,
                                                                      int rowCount) {
  // The noted column tops and live headers belong to the previous layout, and a leftover top would
  // make try_emplace below report a duplicate.
  CleanData();
  // In the order in which each bundle first occurs.
  std::vector<std::pair<int, std::vector<AvatarData>>> groups;
  for (const AvatarData& item : items) {
    auto group = std::ranges::find(groups, item.bundleId, &std::pair<int, std::vector<AvatarData>>::first);
    if (group == groups.end()) group = groups.insert(groups.end(), {item.bundleId, {}});
    group->second.push_back(item);
  }
  std::vector<AvatarData> laidOut;
  for (auto& [bundleId, avatars] : groups) {
    const int count = static_cast<int>(avatars.size());
    const int cells = GetMinCellCountToFillRows(count, rowCount);
    // Steps from column top to column top. Five avatars in 2 rows are noted at places 0, 2 and 4
    // as columns 0, 1 and 2 of 3. The avatars below them get no entry, so Find returns null for
    // those.
    for (int place = 0; place < count; place += rowCount) {
      const AvatarData& top = avatars[place];
      const auto [entry, isNew] = _bundleTagDataByAvatarId.try_emplace(
          {top.id, top.bundleId},
          BundleTagData{.totalAvatarColumns = cells / rowCount, .columnIndex = place / rowCount});
      // An avatar that tops two columns of one bundle would leave the second column without a
      // place of its own, so the layout stops with an exception.
      if (!isNew) throw std::invalid_argument(fmt::format("Avatar {0} of bundle {1} twice", top.id, top.bundleId));
    }
    laidOut.insert(laidOut.end(), avatars.begin(), avatars.end());
    // The fillers go after the bundle's last avatar and number less than a column, so a column's
    // top is a real avatar and the next bundle starts at the top of a new column.
    laidOut.resize(laidOut.size() + (cells - count), AvatarData{.isDummy = true});
  }
  return laidOut;
}

// The pointer leads into the map and holds until CleanData, which each new layout calls.
const BundleTagData* AvatarGridBundleTagHandler::Find(int avatarId, int bundleId) const {
  const auto found = _bundleTagDataByAvatarId.find({avatarId, bundleId});
  return found == _bundleTagDataByAvatarId.end() ? nullptr : &found->second;
}

Ref<AvatarGridBundleCellView> AvatarGridBundleTagHandler::CreateBundleTag(const Object& owner, Node& parent) const {
  const Ref<AvatarGridBundleCellView> tag =
      Instantiate<AvatarGridBundleCellView>(owner, "AvatarGridBundleCell", parent);
  // Behind the cells.
  tag->GetNode().SetSiblingIndex(0);
  return tag;
}

void AvatarGridBundleTagHandler::PrepareBundleTag(const Ref<AvatarGridBundleCellView>& tag, int avatarId, int bundleId,
                                                  const std::string& bundleTitle) {
  const BundleTagData* data = Find(avatarId, bundleId);
  if (!data) return;
  std::vector<Ref<AvatarGridBundleCellView>>& views = _tagViewsByBundleId[bundleId];
  // Keeps a bundle's headers in column order. When they arrive from left to right, as SetData
  // creates them, each is appended; one that arrives late is inserted at its own index.
  if (data->columnIndex < std::ssize(views)) {
    views.insert(views.begin() + data->columnIndex, tag);
  } else {
    views.push_back(tag);
  }
  tag->PrepareView(*data, bundleId, bundleTitle);
}

void AvatarGridBundleTagHandler::RemoveTagViewColumn(const Ref<AvatarGridBundleCellView>& tag, int bundleId,
                                                     int avatarId) {
  const BundleTagData* data = Find(avatarId, bundleId);
  if (!data) return;
  std::vector<Ref<AvatarGridBundleCellView>>& views = _tagViewsByBundleId[bundleId];
  if (data->columnIndex - 1 >= 0 && data->columnIndex - 1 < std::ssize(views))
    views[data->columnIndex - 1]->EnableText();
  std::erase(views, tag);
}

void AvatarGridBundleTagHandler::CleanData() {
  _bundleTagDataByAvatarId.clear();
  _tagViewsByBundleId.clear();
}

void AvatarGridBundleCellView::PrepareView(BundleTagData data, int bundleId, const std::string& bundleTitle) {
  GetNode().SetActive(true);
  SetText(data, bundleId, bundleTitle);
  // Three columns give 3 * 252 - 40 = 716.
  _image->SetWidth(data.totalAvatarColumns * ColumnWidth - BackgroundInset);
  // The header node sits over its own column, so the background is shifted from there to the
  // middle of the bundle. With three columns, the first shifts by (2 - 1) * 252 = 252 to the
  // right, the second by 0 and the third by 252 to the left. Halving as a float keeps even counts
  // right: with two columns the first shifts by 126.
  _image->SetAnchoredPosition(
      {(static_cast<float>(data.totalAvatarColumns + 1) / 2 - static_cast<float>(data.columnIndex + 1)) * ColumnWidth,
       BackgroundRise});
}

// Every column's header lies over the whole bundle; the first shows the bundle, so that one name and one background
// are drawn.
void AvatarGridBundleCellView::SetText(BundleTagData data, int bundleId, const std::string& bundleTitle) {
  SetBundleName(bundleId, bundleTitle);
  // The name is a child of the background, so switching the background off hides the name too,
  // although SetBundleName has just enabled it.
  _image->SetActive(data.columnIndex == 0);
}

void AvatarGridBundleCellView::SetBundleName(int bundleId, const std::string& bundleTitle) {
  EnableText();
  ShowBundleName(*_bundleNameText, GetScope().Resolve<Terms>(), bundleId, bundleTitle);
}

void AvatarGridBundleCellView::EnableText() { _bundleNameText->SetActive(true); }

void AvatarGridBundleCellView::DisableText() { _bundleNameText->SetActive(false); }

void AvatarGridCellView::OnAwake() { _button->Clicked.Subscribe(this, &AvatarGridCellView::OnClicked); }

void AvatarGridCellView::SetData(const AvatarGridCelData& data, IPlayerProfilePopupDelegate* delegate) {
  _data = data;
  _delegate = delegate;
  const AvatarData& avatar = data.avatar;
  // Set both ways, so a cell that stood for a filler shows again when it gets a real avatar. A
  // filler keeps its place in the grid but is not drawn.
  GetNode().SetActive(!avatar.isDummy);
  const bool isOwnPage = data.playerProfileTab == PlayerProfileTab::PlayerAvatar;
  _button->SetInteractable(isOwnPage);
  _buttonPointerAnimation->SetEnabled(isOwnPage);
  const Ref<Ui::IPMProfilePictureProvider> provider = data.pictureProvider.Lock();
  // Without a provider no picture can be requested, and the selection marks are not touched
  // either.
  if (avatar.isDummy || !provider) return;
  _fbIcon->SetActive(!avatar.fbUrl.empty());
  if (avatar.fbUrl.empty()) {
    _avatarView->SetAvatar(avatar.id, avatar.bundleId, *provider);
  } else {
    // A picture with its own address is requested by that address, with zeros in place of the
    // avatar and bundle ids.
    _avatarView->SetAvatar({0, 0, avatar.fbUrl}, *provider);
  }
  UpdateData(data);
}

void AvatarGridCellView::UpdateData(const AvatarGridCelData& data) {
  // Only the flag is taken over; the cell keeps the avatar and tab from SetData, whatever else
  // `data` holds.
  _data.selected = data.selected;
  // On the shop's tab the frame, tick and selection frame stay as they are.
  if (_data.playerProfileTab != PlayerProfileTab::PlayerAvatar) return;
  _avatarView->SetFrame(!data.selected);
  _tick->SetActive(data.selected);
  _selectedFrame->SetActive(data.selected);
}

void AvatarGridCellView::PrepareForReuse() {
  _avatarView->PrepareForReuse();
  _delegate = nullptr;
}

void AvatarGridCellView::OnClicked() {
  // A tap is dropped while the picture is still loading, and also between PrepareForReuse and the
  // next SetData, when there is no delegate.
  if (_avatarView->IsLoadingAvatar() || !_delegate) return;
  _delegate->OnAvatarSelected(_data.avatar);
}

void AvatarGridCellViewHolder::SetData(AvatarGridCelData data, IPlayerProfilePopupDelegate* delegate) {
  _data = std::move(data);
  _cell->SetData(_data, delegate);
}

void AvatarGridCellViewHolder::UpdateData(AvatarGridCelData data) {
  _data = std::move(data);
  _cell->UpdateData(_data);
}

void AvatarGridCellViewHolder::PrepareForReuse() { _cell->PrepareForReuse(); }

void AvatarGridViewAdapter::Configure(const Attributes& attributes) {
  _showBundleName = attributes.GetBool("show-bundle-name");
}

void AvatarGridViewAdapter::CleanData() {
  // The holders are the way to the nodes, so the nodes are destroyed before the list is emptied. A
  // header exists only for a holder at the top of a column, and only with bundle names on.
  for (AvatarGridCellViewHolder& holder : _holders) {
    if (holder.bundleTagInstance) holder.bundleTagInstance->GetNode().Destroy();
    holder.Cell().GetNode().Destroy();
  }
  _holders.clear();
  _bundleTagHandler.CleanData();
  _items.clear();
}

void AvatarGridViewAdapter::ConfigureContentSize(int count) {
  const bool isFew = count < FewAvatars;
  _leftInset = isFew ? FewAvatarsLeftInset : ManyAvatarsInset;
  _rightInset = isFew ? FewAvatarsRightInset : ManyAvatarsInset;
}

AvatarGridCelData AvatarGridViewAdapter::CellData(const AvatarData& avatar) const {
  return {.pictureProvider = _pictureProvider,
          .avatar = avatar,
          .selected = IsSelected(avatar),
          .playerProfileTab = _playerProfileTab};
}

void AvatarGridViewAdapter::SetData(std::vector<AvatarData> items, int selectedAvatarId, int selectedBundleId,
                                    Ui::IPMProfilePictureProvider& pictureProvider,
                                    IPlayerProfilePopupDelegate* delegate, PlayerProfileTab tab,
                                    bool scrollToSelectedAvatarIndex) {
  // `items` came by value, so emptying the adapter's own list here cannot touch it.
  CleanData();
  _playerProfileTab = tab;
  _delegate = delegate;
  _selectedAvatarId = selectedAvatarId;
  _selectedBundleId = selectedBundleId;
  _pictureProvider = &pictureProvider;
  // Must run before the next line, which may move `items` away. It also counts the avatars before
  // the fillers are added, so 5 avatars in five bundles of one are still few, although they take
  // 10 cells.
  ConfigureContentSize(static_cast<int>(items.size()));
  _items = _showBundleName ? _bundleTagHandler.SeparateByBundles(items, RowCount) : std::move(items);

  const float top = _showBundleName ? HeaderHeight : 0;
  // An odd last avatar still needs a column: 5 entries make 3 columns, and with the wider insets a
  // content width of 30 + 756 + 20 = 806.
  const int columns = (static_cast<int>(_items.size()) + RowCount - 1) / RowCount;
  _content->SetAnchors({0, 1}, {0, 1});
  _content->SetPivot({0, 1});
  _content->SetSize({_leftInset + columns * ColumnWidth + _rightInset, top + RowCount * RowHeight});
  for (size_t index = 0; index < _items.size(); ++index) {
    const AvatarData& item = _items[index];
    // The reference holds for this pass of the loop; the next emplace_back may move the holders.
    AvatarGridCellViewHolder& holder =
        _holders.emplace_back(Instantiate<AvatarGridCellView>(*this, "AvatarGridCell", *_content));
    // By name for tests and tutorials: "Avatar_2_5" is avatar 5 of bundle 2.
    if (!item.isDummy) holder.Cell().GetNode().SetName(fmt::format("Avatar_{0}_{1}", item.bundleId, item.id));
    // The grid fills downwards first, then to the right. Index 5 is column 2, row 1; with an inset
    // of 7 and no headers its centre is at x = 7 + 2.5 * 252 = 637 and y = 1.5 * 236 = 354.
    const int column = static_cast<int>(index) / RowCount;
    const int row = static_cast<int>(index) % RowCount;
    const float x = _leftInset + (column + 0.5f) * ColumnWidth;
    PlaceAtTopLeft(holder.Cell().GetNode(), {x, top + (row + 0.5f) * RowHeight});
    // Must come before SetData: it clears the cell's delegate, which SetData then sets.
    holder.PrepareForReuse();
    holder.SetData(CellData(item), delegate);
    // The top cell of each column carries its column's header.
    if (_showBundleName && row == 0) {
      holder.bundleTagInstance = _bundleTagHandler.CreateBundleTag(*this, *_content);
      PlaceAtTopLeft(holder.bundleTagInstance->GetNode(), {x, HeaderHeight / 2});
      _bundleTagHandler.PrepareBundleTag(holder.bundleTagInstance, item.id, item.bundleId, item.bundleTitle);
      if (!_bundleTagHandler.Find(item.id, item.bundleId)) holder.bundleTagInstance->GetNode().SetActive(false);
    }
  }

  // The shop page starts at its left end, as nothing is marked there. The own page starts at the
  // marked avatar or at the bundle bought last.
  if (tab != PlayerProfileTab::PlayerAvatar) return _scroll->SetOffset(0);
  if (scrollToSelectedAvatarIndex) {
    ScrollToSelectedAvatar();
  } else {
    ScrollToLastPurchasedBundleItem();
  }
}

void AvatarGridViewAdapter::UpdateSelectedAvatar(int selectedAvatarId, int selectedBundleId) {
  if (selectedAvatarId == _selectedAvatarId && selectedBundleId == _selectedBundleId) return;
  // The new ids are stored before the loop, so IsSelected already answers for the new choice while
  // the old ids find the cell that loses its mark. Fillers are skipped, as their ids stand for no
  // avatar.
  const int oldAvatarId = std::exchange(_selectedAvatarId, selectedAvatarId);
  const int oldBundleId = std::exchange(_selectedBundleId, selectedBundleId);
  for (AvatarGridCellViewHolder& holder : _holders) {
    const AvatarData& avatar = holder.Data().avatar;
    if (avatar.isDummy) continue;
    const bool wasSelected = avatar.id == oldAvatarId && avatar.bundleId == oldBundleId;
    if (wasSelected || IsSelected(avatar)) holder.UpdateData(CellData(avatar));
  }
}

// The column before the selected avatar's starts the view, so that the player sees that there is more on the left.
void AvatarGridViewAdapter::ScrollToSelectedAvatar() {
  const auto found = std::ranges::find_if(_items, [this](const AvatarData& avatar) { return IsSelected(avatar); });
  if (found == _items.end()) return;
  const int index = static_cast<int>(found - _items.begin());
  // Steps back into the column before. Indexes 6 and 7 share column 3, and both lead to index 5 in
  // column 2; 0 and 1 are held at 0. The parity test relies on two rows. If no avatar is selected,
  // the offset stays as it was.
  ScrollToItem(std::max(0, index - (index % 2 == 0 ? 1 : 2)));
}

void AvatarGridViewAdapter::ScrollToLastPurchasedBundleItem() {
  if (_items.empty()) return;
  const auto found = std::ranges::find(_items, _lastPurchasedBundleId, &AvatarData::bundleId);
  // A bundle that is not in the list leads to the first column.
  const int index = found == _items.end() ? 0 : static_cast<int>(found - _items.begin());
  ScrollToItem(std::min(index, static_cast<int>(_items.size()) - 1));
}

void AvatarGridViewAdapter::ScrollToItem(int index) {
  const int column = index / RowCount;
  // The first column starts at offset 0, so its left inset stays in view. Later columns start
  // flush with the window: index 5 is column 2, at 2 * 252 + 7 = 511 for a long list.
  _scroll->SetOffset(static_cast<float>(column) * ColumnWidth + (index >= RowCount ? _leftInset : 0));
}

float AvatarGridViewAdapter::ScrollOffset() const { return _scroll->Offset(); }

void AvatarGridView::SetData(const std::vector<AvatarBundle>& avatarList, int selectedAvatarId, int selectedBundleId,
                             Ui::IPMProfilePictureProvider& pictureProvider, IPlayerProfilePopupDelegate* delegate,
                             PlayerProfileTab tab, bool scrollToSelectedAvatarIndex) {
  std::vector<AvatarData> items;
  // Copies the avatars, so the caller's bundles stay as they are. The borders between bundles are
  // lost here, and the adapter finds them again by each avatar's bundleId.
  for (const AvatarBundle& bundle : avatarList) items.insert(items.end(), bundle.avatars.begin(), bundle.avatars.end());
  _gridViewAdapter->SetData(std::move(items), selectedAvatarId, selectedBundleId, pictureProvider, delegate, tab,
                            scrollToSelectedAvatarIndex);
}

}  // namespace Kelvo::Lumora::Profile
