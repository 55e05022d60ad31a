#include "app/services/device/web_view_container.h"

#include "platform/device.h"

namespace Kelvo::Lumora::Services {

Task<> WebViewContainer::Open(std::string address) {
  WebViewEnabled.Raise(true);
  co_await _webView->Show(std::move(address));
  WebViewEnabled.Raise(false);
}

}  // namespace Kelvo::Lumora::Services
