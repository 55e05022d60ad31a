/*
 * Turns elapsed time into the number of particles to release now, never exceeding the total.
 */
#include "ui/particles/spawner.h"

#include <algorithm>

namespace Kelvo::Lumora::Ui {

int64_t Spawner::Process(float lifetime) {
  if (_spawned >= _amount) return 0;
  if (_kind == Kind::Instant && _spawned == 0) return _spawned = 1;

  int64_t reached = _amount;
  if (_duration > 0) {
    const auto amount = static_cast<double>(_amount);
    // With 10 over 1 second and 2 out at 0.6 seconds, this gives 6 - 2 = 4, so 2 more are due.
    reached = static_cast<int64_t>(std::min(amount / _duration * lifetime - static_cast<double>(_spawned), amount));
  }
  const int64_t due = std::max<int64_t>(reached - _spawned, 0);
  _spawned += due;
  return due;
}

}  // namespace Kelvo::Lumora::Ui
