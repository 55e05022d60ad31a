#pragma once

namespace Kelvo::Lumora::LadyBug {

// The jar with the bugs caught in this level, as popups show it.
class IJarPopupView {
 public:
  virtual ~IJarPopupView() = default;

  virtual void Init(int count) = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
