#pragma once

#include <map>
#include <string>

#include "ui/popups/i_popup.h"

namespace Kelvo::Engine {
class AssetStore;
}

namespace Kelvo::Lumora::Ui {

// Makes popups from their templates. An address is a template's key.
struct IPopupProvider {
  virtual ~IPopupProvider() = default;

  // Takes at least a frame. Yields nothing if the template cannot be had or the token is cancelled meanwhile.
  virtual Task<Ref<IPopup>> Create(std::string address, CancellationToken token) = 0;
  // Whether the popup needs no download, and fetching it if it does.
  virtual bool IsCached(std::string_view address) const = 0;
  virtual Task<bool> Cache(std::string address) = 0;
};

// Its popups belong to its own scope, the main scene's.
class PopupProvider final : public Object, public IPopupProvider {
 public:
  Task<Ref<IPopup>> Create(std::string address, CancellationToken token) override;
  bool IsCached(std::string_view address) const override;
  Task<bool> Cache(std::string address) override;

 private:
  // What reading a popup's template kept goes once the last popup built from it has closed.
  Task<> ForgetOnceClosed(Ref<IPopup> popup, std::string address);

  Inject<AssetStore> _assets{this};
  // How many popups built from each template are open.
  std::map<std::string, int, std::less<>> _open;
  Inject<IPopupCanvas> _popupCanvas{this};
};

}  // namespace Kelvo::Lumora::Ui
