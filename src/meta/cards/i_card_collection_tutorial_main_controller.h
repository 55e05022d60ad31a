#pragma once

namespace Kelvo::Lumora::Cards {

// Decides when the card collection is introduced.
class ICardCollectionTutorialMainController {
 public:
  virtual ~ICardCollectionTutorialMainController() = default;

  virtual void TryShowTutorialAfterGame() = 0;
};

}  // namespace Kelvo::Lumora::Cards
