#pragma once

#include <cstdint>

namespace Kelvo::Lumora::Devtools {

// The amount that a tester steps up and down before sending it, as a change of a score. It starts one below the
// maximum, wraps from the maximum to 1 going up, and from 0 to the maximum going down unless it may go below 0.
class CheatRow {
 public:
  explicit CheatRow(int maxIncreaseAmount, bool isMinusValuesAllowed = false);

  int Amount() const { return _updateAmount; }
  void OnIncrease();
  void OnDecrease();

 private:
  int _maxIncreaseAmount;
  bool _isMinusValuesAllowed;
  // The amount is a 16-bit value, as the score's change is sent.
  std::int16_t _updateAmount = 1;
};

}  // namespace Kelvo::Lumora::Devtools
