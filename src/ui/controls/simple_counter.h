#pragma once

#include "engine/view.h"

namespace Kelvo::Lumora::Ui {

// A number from 0 to 99, drawn with the sprites "0" to "9" on the children "Tens" and "Ones".
//
// Attribute: letter-spacing.
class SimpleCounter final : public Component {
 public:
  // A number outside the range shows as its nearer end.
  void SetCounter(int counter);
  const Color& GetColor() const { return _ones->GetColor(); }
  void SetColor(const Color& color);
  void Fade(float to, float duration);

 private:
  void Configure(const Attributes& attributes) override { _letterSpacing = attributes.GetFloat("letter-spacing"); }
  // Returns the digit's width with its spacing.
  float ShowDigit(Image& image, int digit) const;

  Child<Image> _ones{this, "Ones"};
  Child<Image> _tens{this, "Tens"};
  float _letterSpacing = 0;
};

}  // namespace Kelvo::Lumora::Ui
