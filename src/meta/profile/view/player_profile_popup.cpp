/*
 * Drives the profile popup with its two pages, the player's own avatars and the shop's bundles,
 * which fade into each other. The popup keeps its state in `_data`, fills the pages from it and
 * reports taps to the delegate, which answers through calls such as ReloadAvatars or
 * ShowShopAvatarBundleContent. The chosen avatar's ids in `_data` feed both the grid's mark and
 * the picture at the top. SetData must come first, since the other calls build on the data it
 * stores. The shop page keeps its own list and index and fills itself again for each bundle.
 */
#include "meta/profile/view/player_profile_popup.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "engine/widgets/text_field.h"
#include "foundation/util/view_highlighter.h"
#include "kit/rewards/cost_button.h"
#include "meta/profile/view/input_name_view.h"
#include "ui/avatars/player_avatar_view.h"
#include "ui/controls/pointer_scale_animation.h"
#include "ui/widgets/loading_circle_view.h"
#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::Profile {
namespace {

const ViewRegistration<PlayerProfilePopup, MyAvatarContentView, ShopAvatarContentView> Registration;

constexpr float PageFadeSeconds = 0.2f;
// Nothing is animated over this time; it is how long further taps on the bundle arrows are
// ignored.
constexpr float BundleChangeSeconds = 0.2f;
// Over the tutorial's overlay, which lies over the popups.
constexpr int MainViewSortingOrder = 1420;
constexpr int BundleContentSortingOrder = 1420;
// The social-network picture's cell in the grid.
constexpr int FbAvatarCellId = -1;

}  // namespace

// Each Show and Hide takes a new number. If Show took 1 and Hide made it 2 while the pictures were
// awaited, the waiting task finds 1 != 2 and leaves the page hidden.
void ProfilePage::Show() { FadeInOnceReady(++_showings).RunSilent(); }

Task<> ProfilePage::FadeInOnceReady(int showing) {
  // Decoded and uploaded in the frame that first showed the shop's page, its bundle's avatars took that frame 11 ms.
  if (const Task<> ready = _pictures->Ready(Ref(&GetNode())); !ready.IsDone()) {
    // Skipped when the pictures are ready, so the page then starts to fade in within the same
    // call.
    co_await ready;
    if (showing != _showings) co_return;
  }
  GetNode().SetActive(true);
  // A fade left over from Hide would end by switching the node off, so it is stopped before the
  // new one starts.
  _fade.Kill();
  _fade = Tweens::Fade(GetNode(), 1, PageFadeSeconds);
}

void ProfilePage::Hide() {
  ++_showings;
  _fade.Kill();
  // The node stays active until the fade has ended; switched off at once, the page would vanish
  // without fading.
  _fade = Tweens::Fade(GetNode(), 0, PageFadeSeconds).OnComplete([this] { GetNode().SetActive(false); });
}

void ShopAvatarContentView::OnAwake() {
  _nextBundleButton->Clicked().Subscribe(this, [this] { ChangeBundle(true).RunSilent(); });
  _prevBundleButton->Clicked().Subscribe(this, [this] { ChangeBundle(false).RunSilent(); });
  // The delegate is looked up at the tap, not here, because it arrives later with SetData.
  _backButton->Clicked.Subscribe(this, [this] {
    if (_delegate) _delegate->OnBackFromShopAvatarButtonClicked();
  });
  _costButton->Clicked().Subscribe(this, [this] {
    if (_delegate) _delegate->OnCostButtonClicked(_currentBundle.id);
  });
}

void ShopAvatarContentView::SetData(std::vector<ShopAvatarBundleData> list, Ui::IPMProfilePictureProvider& provider,
                                    int lastVisitedBundleId, IPlayerProfilePopupDelegate* delegate) {
  const auto visited = std::ranges::find(list, lastVisitedBundleId,
                                         [](const ShopAvatarBundleData& each) { return each.avatarBundle.id; });
  // Worked out before the list is moved away below. A bundle that is no longer offered falls back
  // to the first.
  _currentBundleIndex = visited == list.end() ? 0 : static_cast<int>(visited - list.begin());
  _delegate = delegate;
  _avatarBundleList = std::move(list);
  _avatarProvider = &provider;
  SetButtonsState();
  SetBundle();
}

void ShopAvatarContentView::SetButtonsState() {
  // A single bundle shows no arrows. With three, the previous arrow is disabled at index 0 and the
  // next one at index 2.
  const bool hasSeveral = TotalBundleCount() > 1;
  _nextBundleButton->GetNode().SetActive(hasSeveral);
  _prevBundleButton->GetNode().SetActive(hasSeveral);
  _nextBundleButton->SetInteractable(_currentBundleIndex < TotalBundleCount() - 1);
  _prevBundleButton->SetInteractable(_currentBundleIndex > 0);
}

void ShopAvatarContentView::SetBundle() {
  // With no bundles or no provider the page keeps what it showed before, and the delegate is not
  // told of a change.
  if (_avatarBundleList.empty() || !_avatarProvider) return;
  const ShopAvatarBundleData& offer = _avatarBundleList.at(_currentBundleIndex);
  _currentBundle = offer.avatarBundle;
  _costButton->SetCostModel(offer.cost);
  ShowBundleName(*_bundleNameText, *_terms, _currentBundle.id, _currentBundle.title);
  _bundleInfoText->SetTerm("Popup/avatar_add_more_info", _currentBundle.avatars.size());
  // The zeros are the selected ids, which have no effect here, since shop cells show no marks.
  _shopAvatarGridView->SetData({_currentBundle}, 0, 0, *_avatarProvider.Lock(), _delegate.Lock().Get(),
                               PlayerProfileTab::ShopAvatar, false);
  // Reached from SetData as well as from the arrows, so the delegate also hears of the bundle the
  // page opens with.
  if (_delegate) _delegate->OnShopBundleChanged(_currentBundle.id);
}

Task<> ShopAvatarContentView::ChangeBundle(bool next) {
  // Taps during a change are dropped, not queued. The flag is set before the first wait, so a
  // second tap cannot slip in between.
  if (_bundleChanging || _avatarBundleList.empty()) co_return;
  _bundleChanging = true;
  // At either end the index stays, and the same bundle is simply set again.
  _currentBundleIndex = std::clamp(_currentBundleIndex + (next ? 1 : -1), 0, TotalBundleCount() - 1);
  SetButtonsState();
  SetBundle();
  co_await Delay(BundleChangeSeconds);
  _bundleChanging = false;
}

void ShopAvatarContentView::Show(bool adReady) {
  // The button expects true when an ad is ready, so the waiting flag of SetAdLoadingState is
  // passed on inverted.
  _costButton->SetAdLoadingState(adReady);
  ProfilePage::Show();
}

// True while the page waits for an ad.
void ShopAvatarContentView::SetAdLoadingState(bool show) { _costButton->SetAdLoadingState(!show); }

Task<> ShopAvatarContentView::AdWatched() {
  // The popup's entry was counted by the controller; the button reads its own copy.
  _costButton->Cost().IncreaseWatchCount();
  co_await _costButton->AdWatched();
}

void PlayerProfilePopup::OnAwake() {
  OnTap(*_dismissButton, [this] { OnDismissClicked(); });
  OnTap(*_addMoreButton, [this] {
    if (_data.delegate) _data.delegate->OnAddMoreButtonClicked();
  });
  OnTap(*_focusInputFieldButton, [this] { OnFocusInputFieldClicked(); });
}

void PlayerProfilePopup::SetData(const Ui::IPopupData& data) {
  // Data of another type throws std::bad_cast here, before anything in the popup has changed.
  _data = dynamic_cast<const PlayerProfilePopupData&>(data);
  _addMoreButton->GetNode().SetActive(_data.showAddMoreButton);
  _dismissButton->GetNode().SetActive(_data.showDismissButton);
  if (_data.delegate) _inputNameView->SetText(_data.delegate->GetFullName());
  _inputNameView->SetInteractable(_data.canChangeName);
  _playerProfileTab = PlayerProfileTab::PlayerAvatar;
  // An earlier use may have ended on the shop page, with the own page faded out, so both pages are
  // set directly and without a fade.
  _shopAvatarContentView->GetNode().SetActive(false);
  _myAvatarContentView->GetNode().SetActive(true);
  _myAvatarContentView->GetNode().SetAlpha(1);
  MyAvatarGridView& grid = _myAvatarContentView->Grid();
  grid.SetLastPurchasedAvatarBundleId(_data.lastPurchasedBundleId);
  if (_data.profilePictureProvider) {
    grid.SetData(_data.playerAvatarList, _data.selectedAvatarId, _data.selectedBundleId,
                 *_data.profilePictureProvider.Lock(), _data.delegate.Lock().Get(), PlayerProfileTab::PlayerAvatar,
                 true);
  }
  ShowPicture();
}

// The picture at the top is the avatar marked in the grid.
void PlayerProfilePopup::ShowPicture() {
  if (!_data.profilePictureProvider) return;
  const auto& list = _data.playerAvatarList;
  // The social-network picture is looked for in one place, as the first avatar of the first
  // bundle. If -1 is selected but that entry has no address, the picture is requested by its ids
  // like the others.
  const bool isFacebook = _data.selectedAvatarId == FbAvatarCellId && !list.empty() && !list.front().avatars.empty() &&
                          !list.front().avatars.front().fbUrl.empty();
  if (isFacebook) {
    _picture->SetAvatar({0, 0, list.front().avatars.front().fbUrl}, *_data.profilePictureProvider.Lock());
  } else {
    _picture->SetAvatar(_data.selectedAvatarId, _data.selectedBundleId, *_data.profilePictureProvider.Lock());
  }
}

void PlayerProfilePopup::OnEnableInteraction() {
  _inputNameView->OnEnableInteraction();
  _inputNameView->OnEditEndEvent.Subscribe(this, [this](const std::string& text) {
    // An edit that ends with an empty field brings back the name that OnFocusInputFieldClicked
    // stored.
    if (text.empty()) _inputNameView->SetText(_cachedName);
  });
}

void PlayerProfilePopup::OnDisableInteraction() {
  _inputNameView->OnDisableInteraction();
  _inputNameView->OnEditEndEvent.Unsubscribe(this);
}

void PlayerProfilePopup::OnFocusInputFieldClicked() {
  if (!_data.canChangeName) return _inputNameView->ShowNameChangePermissionTooltip();
  // Must be read before the field is cleared, or there would be no name to restore.
  _cachedName = _inputNameView->Text();
  _inputNameView->SetText("");
  _inputNameView->ActivateInputField();
}

void PlayerProfilePopup::OnDismissClicked() {
  if (!_data.delegate) return;
  const std::string name = _inputNameView->Text();
  // A new name must pass the checks, which explain themselves; the old one goes as it is.
  if (name == _data.delegate->GetFullName() || _inputNameView->IsNameValid()) _data.delegate->OnDismissClicked(name);
}

void PlayerProfilePopup::ShowShopAvatarBundleContent(std::vector<ShopAvatarBundleData> list, bool adReady,
                                                     int lastVisitedBundleId) {
  _dismissButton->GetNode().SetActive(false);
  _playerProfileTab = PlayerProfileTab::ShopAvatar;
  _data.lastVisitedShopBundleId = lastVisitedBundleId;
  if (_data.profilePictureProvider) {
    // Done before Show, so that its wait for the pictures begins after the new bundle's have been
    // requested.
    _shopAvatarContentView->SetData(std::move(list), *_data.profilePictureProvider.Lock(), lastVisitedBundleId,
                                    _data.delegate.Lock().Get());
  }
  _myAvatarContentView->Hide();
  _shopAvatarContentView->Show(adReady);
}

void PlayerProfilePopup::ShowPlayerAvatarContent() {
  _dismissButton->GetNode().SetActive(true);
  _playerProfileTab = PlayerProfileTab::PlayerAvatar;
  _shopAvatarContentView->Hide();
  _myAvatarContentView->Show();
}

void PlayerProfilePopup::ReloadAvatars(int selectedAvatarId, int selectedBundleId) {
  // Stored first, because ShowPicture reads the ids from `_data`. The grid merely moves its mark,
  // as the list of avatars is the same.
  _data.selectedAvatarId = selectedAvatarId;
  _data.selectedBundleId = selectedBundleId;
  _myAvatarContentView->Grid().UpdateData(selectedAvatarId, selectedBundleId);
  ShowPicture();
}

void PlayerProfilePopup::UpdatePlayerAvatarList(std::vector<AvatarBundle> list, bool showAddMoreButton,
                                                int lastPurchasedBundleId) {
  _data.playerAvatarList = std::move(list);
  _data.showAddMoreButton = showAddMoreButton;
  MyAvatarGridView& grid = _myAvatarContentView->Grid();
  // Must precede the grid's SetData, which scrolls to this bundle at once, since `false` below
  // asks for the last purchase and not the selected avatar.
  grid.SetLastPurchasedAvatarBundleId(lastPurchasedBundleId);
  if (_data.profilePictureProvider) {
    grid.SetData(_data.playerAvatarList, _data.selectedAvatarId, _data.selectedBundleId,
                 *_data.profilePictureProvider.Lock(), _data.delegate.Lock().Get(), PlayerProfileTab::PlayerAvatar,
                 false);
  }
  _addMoreButton->GetNode().SetActive(showAddMoreButton);
}

void PlayerProfilePopup::SetLoadingState(bool show) { _loadingCircleView->SetVisibility(show); }

// The main view and the bundle's content get a sorting order of their own; the add button takes
// Highlight's default.
void PlayerProfilePopup::HighlightMainView() { Highlight(*_mainView, MainViewSortingOrder); }
void PlayerProfilePopup::RemoveHighlightOnMainView() { RemoveHighlighter(*_mainView); }
void PlayerProfilePopup::HighlightAddMoreButton() { Highlight(_addMoreButton->GetNode()); }
void PlayerProfilePopup::RemoveHighlightOnAddMoreButton() { RemoveHighlighter(_addMoreButton->GetNode()); }
void PlayerProfilePopup::HighlightBundleContentView() {
  Highlight(_shopAvatarContentView->BundleContent(), BundleContentSortingOrder);
}
void PlayerProfilePopup::RemoveHighlightOnBundleContentView() {
  RemoveHighlighter(_shopAvatarContentView->BundleContent());
}

}  // namespace Kelvo::Lumora::Profile
