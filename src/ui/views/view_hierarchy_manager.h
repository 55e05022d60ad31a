#pragma once

#include <map>
#include <memory>

#include "engine/core.h"

namespace Kelvo::Lumora::Ui {

class ViewBehaviour;

// A tree of the open views with a cursor on the current one. It serves the log alone.
class ViewHierarchyManager final : public Object {
 public:
  int NextId() { return ++_lastId; }

  // Adds the view below the cursor and moves the cursor onto it.
  void Add(ViewBehaviour& view);
  // Looks for the view below the cursor's parent, and moves the cursor up whether or not it is there. With the cursor
  // on the first view, the view leaves its own parent. The first view takes the whole tree with it.
  void Remove(ViewBehaviour& view);
  void SwitchCursorTo(ViewBehaviour& view);
  void SwitchCursorToParent();
  void Print() const;

 private:
  struct ViewTreeNode;

  void RemoveBelowFirst(ViewBehaviour& view);

  std::shared_ptr<ViewTreeNode> _root;
  std::shared_ptr<ViewTreeNode> _cursor;
  std::map<int, std::shared_ptr<ViewTreeNode>> _allItems;
  int _lastId = 0;
};

}  // namespace Kelvo::Lumora::Ui
