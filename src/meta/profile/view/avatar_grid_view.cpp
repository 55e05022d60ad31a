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

const ViewRegistration<AvatarGridCellView, AvatarGridView> Registration;

constexpr float RowHeight = 236;
constexpr float HeaderHeight = 66;
// A header is this much narrower than its bundle's columns.
constexpr float HeaderInset = 40;
// A short list sits a little right of the middle of its window, a long one nearly at its edges.
constexpr int FewAvatars = 7;
constexpr float FewAvatarsLeftInset = 30;
constexpr float FewAvatarsRightInset = 20;
constexpr float ManyAvatarsInset = 7;

void PlaceAtTopLeft(Node& node, Vec2 centre) {
  node.SetAnchors({0, 1}, {0, 1});
  node.SetAnchoredPosition({centre.x, -centre.y});
}

}  // namespace

int AvatarGridLayout::GetMinCellCountToFillRows(int existingAvatarCount, int rowCount) {
  return rowCount * ((existingAvatarCount + rowCount - 1) / rowCount);
}

AvatarGridLayout AvatarGridLayout::SeparateByBundles(const std::vector<AvatarData>& items, int rowCount) {
  // In the order in which each bundle first occurs.
  std::vector<std::pair<int, std::vector<AvatarData>>> groups;
  for (const AvatarData& item : items) {
    auto group = std::ranges::find(groups, item.bundleId, &std::pair<int, std::vector<AvatarData>>::first);
    if (group == groups.end()) group = groups.insert(groups.end(), {item.bundleId, {}});
    group->second.push_back(item);
  }
  AvatarGridLayout layout;
  for (auto& [bundleId, avatars] : groups) {
    const int count = static_cast<int>(avatars.size());
    const int cells = GetMinCellCountToFillRows(count, rowCount);
    layout.tags.push_back(
        {bundleId, avatars.front().bundleTitle, static_cast<int>(layout.items.size()) / rowCount, cells / rowCount});
    layout.items.insert(layout.items.end(), avatars.begin(), avatars.end());
    layout.items.resize(layout.items.size() + (cells - count), AvatarData{.isDummy = true});
  }
  return layout;
}

void AvatarGridCellView::OnAwake() { _button->Clicked.Subscribe(this, &AvatarGridCellView::OnClicked); }

void AvatarGridCellView::SetData(const AvatarData& avatar, bool selected, PlayerProfileTab tab,
                                 Ui::IPMProfilePictureProvider& provider, IPlayerProfilePopupDelegate* delegate) {
  _avatar = avatar;
  _tab = tab;
  _delegate = delegate;
  GetNode().SetActive(!avatar.isDummy);
  const bool isOwnPage = tab == PlayerProfileTab::PlayerAvatar;
  _button->SetInteractable(isOwnPage);
  _buttonPointerAnimation->SetEnabled(isOwnPage);
  if (avatar.isDummy) return;
  _fbIcon->SetActive(!avatar.fbUrl.empty());
  if (avatar.fbUrl.empty()) {
    _avatarView->SetAvatar(avatar.id, avatar.bundleId, provider);
  } else {
    _avatarView->SetAvatar({0, 0, avatar.fbUrl}, provider);
  }
  UpdateSelection(selected);
}

void AvatarGridCellView::UpdateSelection(bool selected) {
  if (_tab != PlayerProfileTab::PlayerAvatar) return;
  _avatarView->SetFrame(!selected);
  _tick->SetActive(selected);
  _selectedFrame->SetActive(selected);
}

void AvatarGridCellView::OnClicked() {
  if (_avatarView->IsLoadingAvatar() || !_delegate) return;
  _delegate->OnAvatarSelected(_avatar);
}

void AvatarGridView::Configure(const Attributes& attributes) {
  _showBundleName = attributes.GetBool("show-bundle-name");
}

void AvatarGridView::SetData(const std::vector<AvatarBundle>& avatarList, int selectedAvatarId, int selectedBundleId,
                             Ui::IPMProfilePictureProvider& pictureProvider, IPlayerProfilePopupDelegate* delegate,
                             PlayerProfileTab tab, bool scrollToSelectedAvatarIndex) {
  for (const Ref<AvatarGridCellView>& cell : _cells) cell->GetNode().Destroy();
  for (const Ref<Node>& tag : _tags) tag->Destroy();
  _cells.clear();
  _tags.clear();
  _tab = tab;
  _selectedAvatarId = selectedAvatarId;
  _selectedBundleId = selectedBundleId;

  std::vector<AvatarData> items;
  for (const AvatarBundle& bundle : avatarList) items.insert(items.end(), bundle.avatars.begin(), bundle.avatars.end());
  const bool isFew = items.size() < FewAvatars;
  if (_showBundleName) {
    _layout = AvatarGridLayout::SeparateByBundles(items, RowCount);
  } else {
    _layout = {.items = std::move(items)};
  }
  const float left = _leftInset = isFew ? FewAvatarsLeftInset : ManyAvatarsInset;
  const float right = isFew ? FewAvatarsRightInset : ManyAvatarsInset;
  const float top = _showBundleName ? HeaderHeight : 0;

  const int columns = (static_cast<int>(_layout.items.size()) + RowCount - 1) / RowCount;
  _content->SetAnchors({0, 1}, {0, 1});
  _content->SetPivot({0, 1});
  _content->SetSize({left + columns * ColumnWidth + right, top + RowCount * RowHeight});
  for (size_t index = 0; index < _layout.items.size(); ++index) {
    const AvatarData& item = _layout.items[index];
    const Ref<AvatarGridCellView> cell = Instantiate<AvatarGridCellView>(*this, "AvatarGridCell", *_content);
    // By name for tests and tutorials: "Avatar_2_5" is avatar 5 of bundle 2.
    if (!item.isDummy) cell->GetNode().SetName(fmt::format("Avatar_{0}_{1}", item.bundleId, item.id));
    const int column = static_cast<int>(index) / RowCount;
    const int row = static_cast<int>(index) % RowCount;
    PlaceAtTopLeft(cell->GetNode(), {left + (column + 0.5f) * ColumnWidth, top + (row + 0.5f) * RowHeight});
    cell->SetData(item, Matches(item, selectedAvatarId, selectedBundleId), tab, pictureProvider, delegate);
    _cells.push_back(cell);
  }
  for (const AvatarGridLayout::BundleTag& tag : _layout.tags) {
    const Ref<Node> header = InstantiateNode(*this, "AvatarGridBundleCell", _content.Get());
    header->SetSiblingIndex(0);
    header->SetWidth(tag.columnCount * ColumnWidth - HeaderInset);
    PlaceAtTopLeft(*header, {left + (tag.firstColumn + tag.columnCount / 2.f) * ColumnWidth, HeaderHeight / 2});
    Text& name = header->Find("Name")->Get<Text>();
    const auto term = GetScope().Resolve<Terms>().Find(fmt::format("Avatar/avatar_{0}", tag.bundleId));
    name.SetText(term.value_or(tag.title));
    _tags.push_back(header);
  }

  if (tab != PlayerProfileTab::PlayerAvatar) return _scroll->SetOffset(0);
  if (scrollToSelectedAvatarIndex) {
    ScrollToSelectedAvatar();
  } else {
    ScrollToLastPurchasedBundleItem();
  }
}

void AvatarGridView::UpdateData(int selectedAvatarId, int selectedBundleId) {
  if (selectedAvatarId == _selectedAvatarId && selectedBundleId == _selectedBundleId) return;
  for (const Ref<AvatarGridCellView>& cell : _cells) {
    const AvatarData& avatar = cell->Avatar();
    const bool wasSelected = Matches(avatar, _selectedAvatarId, _selectedBundleId);
    const bool isSelected = Matches(avatar, selectedAvatarId, selectedBundleId);
    if (wasSelected != isSelected) cell->UpdateSelection(isSelected);
  }
  _selectedAvatarId = selectedAvatarId;
  _selectedBundleId = selectedBundleId;
}

// The column before the selected avatar's starts the view, so that the player sees that there is more on the left.
void AvatarGridView::ScrollToSelectedAvatar() {
  const auto found = std::ranges::find_if(_layout.items, [this](const AvatarData& avatar) {
    return Matches(avatar, _selectedAvatarId, _selectedBundleId);
  });
  if (found == _layout.items.end()) return;
  const int index = static_cast<int>(found - _layout.items.begin());
  ScrollToItem(std::max(0, index - (index % 2 == 0 ? 1 : 2)));
}

void AvatarGridView::ScrollToLastPurchasedBundleItem() {
  if (_layout.items.empty()) return;
  const auto found = std::ranges::find(_layout.items, _lastPurchasedBundleId, &AvatarData::bundleId);
  const int index = found == _layout.items.end() ? 0 : static_cast<int>(found - _layout.items.begin());
  ScrollToItem(std::min(index, static_cast<int>(_layout.items.size()) - 1));
}

void AvatarGridView::ScrollToItem(int index) {
  const int column = index / RowCount;
  _scroll->SetOffset(static_cast<float>(column) * ColumnWidth + (index >= RowCount ? _leftInset : 0));
}

float AvatarGridView::ScrollOffset() const { return _scroll->Offset(); }

}  // namespace Kelvo::Lumora::Profile
