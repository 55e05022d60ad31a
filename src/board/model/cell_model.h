#pragma once

#include <glm/vec2.hpp>
#include <span>

#include "board/model/blocker_models.h"
#include "board/model/member_models.h"

namespace Kelvo::Lumora::Game {

enum class CellGroupParent { None, Top, Bottom, TileReturn, CollectableArea };

// A place on the board, in the tile-return area or in the tray. It lives in the board's pool, like its member and
// blocker.
struct CellModel {
  // A tray cell's id is its slot.
  int id = 0;
  // In pixels, within the cell's group.
  glm::vec2 pos{};
  CellGroupParent group = CellGroupParent::None;
  BaseCellMemberModel* memberModel = nullptr;
  BaseBlockerModel* blockerModel = nullptr;
  // The cells that this one lies on. They are kept when its tile leaves, so that a tile put back covers them again.
  std::vector<int> children;
  // The cells that still cover this one.
  std::vector<int> parents;
  std::vector<NeighborModel> neighbors;

  bool HasParent() const { return !parents.empty(); }
  bool HasBlocker() const { return blockerModel != nullptr; }

  // These give null unless the cell holds just that.
  TileModel* Tile() const { return MemberAs<TileModel>(CellMemberType::Tile); }
  TileMakerModel* TileMaker() const { return MemberAs<TileMakerModel>(CellMemberType::TileMaker); }
  template <class Model>
  Model* Blocker() const {
    return blockerModel && blockerModel->type == Model::Kind ? static_cast<Model*>(blockerModel) : nullptr;
  }

  void AddToParents(int id);
  void AddToChildren(int id);
  bool DoContainAllParents(std::span<const int> ids) const;
  // The neighbour's cell id.
  std::optional<int> GetNeighbor(NeighborPositionType position) const;

  // Back to a new cell's state, keeping the lists' memory.
  void PrepareForReuse();
  std::string ToString() const;

 private:
  template <class Model>
  Model* MemberAs(CellMemberType type) const {
    return memberModel && memberModel->type == type ? static_cast<Model*>(memberModel) : nullptr;
  }
};

// One of the magic wand's three picks.
struct SelectedCell {
  enum class Location { CollectableArea, Grid };

  Location from = Location::CollectableArea;
  // A board cell, or a slot of the tray's logic copy.
  CellModel* cell = nullptr;

  bool IsOnGrid() const { return from == Location::Grid; }
  std::string ToString() const;
};

}  // namespace Kelvo::Lumora::Game
