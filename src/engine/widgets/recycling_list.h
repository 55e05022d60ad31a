#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/widgets/scroll_view.h"

namespace Kelvo::Engine {

class RecyclingList;

// One view of a recycling list: a copy of its type's template, shown for one item at a time.
class ListHolder final {
 public:
  Node& View() const { return *_view; }
  // The template root's component, or one below it.
  template <class T>
  T& Get() const {
    if (T* found = _view->TryGet<T>()) return *found;
    const std::vector<Ref<T>> below = _view->FindAll<T>(true);
    if (below.empty()) _view->Get<T>();
    return *below.front();
  }
  // The item shown, or -1 while the holder waits to be reused.
  int Index() const { return _index; }
  int Type() const { return _type; }
  // In a grid, the place of the item; in a list, its index and 0.
  int Row() const;
  int Column() const;
  // Whether its item lies in the list's window, rather than beyond it, where views are kept so that they come into
  // sight drawn already: what loops there, such as a glow, can stand still.
  bool IsInSight() const;

 private:
  friend class RecyclingList;

  ListHolder(Ref<Node> view, int type, const RecyclingList& list) : _view(std::move(view)), _type(type), _list(&list) {}

  Ref<Node> _view;
  int _type;
  int _index = -1;
  const RecyclingList* _list;
};

// What a recycling list asks of the feature that fills it. The list holds it weakly.
class IListAdapter {
 public:
  // The item's type: an index into the templates given to `SetTemplates`. Asked once for each item when the items
  // are set or inserted, never while scrolling.
  virtual int ItemType(int) const { return 0; }
  // Once, when a view is made for a type, before its first binding.
  virtual void OnHolderCreated(ListHolder&) {}
  // Whenever a new or reused holder takes item `holder.Index()`: the view must be configured wholly from that item.
  virtual void BindHolder(ListHolder& holder) = 0;
  // Before a holder leaves its item, while `Index()` still names it: `newIndex` is the item that it is reused for,
  // or -1 when it is put away until needed.
  virtual void OnBeforeRecycle(ListHolder&, int /*newIndex*/) {}

 protected:
  ~IListAdapter() = default;
};

// A vertical list, or a grid of rows, that has views for the items in sight and for those as far beyond the window as
// a scrolled node's content is listed to be drawn ahead (ScrolledReach), and reuses those that scroll out of that reach
// for the ones that scroll in. The views beyond the window are made a few a frame, after a fill or a scroll, so that an
// item comes into sight drawn already. It sits on the node of a `ScrollView`, whose "Content" it sizes, and it places
// each view from the top of the content down:
//
//     <ScrollView with="RecyclingList" size="900 1400" columns="3" spacing="20 30" padding-top="40">
//       <Node name="Content" stretch="x"/>
//     </ScrollView>
//
// Each type of item has its template, whose root's height is that of every item of the type. A view made for one type
// is only ever reused for another item of that type. In a grid, a row is as high as its highest item, the columns are
// as wide as the widest template, and items fill rows from the left.
//
// Attributes: columns (1, a list), spacing ("x y" between columns and rows), padding-top, padding-bottom.
//
// Items are numbered from 0. The views follow every scroll in the same frame, also one made by `ScrollTo`; a change
// of the items takes effect at the end of the frame, or at once with `Refresh`. A view beyond the window is bound when
// it is made, by `RebindVisible` and `Rebind`, and again as it comes into sight, so that an adapter that changes only
// the views in sight still shows each item as it is.
class RecyclingList final : public Component {
 public:
  // The templates by item type. Their views are made in the list's scope, under its content.
  void SetTemplates(std::vector<std::string> templateKeys);
  void SetAdapter(Weak<IListAdapter> adapter) { _adapter = std::move(adapter); }

  // The items.

  int Count() const { return static_cast<int>(_items.size()); }
  // Replaces every item: each visible view is recycled and bound again. The scroll offset stays, within the new end.
  void Reset(int count);
  // The items from `index` on move down by `count`, or up when removed.
  void Insert(int index, int count = 1);
  void Remove(int index, int count = 1);
  // Binds the holder of each item again, or just of one: those in sight and those made beyond the window.
  void RebindVisible();
  void Rebind(int index);
  // Lays out and binds what is due now rather than at the end of the frame.
  void Refresh();
  // Makes views of the type until `count` wait unused, for a first fill that would otherwise make them all in one
  // frame: those made a frame ahead are only bound then.
  void MakeAhead(int type, int count);
  // True from the first frame at which the items have been laid out.
  bool IsInitialized() const { return _isInitialized; }
  // The room above the first item.
  float PaddingTop() const { return _paddingTop; }
  void SetPaddingTop(float padding) {
    _paddingTop = padding;
    MarkDirty(false);
  }
  // The room below the last item.
  void SetPaddingBottom(float padding) {
    if (padding == _paddingBottom) return;
    _paddingBottom = padding;
    MarkDirty(false);
  }

  // The views on the screen, in item order: those made beyond the window are left out.

  // The holder of an item if it is in sight, else null.
  ListHolder* VisibleHolder(int index) const;
  // Every view that shows an item, those beyond the window too (ListHolder::IsInSight): after a scroll (Scrolled),
  // what has left the window has not been bound again.
  template <class F>
  void ForEachPlaced(F&& visit) const {
    for (const auto& holder : _placed) visit(*holder);
  }
  std::vector<ListHolder*> VisibleHolders() const;
  template <class F>
  void ForEachVisible(F&& visit) const {
    for (const auto& holder : _placed) {
      if (holder->_index >= _sightFirst && holder->_index < _sightEnd) visit(*holder);
    }
  }

  // Scrolling. A place is given as fractions from the top: the point `itemPivot` of the way down the item comes to
  // the point `viewportOffset` of the way down the window, as far as the content's ends allow.

  ScrollView& Scroll() const { return *_scroll; }
  void ScrollTo(int index, float viewportOffset = 0, float itemPivot = 0);
  // Glides there over `duration` seconds of unscaled time. Unless `interrupt`, a glide already under way goes on
  // and this one does not start; the tween it returns is then empty, so that awaiting it goes straight on.
  Tween SmoothScrollTo(int index, float duration, float viewportOffset = 0, float itemPivot = 0,
                       bool interrupt = false);
  bool IsSmoothScrolling() const { return _glide.IsActive(); }
  // Where the item's top lies below the content's top, in pixels; its height.
  float ItemTop(int index) const;
  float ItemHeight(int index) const;
  // Whether dragging and the mouse wheel move it.
  void SetScrollable(bool scrollable) { _scroll->SetScrollable(scrollable); }

  // Raised after the views have followed a scroll.
  Event<> Scrolled;

 private:
  struct Kind {
    std::string templateKey;
    Vec2 size{0, 0};
    bool isMeasured = false;
    std::vector<std::unique_ptr<ListHolder>> idle;
  };

  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void OnLateUpdate() override;
  bool IsStill() const override { return !_isDirty && _isReachFilled; }
  void OnDestroy() override;
  void MarkDirty(bool rebind);
  std::unique_ptr<ListHolder> MakeHolder(int type);
  Kind& KindOf(int type);
  void Layout();
  // The items whose rows lie between these points below the content's top, as first and end.
  std::pair<int, int> ItemsWithin(float top, float bottom) const;
  void UpdateVisible(bool rebindAll, bool replace);
  std::unique_ptr<ListHolder> TakeHolder(int index, std::vector<std::unique_ptr<ListHolder>>& leaving);
  void Bind(ListHolder& holder, int index);
  void Place(ListHolder& holder) const;
  void PutAway(std::unique_ptr<ListHolder> holder);
  ListHolder* PlacedHolder(int index) const;
  int RowOf(int index) const { return index / _columns; }
  float OffsetFor(int index, float viewportOffset, float itemPivot) const;

  Child<ScrollView> _scroll{this};
  Weak<IListAdapter> _adapter;
  std::vector<Kind> _kinds;
  // The type of each item.
  std::vector<int> _items;
  // Of each row, from the content's top.
  std::vector<float> _rowTops;
  std::vector<float> _rowHeights;
  // In item order: those in sight, from `_sightFirst` to `_sightEnd`, and those made beyond the window's ends.
  std::vector<std::unique_ptr<ListHolder>> _placed;
  int _sightFirst = 0;
  int _sightEnd = 0;
  Tween _glide;
  int _columns = 1;
  Vec2 _spacing{0, 0};
  float _paddingTop = 0;
  float _paddingBottom = 0;
  float _columnWidth = 0;
  bool _isDirty = true;
  bool _mustRebind = false;
  bool _isInitialized = false;
  // Whether every item within the reach beyond the window has its view.
  bool _isReachFilled = true;

  friend class ListHolder;
};

}  // namespace Kelvo::Engine
