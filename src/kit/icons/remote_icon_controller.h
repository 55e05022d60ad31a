#pragma once

#include <string>

#include "foundation/net/i_network_checker.h"
#include "kit/icons/icon_view_base.h"

namespace Kelvo::Lumora {
namespace Popups {
class IBadNetworkPopupController;
}
namespace Ui {
class IMainAudioController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

// The base of every event's icon controller: it makes the icon while the event runs, and drops it afterwards.
class RemoteIconController : public Object, public IIconViewDelegate, public IInitializable, public IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;

  // An activation during another does nothing. After one that could make no icon, the next tries again.
  virtual Task<> SetActive(bool isActive, bool autoUpdateAllIcons);
  bool IsActive() const { return _isActive; }
  // Whether the icon needs no download, and fetching it if it does.
  virtual bool IsAssetReady() const;
  virtual Task<> Cache();

  Task<> OnIconClicked() override;
  void OnIconWillShow() override;
  void OnIconDidShow() override;
  void OnIconWillHide() override;
  void OnIconDidHide() override;
  // The icon leaves at the next layout.
  void OnIconTimerExpired() override;

 protected:
  // Before the first `SetActive`.
  void Init(IconData iconData, std::string assetKey);
  void UpdateExpireDate(DateTime expireDate);
  // Null while there is no icon.
  template <class T = IconViewBase>
  T* View() const {
    return dynamic_cast<T*>(_view.Lock().Get());
  }
  virtual void OnConnectionStatusChanged(NetworkStatus) {}
  Task<> ShowNoConnectionPopup();

  Inject<IMainIconController> _mainIconController{this};
  Inject<INetworkChecker> _networkChecker{this};

 private:
  void Deactivate();
  // False if the icon was deactivated meanwhile.
  Task<bool> InstantiateIconView();

  Lazy<Popups::IBadNetworkPopupController> _badNetworkPopupController{this};
  Inject<Ui::IMainAudioController> _mainAudioController{this};
  Weak<IconViewBase> _view;
  IconData _iconData;
  std::string _assetKey;
  CancellationSource _cts;
  bool _isStillInstantiating = false;
  bool _isActive = false;
};

}  // namespace Kelvo::Lumora::MainScene
