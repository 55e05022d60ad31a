#pragma once

#include <cstdint>

namespace Kelvo::Lumora::Ui {

// Says when the particles of a flight appear. They come at half the nominal rate, so that all are out after about
// twice the duration; the flights' timings are tuned to that.
class Spawner {
 public:
  // An instant spawner releases its first particle in the first frame.
  enum class Kind { Emission, Instant };

  Spawner(Kind kind, int64_t amount, float duration) : _kind(kind), _amount(amount), _duration(duration) {}

  // How many more are due after `lifetime` seconds of play.
  int64_t Process(float lifetime);

 private:
  Kind _kind;
  int64_t _amount;
  float _duration;
  int64_t _spawned = 0;
};

}  // namespace Kelvo::Lumora::Ui
