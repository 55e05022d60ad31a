#include "ui/popups/popup_provider.h"

#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "ui/popups/i_popup_canvas.h"

namespace Kelvo::Lumora::Ui {

Task<Ref<IPopup>> PopupProvider::Create(std::string address, CancellationToken token) {
  co_await NextFrame();
  if (!IsCached(address) && !co_await Cache(address)) co_return nullptr;
  if (token.IsCancelled()) co_return nullptr;
  // A template's first reading takes a frame of its own, and its nodes are built in the next.
  if (GetScope().Resolve<Templates>().Prepare(address)) {
    co_await NextFrame();
    if (token.IsCancelled()) co_return nullptr;
  }

  const Ref<IPopup> popup = Instantiate<IPopup>(*this, address, _popupCanvas->PopupContainer());
  popup->Init(*_popupCanvas);
  ForgetOnceClosed(popup, address).RunSilent();
  co_return popup;
}

Task<> PopupProvider::ForgetOnceClosed(Ref<IPopup> popup, std::string address) {
  ++_open[address];
  try {
    co_await popup->GetDismissAwaiter();
  } catch (const Cancelled&) {
    // Destroyed with its scope before it was dismissed: closed all the same.
  }
  popup = nullptr;
  if (const auto open = _open.find(address); --open->second == 0) {
    _open.erase(open);
    GetScope().Resolve<Templates>().Forget(address);
  }
}

bool PopupProvider::IsCached(std::string_view address) const { return _assets->IsPresent(address); }

Task<bool> PopupProvider::Cache(std::string address) {
  try {
    co_await _assets->Download(address);
    co_return true;
  } catch (const AssetError& error) {
    KelvoLogger::Error("[PopupProvider] {0} cannot be loaded: {1}", address, error.what());
    co_return false;
  }
}

}  // namespace Kelvo::Lumora::Ui
