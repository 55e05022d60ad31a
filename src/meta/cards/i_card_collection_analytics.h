#pragma once

#include <string_view>

namespace Kelvo::Lumora::Cards {

class ICardCollectionAnalytics {
 public:
  virtual ~ICardCollectionAnalytics() = default;

  virtual void LogEventCollectionOpen(std::string_view location) = 0;
};

}  // namespace Kelvo::Lumora::Cards
