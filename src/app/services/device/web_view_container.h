#pragma once

#include <string>

#include "engine/core.h"

namespace Kelvo::Platform {
class IWebView;
}

namespace Kelvo::Lumora::Services {

// Shows a web page over the game until the player closes it. Its user makes one: `Make<WebViewContainer>()`.
class WebViewContainer final : public Object {
 public:
  void Show(std::string address) { Open(std::move(address)).RunSilent(); }

  // True when the page opens, false when it has closed.
  Event<bool> WebViewEnabled;

 private:
  Task<> Open(std::string address);

  Inject<Platform::IWebView> _webView{this};
};

}  // namespace Kelvo::Lumora::Services
