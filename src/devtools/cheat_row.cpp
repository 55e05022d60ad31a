/*
 * Keeps just the stepped amount, without any display or sending; the owner reads it back after a
 * step.
 */
#include "devtools/cheat_row.h"

namespace Kelvo::Lumora::Devtools {

CheatRow::CheatRow(int maxIncreaseAmount, bool isMinusValuesAllowed)
    : _maxIncreaseAmount(maxIncreaseAmount), _isMinusValuesAllowed(isMinusValuesAllowed) {
  _updateAmount = static_cast<std::int16_t>(_maxIncreaseAmount - 1);
  if (_updateAmount < 1) _updateAmount = 1;
}

void CheatRow::OnIncrease() {
  // With a maximum of 10, a step from 10 goes through 0 to 1.
  if (_updateAmount >= _maxIncreaseAmount) _updateAmount = 0;
  ++_updateAmount;
}

void CheatRow::OnDecrease() {
  if (_updateAmount > 0 || _isMinusValuesAllowed) {
    --_updateAmount;
  } else {
    _updateAmount = static_cast<std::int16_t>(_maxIncreaseAmount);
  }
}

}  // namespace Kelvo::Lumora::Devtools
