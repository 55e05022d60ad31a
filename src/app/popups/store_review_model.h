#pragma once

#include <cstdint>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Popups {

// Whether the server wants the player asked for a store review, and what the player answered last.
class StoreReviewModel final : public Object {
 public:
  bool isReviewAvailable = false;
  int64_t minLevelToShow = 0;
  bool hasMadeReview = false;
};

}  // namespace Kelvo::Lumora::Popups
