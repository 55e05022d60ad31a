#include "ui/views/view_hierarchy_manager.h"

#include "foundation/log/kelvo_logger.h"
#include "ui/views/view_behaviour.h"

namespace Kelvo::Lumora::Ui {
namespace {

void WarnOfUnknown(int id) { KelvoLogger::Warn("[ViewHierarchy] There is no item with id: {0}", id); }

}  // namespace

// Holds a copy of the view's name and id, since it can outlive the view.
struct ViewHierarchyManager::ViewTreeNode {
  bool RemoveDescendant(ViewBehaviour& view) {
    const auto found = std::ranges::find(children, view.Id(), &ViewTreeNode::id);
    if (found == children.end()) {
      return std::ranges::any_of(children, [&view](const auto& child) { return child->RemoveDescendant(view); });
    }
    view.OnBeforeRemove();
    const std::shared_ptr<ViewTreeNode> removed = std::move(*found);
    children.erase(found);
    view.OnAfterRemove();
    KelvoLogger::Info("[ViewHierarchy] {0} - {1} found and removed", removed->id, removed->name);
    return true;
  }

  void Print(const std::string& indent, bool isLast, std::string& text) const {
    text += fmt::format("{}{}{} - {}\n", indent, isLast ? "\\-" : "|-", name, id);
    for (const auto& child : children) child->Print(indent + (isLast ? "  " : "| "), child == children.back(), text);
  }

  std::string name;
  int id;
  std::weak_ptr<ViewTreeNode> parent;
  std::vector<std::shared_ptr<ViewTreeNode>> children;
};

void ViewHierarchyManager::Add(ViewBehaviour& view) {
  const auto node =
      std::make_shared<ViewTreeNode>(ViewTreeNode{.name = view.Name(), .id = view.Id(), .parent = _cursor});
  if (_root) {
    _cursor->children.push_back(node);
  } else {
    _root = node;
  }
  _cursor = _allItems[node->id] = node;
}

void ViewHierarchyManager::Remove(ViewBehaviour& view) {
  // The first view closes with its scene, and the tree ends with it; the next view to open starts a new one. The views
  // of that scene that close after it, such as an open popup at a quit, have no tree to leave.
  if (!_root) return KelvoLogger::Info("[ViewHierarchy] {0} - {1} closed outside the tree", view.Name(), view.Id());
  if (view.Id() == _root->id) {
    KelvoLogger::Info("[ViewHierarchy] {0} - {1} closed the tree", _root->name, _root->id);
    view.OnBeforeRemove();
    _root = _cursor = nullptr;
    _allItems.clear();
    view.OnAfterRemove();
    return;
  }
  const std::shared_ptr<ViewTreeNode> parent = _cursor->parent.lock();
  if (!parent) return RemoveBelowFirst(view);

  KelvoLogger::Info("[ViewHierarchy] {0} going to be removed from {1}", view.Id(), parent->name);
  parent->RemoveDescendant(view);
  _cursor = parent;
  if (_allItems.erase(view.Id()) == 0) WarnOfUnknown(view.Id());
}

// A scene's views close in any order, and the cursor climbs one step for each: it can reach the first view while others
// are still open. Each of those leaves from where it was added, and the cursor stays.
void ViewHierarchyManager::RemoveBelowFirst(ViewBehaviour& view) {
  const auto item = _allItems.find(view.Id());
  if (item == _allItems.end()) return KelvoLogger::Warn("[ViewHierarchy] [Remove] No parent node");
  if (const std::shared_ptr<ViewTreeNode> parent = item->second->parent.lock()) {
    KelvoLogger::Info("[ViewHierarchy] {0} going to be removed from {1}", view.Id(), parent->name);
    parent->RemoveDescendant(view);
  }
  _allItems.erase(item);
}

void ViewHierarchyManager::SwitchCursorTo(ViewBehaviour& view) {
  const auto item = _allItems.find(view.Id());
  if (item == _allItems.end()) return WarnOfUnknown(view.Id());
  _cursor = item->second;
}

void ViewHierarchyManager::SwitchCursorToParent() {
  if (_cursor && !_cursor->parent.expired()) _cursor = _cursor->parent.lock();
}

void ViewHierarchyManager::Print() const {
  if (!_root) return;
  std::string tree;
  _root->Print("", true, tree);
  KelvoLogger::Info("[ViewHierarchy] Current cursor: {0} - {1}\n{2}", _cursor->name, _cursor->id, tree);
}

}  // namespace Kelvo::Lumora::Ui
