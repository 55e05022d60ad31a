#pragma once

#include <map>
#include <vector>

#include "engine/view.h"
#include "meta/profile/model/avatar_model.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Engine {
class ScrollView;
}
namespace Kelvo::Lumora::Ui {
class PlayerAvatarView;
class PointerScaleAnimation;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Profile {

class IPlayerProfilePopupDelegate;

enum class PlayerProfileTab { PlayerAvatar, ShopAvatar };

// How the grid lays bundles out: each in whole columns of `rowCount`, filled up with dummy cells, so that every bundle
// starts at the top of a column under a name of its own.
struct AvatarGridLayout {
  struct BundleTag {
    int bundleId = 0;
    std::string title;
    int firstColumn = 0;
    int columnCount = 0;
  };

  static AvatarGridLayout SeparateByBundles(const std::vector<AvatarData>& items, int rowCount);
  static int GetMinCellCountToFillRows(int existingAvatarCount, int rowCount);

  std::vector<AvatarData> items;
  std::vector<BundleTag> tags;
};

// One avatar of the grid. A tap on the own avatars' page chooses it; shop cells only show.
class AvatarGridCellView final : public Component {
 public:
  void SetData(const AvatarData& avatar, bool selected, PlayerProfileTab tab, Ui::IPMProfilePictureProvider& provider,
               IPlayerProfilePopupDelegate* delegate);
  // The selection marks only; no picture is asked for.
  void UpdateSelection(bool selected);
  const AvatarData& Avatar() const { return _avatar; }

 private:
  void OnAwake() override;
  void OnClicked();

  Child<Ui::PlayerAvatarView> _avatarView{this, "Avatar"};
  Child<Button> _button{this, "Button"};
  Child<Ui::PointerScaleAnimation> _buttonPointerAnimation{this, "Button"};
  Child<Node> _tick{this, "Tick"};
  Child<Node> _selectedFrame{this, "SelectedFrame"};
  Child<Node> _fbIcon{this, "FbIcon"};
  AvatarData _avatar;
  PlayerProfileTab _tab = PlayerProfileTab::PlayerAvatar;
  Weak<IPlayerProfilePopupDelegate> _delegate;
};

// The player's or a shop bundle's avatars in two rows that scroll sideways.
//
// Attribute: show-bundle-name (headers above each bundle).
class AvatarGridView final : public Component {
 public:
  static constexpr float ColumnWidth = 252;
  static constexpr int RowCount = 2;

  void SetData(const std::vector<AvatarBundle>& avatarList, int selectedAvatarId, int selectedBundleId,
               Ui::IPMProfilePictureProvider& pictureProvider, IPlayerProfilePopupDelegate* delegate,
               PlayerProfileTab tab, bool scrollToSelectedAvatarIndex);
  void SetLastPurchasedAvatarBundleId(int bundleId) { _lastPurchasedBundleId = bundleId; }
  // Moves the mark; at most two cells change.
  void UpdateData(int selectedAvatarId, int selectedBundleId);
  const std::vector<AvatarData>& Items() const { return _layout.items; }
  float ScrollOffset() const;

 private:
  void Configure(const Attributes& attributes) override;
  void ScrollToSelectedAvatar();
  void ScrollToLastPurchasedBundleItem();
  void ScrollToItem(int index);
  static bool Matches(const AvatarData& avatar, int avatarId, int bundleId) {
    return !avatar.isDummy && avatar.id == avatarId && avatar.bundleId == bundleId;
  }

  Child<ScrollView> _scroll{this, "Scroll"};
  Child<Node> _content{this, "Scroll/Content"};
  std::vector<Ref<AvatarGridCellView>> _cells;
  std::vector<Ref<Node>> _tags;
  AvatarGridLayout _layout;
  PlayerProfileTab _tab = PlayerProfileTab::PlayerAvatar;
  int _selectedAvatarId = 0;
  int _selectedBundleId = 0;
  int _lastPurchasedBundleId = 0;
  float _leftInset = 0;
  bool _showBundleName = false;
};

}  // namespace Kelvo::Lumora::Profile
