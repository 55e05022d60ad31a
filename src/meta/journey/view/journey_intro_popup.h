#pragma once

#include <cstdint>

#include "engine/view.h"
#include "ui/popups/popup.h"

namespace Kelvo::Engine {
class Terms;
}

namespace Kelvo::Lumora::Journey {

// Tells a player below the season's level which level lets them in.
class JourneyIntroPopup final : public Ui::Popup {
 public:
  void SetLimit(std::int64_t levelLimit);

 private:
  void OnAwake() override;
  void ShowHeader();

  Inject<Terms> _terms{this};
  Child<Button> _play{this, "Play"};
  Child<Text> _header{this, "Header"};
  std::int64_t _levelLimit = 0;
};

}  // namespace Kelvo::Lumora::Journey
