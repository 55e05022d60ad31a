/*
 * Shows a clamped number with one or two digit images, placed from the widths of their sprites.
 */
#include "ui/controls/simple_counter.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<SimpleCounter> Registration;

constexpr int LargestCounter = 99;
// A lone digit sits a little to the right, by this share of its width.
constexpr float LoneDigitShift = 1.f / 7;

}  // namespace

void SimpleCounter::SetCounter(int counter) {
  counter = std::clamp(counter, 0, LargestCounter);
  const bool hasTens = counter >= 10;
  _tens->SetActive(hasTens);
  _ones->SetActive(true);
  // Two digits move apart, each by half its own width with spacing, so the spacing opens between
  // them. A lone digit 21 wide, without spacing, moves right by 3.
  _ones->GetNode().SetLocalPosition({ShowDigit(*_ones, counter % 10) * (hasTens ? 0.5f : LoneDigitShift), 0});
  if (hasTens) _tens->GetNode().SetLocalPosition({-ShowDigit(*_tens, counter / 10) / 2, 0});
}

float SimpleCounter::ShowDigit(Image& image, int digit) const {
  image.SetSprite(std::to_string(digit));
  image.SetNativeSize();
  return image.GetSprite().size.x + _letterSpacing;
}

void SimpleCounter::SetColor(const Color& color) {
  _ones->SetColor(color);
  _tens->SetColor(color);
}

// The tens fade even while hidden, so that they match the ones when a second digit appears.
void SimpleCounter::Fade(float to, float duration) {
  Tweens::Fade(_ones, to, duration);
  Tweens::Fade(_tens, to, duration);
}

}  // namespace Kelvo::Lumora::Ui
