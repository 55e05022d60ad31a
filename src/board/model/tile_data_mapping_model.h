#pragma once

#include <map>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Game {

class LevelModel;

// Rotates the icons among the level's tile kinds, so that a duel level looks new each time. The rules never see it.
class TileDataMappingModel final : public Object {
 public:
  int Offset() const { return _offset; }
  // Takes effect with the next build. Below 1 nothing rotates.
  void SetOffset(int offset);
  void UpdateMapping(const LevelModel& level);
  // The kind whose icon is shown for `data`.
  int GetData(int data) const { return _offset < 1 ? data : _tileMapping.at(data); }

 private:
  int _offset = 0;
  std::map<int, int> _tileMapping;
};

}  // namespace Kelvo::Lumora::Game
