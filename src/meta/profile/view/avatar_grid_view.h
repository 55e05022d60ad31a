#pragma once

#include <map>
#include <vector>

#include "engine/view.h"
#include "meta/profile/model/avatar_model.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Engine {
class ScrollView;
class Terms;
class Text;
}  // namespace Kelvo::Engine
namespace Kelvo::Lumora::Ui {
class PlayerAvatarView;
class PointerScaleAnimation;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Profile {

class IPlayerProfilePopupDelegate;

enum class PlayerProfileTab { PlayerAvatar, ShopAvatar };

// A bundle's name in the player's language, which it follows from then on; the title that came with a bundle that the
// terms do not name.
void ShowBundleName(Text& text, Terms& terms, int bundleId, const std::string& title);

// What one cell shows.
struct AvatarGridCelData {
  Weak<Ui::IPMProfilePictureProvider> pictureProvider;
  AvatarData avatar;
  bool selected = false;
  PlayerProfileTab playerProfileTab = PlayerProfileTab::PlayerAvatar;
};

// One avatar of the grid. A tap on the own avatars' page chooses it; shop cells only show.
class AvatarGridCellView final : public Component {
 public:
  void SetData(const AvatarGridCelData& data, IPlayerProfilePopupDelegate* delegate);
  // The selection marks only; no picture is asked for.
  void UpdateData(const AvatarGridCelData& data);
  void PrepareForReuse();
  const AvatarData& Avatar() const { return _data.avatar; }

 private:
  void OnAwake() override;
  void OnClicked();

  Child<Ui::PlayerAvatarView> _avatarView{this, "Avatar"};
  Child<Button> _button{this, "Button"};
  Child<Ui::PointerScaleAnimation> _buttonPointerAnimation{this, "Button"};
  Child<Node> _tick{this, "Tick"};
  Child<Node> _selectedFrame{this, "SelectedFrame"};
  Child<Node> _fbIcon{this, "FbIcon"};
  AvatarGridCelData _data;
  Weak<IPlayerProfilePopupDelegate> _delegate;
};

// Where a column's avatar stands in its bundle: how many columns the bundle takes, and which of them this is.
struct BundleTagData {
  int totalAvatarColumns = 0;
  int columnIndex = 0;
};

struct AvatarTagKey {
  int avatarId = 0;
  int bundleId = 0;

  auto operator<=>(const AvatarTagKey&) const = default;
};

// The name above a bundle. Each column of the bundle carries one, laid over the bundle's whole width, and the first
// column's shows the name. Its template is "AvatarGridBundleCell".
class AvatarGridBundleCellView final : public Component {
 public:
  static constexpr float ColumnWidth = 252;
  // The background is this much narrower than the bundle's columns, and lies this much up inside its header.
  static constexpr float BackgroundInset = 40;
  static constexpr float BackgroundRise = 15;

  void PrepareView(BundleTagData data, int bundleId, const std::string& bundleTitle);
  void SetText(BundleTagData data, int bundleId, const std::string& bundleTitle);
  void SetBundleName(int bundleId, const std::string& bundleTitle);
  void EnableText();
  void DisableText();

 private:
  Child<Text> _bundleNameText{this, "Background/Name"};
  Child<Node> _image{this, "Background"};
};

// Lays bundles out in whole columns under their names, and keeps the live headers of each bundle.
class AvatarGridBundleTagHandler final {
 public:
  // Each bundle, where it first occurs, filled up with empty cells to whole columns of `rowCount`; the avatar at the
  // top of each column is noted with its place in its bundle.
  std::vector<AvatarData> SeparateByBundles(const std::vector<AvatarData>& items, int rowCount);
  static int GetMinCellCountToFillRows(int existingAvatarCount, int rowCount);
  Ref<AvatarGridBundleCellView> CreateBundleTag(const Object& owner, Node& parent) const;
  // Places the header of the column whose top avatar this is; a header of no column top stays as it is.
  void PrepareBundleTag(const Ref<AvatarGridBundleCellView>& tag, int avatarId, int bundleId,
                        const std::string& bundleTitle);
  void RemoveTagViewColumn(const Ref<AvatarGridBundleCellView>& tag, int bundleId, int avatarId);
  void CleanData();

  const BundleTagData* Find(int avatarId, int bundleId) const;

 private:
  std::map<AvatarTagKey, BundleTagData> _bundleTagDataByAvatarId;
  std::map<int, std::vector<Ref<AvatarGridBundleCellView>>> _tagViewsByBundleId;
};

// One cell of the grid with what it shows, and the header of its column when it is the column's top.
class AvatarGridCellViewHolder final {
 public:
  explicit AvatarGridCellViewHolder(Ref<AvatarGridCellView> cell) : _cell(std::move(cell)) {}

  void SetData(AvatarGridCelData data, IPlayerProfilePopupDelegate* delegate);
  void UpdateData(AvatarGridCelData data);
  void PrepareForReuse();
  int GetAvatarId() const { return _data.avatar.id; }
  int GetBundleId() const { return _data.avatar.bundleId; }
  const AvatarGridCelData& Data() const { return _data; }
  AvatarGridCellView& Cell() const { return *_cell; }

  Ref<AvatarGridBundleCellView> bundleTagInstance;

 private:
  Ref<AvatarGridCellView> _cell;
  AvatarGridCelData _data;
};

// Feeds the grid's scrolling content: a cell for each avatar, two to a column, the headers over the bundles, the mark
// on the chosen avatar and where the view starts. The grids here are short enough to keep every cell.
//
// Attribute: show-bundle-name (headers above each bundle, which then starts a column of its own).
class AvatarGridViewAdapter final : public Component {
 public:
  static constexpr float ColumnWidth = 252;
  static constexpr int RowCount = 2;

  void SetData(std::vector<AvatarData> items, int selectedAvatarId, int selectedBundleId,
               Ui::IPMProfilePictureProvider& pictureProvider, IPlayerProfilePopupDelegate* delegate,
               PlayerProfileTab tab, bool scrollToSelectedAvatarIndex);
  void SetLastPurchasedAvatarBundleId(int bundleId) { _lastPurchasedBundleId = bundleId; }
  // Moves the mark; at most two cells change, and no picture is asked for.
  void UpdateSelectedAvatar(int selectedAvatarId, int selectedBundleId);
  void ScrollToSelectedAvatar();
  void ScrollToLastPurchasedBundleItem();
  // The side insets, by the number of avatars.
  void ConfigureContentSize(int count);
  void CleanData();

  const std::vector<AvatarData>& Items() const { return _items; }
  float ScrollOffset() const;

 private:
  void Configure(const Attributes& attributes) override;
  void ScrollToItem(int index);
  bool IsSelected(const AvatarData& avatar) const {
    return !avatar.isDummy && avatar.id == _selectedAvatarId && avatar.bundleId == _selectedBundleId;
  }
  AvatarGridCelData CellData(const AvatarData& avatar) const;

  Child<ScrollView> _scroll{this, "Scroll"};
  Child<Node> _content{this, "Scroll/Content"};
  AvatarGridBundleTagHandler _bundleTagHandler;
  std::vector<AvatarGridCellViewHolder> _holders;
  std::vector<AvatarData> _items;
  Weak<Ui::IPMProfilePictureProvider> _pictureProvider;
  Weak<IPlayerProfilePopupDelegate> _delegate;
  PlayerProfileTab _playerProfileTab = PlayerProfileTab::PlayerAvatar;
  int _selectedAvatarId = 0;
  int _selectedBundleId = 0;
  int _lastPurchasedBundleId = 0;
  float _leftInset = 0;
  float _rightInset = 0;
  bool _showBundleName = false;
};

// The player's or a shop bundle's avatars in two rows that scroll sideways, fed by its adapter "Adapter".
class AvatarGridView : public Component {
 public:
  // The bundles one after the other, each in its order.
  void SetData(const std::vector<AvatarBundle>& avatarList, int selectedAvatarId, int selectedBundleId,
               Ui::IPMProfilePictureProvider& pictureProvider, IPlayerProfilePopupDelegate* delegate,
               PlayerProfileTab tab, bool scrollToSelectedAvatarIndex);
  void SetLastPurchasedAvatarBundleId(int bundleId) { _gridViewAdapter->SetLastPurchasedAvatarBundleId(bundleId); }
  AvatarGridViewAdapter& GridViewAdapter() { return *_gridViewAdapter; }

 protected:
  AvatarGridView() = default;

  Child<AvatarGridViewAdapter> _gridViewAdapter{this, "Adapter"};
};

// The own avatars' page: the chosen avatar is marked.
class MyAvatarGridView final : public AvatarGridView {
 public:
  void UpdateData(int selectedAvatarId, int selectedBundleId) {
    _gridViewAdapter->UpdateSelectedAvatar(selectedAvatarId, selectedBundleId);
  }
};

// The shop page: the avatars of the bundle on offer.
class ShopAvatarGridView final : public AvatarGridView {};

}  // namespace Kelvo::Lumora::Profile
