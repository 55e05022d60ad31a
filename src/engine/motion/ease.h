#pragma once

#include <optional>
#include <string_view>

namespace Kelvo::Engine {

// How a motion spends its time. After Linear, each shape comes as In (starts slowly), Out (ends slowly) and InOut.
// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr Ease DefaultEase = Ease::OutQuad;

// Makes the Back eases swing a tenth of the way past their end.
inline constexpr float DefaultOvershoot = 1.70158f;

// The progress at time `t` of 0..1: exactly 0 at the start and 1 at the end, and maybe outside them in between.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

// The ease spelt as its enumerator is.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Kelvo::Engine
