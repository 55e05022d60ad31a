#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora {
namespace MainScene {
class ILoadingViewController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Cards {

class ICardContentGate {
 public:
  virtual ~ICardContentGate() = default;

  // Whether the collection can open now. If not, it fetches what is missing and tells the player, after hiding the
  // loading overlay if one is given.
  virtual Task<bool> CardContentAvailable(bool showNetworkPopupInternal,
                                          Weak<MainScene::ILoadingViewController> loadingViewController) = 0;
};

}  // namespace Kelvo::Lumora::Cards
