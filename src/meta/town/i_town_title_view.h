#pragma once

namespace Kelvo::Lumora::Town {

// The town's number and name over the build view, as a tutorial that points below it sees it.
class ITownTitleView {
 public:
  virtual ~ITownTitleView() = default;

  // Hidden at once, or back again with its entrance.
  virtual void SetShown(bool shown) = 0;
};

}  // namespace Kelvo::Lumora::Town
