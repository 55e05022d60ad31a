#include "engine/widgets/recycling_list.h"

#include <algorithm>

#include "engine/motion/tweens.h"
#include "engine/scene/graphic.h"
#include "engine/scene/templates.h"

namespace Kelvo::Engine {
namespace {

// Rows of views made beyond each end of the window in a step: a scroll or a fill makes no more than these in a frame,
// and a fling of short rows does not outrun them.
constexpr int RowsMadeAheadAStep = 2;

}  // namespace

int ListHolder::Row() const { return _index < 0 ? -1 : _list->RowOf(_index); }

int ListHolder::Column() const { return _index < 0 ? -1 : _index % _list->_columns; }

bool ListHolder::IsInSight() const { return _index >= _list->_sightFirst && _index < _list->_sightEnd; }

void RecyclingList::Configure(const Attributes& attributes) {
  _columns = std::max(1, attributes.GetInt("columns", 1));
  _spacing = attributes.GetVec2("spacing");
  _paddingTop = attributes.GetFloat("padding-top");
  _paddingBottom = attributes.GetFloat("padding-bottom");
}

void RecyclingList::OnAwake() {
  _scroll->Scrolled.Subscribe(this, [this] {
    // A change of the items is laid out first, at the end of the frame, and then places what is in sight.
    if (_isDirty) return;
    UpdateVisible(false, false);
    Scrolled.Raise();
  });
}

void RecyclingList::SetTemplates(std::vector<std::string> templateKeys) {
  for (auto& kind : _kinds) {
    for (auto& holder : kind.idle) holder->_view->Destroy();
  }
  for (auto& holder : _placed) holder->_view->Destroy();
  _placed.clear();
  _kinds.clear();
  for (std::string& key : templateKeys) _kinds.push_back({.templateKey = std::move(key)});
  MarkDirty(true);
}

void RecyclingList::Reset(int count) {
  _items.clear();
  for (int index = 0; index < count; ++index) _items.push_back(_adapter ? _adapter->ItemType(index) : 0);
  MarkDirty(true);
}

void RecyclingList::Insert(int index, int count) {
  index = std::clamp(index, 0, Count());
  std::vector<int> types;
  for (int offset = 0; offset < count; ++offset) types.push_back(_adapter ? _adapter->ItemType(index + offset) : 0);
  _items.insert(_items.begin() + index, types.begin(), types.end());
  MarkDirty(true);
}

void RecyclingList::Remove(int index, int count) {
  if (index < 0 || index >= Count()) return;
  _items.erase(_items.begin() + index, _items.begin() + std::min(Count(), index + count));
  MarkDirty(true);
}

void RecyclingList::RebindVisible() {
  for (auto& holder : _placed) Bind(*holder, holder->_index);
}

void RecyclingList::Rebind(int index) {
  if (ListHolder* holder = PlacedHolder(index)) Bind(*holder, index);
}

void RecyclingList::MarkDirty(bool rebind) {
  _isDirty = true;
  _mustRebind = _mustRebind || rebind;
}

void RecyclingList::OnLateUpdate() {
  if (_isDirty) {
    Refresh();
  } else if (!_isReachFilled) {
    UpdateVisible(false, false);
  }
}

void RecyclingList::OnDestroy() { _glide.Kill(); }

void RecyclingList::Refresh() {
  if (!_isDirty) return;
  // Scrolls that the new layout makes are followed below, once it is whole.
  Layout();
  _isDirty = false;
  _isInitialized = true;
  // After a change of the items every visible holder may show another: each is recycled and bound again.
  UpdateVisible(std::exchange(_mustRebind, false), true);
  Scrolled.Raise();
}

void RecyclingList::MakeAhead(int type, int count) {
  Kind& kind = KindOf(type);
  while (static_cast<int>(kind.idle.size()) < count) kind.idle.push_back(MakeHolder(type));
  // Idle views are taken from the back: the first made goes to the first item, so that the views stand in the content
  // in the order of their items, as when each is made as it is needed.
  std::ranges::reverse(kind.idle);
}

RecyclingList::Kind& RecyclingList::KindOf(int type) {
  if (type < 0 || type >= static_cast<int>(_kinds.size())) {
    throw std::out_of_range(GetNode().Path() + ": no template for items of type " + std::to_string(type));
  }
  Kind& kind = _kinds[type];
  // The template's height is known once a view of it has been made; that view waits to be used.
  if (!kind.isMeasured) kind.idle.push_back(MakeHolder(type));
  return kind;
}

std::unique_ptr<ListHolder> RecyclingList::MakeHolder(int type) {
  Kind& kind = _kinds[type];
  Ref<Node> view = Instantiate(*this, kind.templateKey, _scroll->Content());
  if (!kind.isMeasured) {
    kind.size = view->Size();
    kind.isMeasured = true;
  }
  view->SetActive(false);
  auto holder = std::unique_ptr<ListHolder>(new ListHolder(std::move(view), type, *this));
  if (_adapter) _adapter->OnHolderCreated(*holder);
  return holder;
}

void RecyclingList::Layout() {
  _columnWidth = 0;
  for (int type : _items) _columnWidth = std::max(_columnWidth, KindOf(type).size.x);

  const int rows = (Count() + _columns - 1) / _columns;
  _rowTops.assign(rows, 0);
  _rowHeights.assign(rows, 0);
  for (int index = 0; index < Count(); ++index) {
    float& height = _rowHeights[RowOf(index)];
    height = std::max(height, _kinds[_items[index]].size.y);
  }
  float top = _paddingTop;
  for (int row = 0; row < rows; ++row) {
    _rowTops[row] = top;
    top += _rowHeights[row] + _spacing.y;
  }
  const float height = (rows == 0 ? top : top - _spacing.y) + _paddingBottom;
  _scroll->Content().SetHeight(height);
  _scroll->Refit();
}

std::pair<int, int> RecyclingList::ItemsWithin(float top, float bottom) const {
  // The first row whose bottom lies below the top, and the rows on to the bottom.
  int first = Count();
  int end = Count();
  const int rows = static_cast<int>(_rowTops.size());
  int row = static_cast<int>(std::ranges::upper_bound(_rowTops, top) - _rowTops.begin()) - 1;
  row = std::max(row, 0);
  while (row < rows && _rowTops[row] + _rowHeights[row] <= top) ++row;
  if (row < rows && _rowTops[row] < bottom) {
    first = row * _columns;
    int last = row;
    while (last + 1 < rows && _rowTops[last + 1] < bottom) ++last;
    end = std::min(Count(), (last + 1) * _columns);
  }
  return {first, end};
}

void RecyclingList::UpdateVisible(bool rebindAll, bool replace) {
  if (_rowTops.empty() && _placed.empty()) return;
  const float window = _scroll->GetNode().Size().y;
  const float offset = _scroll->Offset();
  const auto [first, end] = ItemsWithin(offset, offset + window);
  const int wasFirst = std::exchange(_sightFirst, first);
  const int wasEnd = std::exchange(_sightEnd, end);
  // Beyond the window's ends, as far as what a scrolled node holds is listed ahead of the scroll, the views that lie
  // there stay, and each scroll or frame after a fill makes a few more at each end until they reach it: the rows drawn
  // ahead then hold the next items, and the window comes to them drawn already. A view made just as its item comes
  // into that reach covers only the rows that the scroll has just brought in, which are not drawn yet.
  const float beyond = window * ScrolledReach;
  const auto [reachFirst, reachEnd] = ItemsWithin(offset - beyond, offset + window + beyond);
  int low = first;
  int high = end;
  if (first < end && !rebindAll) {
    while (low > reachFirst && PlacedHolder(low - 1) != nullptr) --low;
    while (high < reachEnd && PlacedHolder(high) != nullptr) ++high;
    // A change of the items lays out and binds what is in sight first; those beyond follow in the next frames.
    if (!replace) {
      low = std::max(reachFirst, low - RowsMadeAheadAStep * _columns);
      high = std::min(reachEnd, high + RowsMadeAheadAStep * _columns);
    }
  }
  _isReachFilled = first >= end || (low == reachFirst && high == reachEnd);

  std::vector<std::unique_ptr<ListHolder>> leaving;
  std::vector<std::unique_ptr<ListHolder>> staying;
  for (auto& holder : _placed) {
    const bool stays = !rebindAll && holder->_index >= low && holder->_index < high;
    (stays ? staying : leaving).push_back(std::move(holder));
  }
  _placed.clear();
  size_t kept = 0;
  for (int index = low; index < high; ++index) {
    if (kept < staying.size() && staying[kept]->_index == index) {
      ListHolder& holder = *staying[kept];
      if (replace) Place(holder);
      // A view made beyond the window is bound again as it comes into sight, as one made then would be.
      if (index >= first && index < end && (index < wasFirst || index >= wasEnd)) Bind(holder, index);
      _placed.push_back(std::move(staying[kept++]));
      continue;
    }
    std::unique_ptr<ListHolder> holder = TakeHolder(index, leaving);
    Bind(*holder, index);
    Place(*holder);
    _placed.push_back(std::move(holder));
  }
  for (auto& holder : leaving) PutAway(std::move(holder));
}

std::unique_ptr<ListHolder> RecyclingList::TakeHolder(int index, std::vector<std::unique_ptr<ListHolder>>& leaving) {
  const int type = _items[index];
  // One that leaves the window now goes straight to its new item.
  const auto same = std::ranges::find_if(leaving, [type](const auto& holder) { return holder->_type == type; });
  if (same != leaving.end()) {
    std::unique_ptr<ListHolder> holder = std::move(*same);
    leaving.erase(same);
    if (_adapter) _adapter->OnBeforeRecycle(*holder, index);
    holder->_view->Release();
    return holder;
  }
  Kind& kind = KindOf(type);
  std::unique_ptr<ListHolder> holder;
  if (kind.idle.empty()) {
    holder = MakeHolder(type);
  } else {
    holder = std::move(kind.idle.back());
    kind.idle.pop_back();
  }
  holder->_view->SetActive(true);
  return holder;
}

void RecyclingList::Bind(ListHolder& holder, int index) {
  holder._index = index;
  if (_adapter) _adapter->BindHolder(holder);
}

void RecyclingList::PutAway(std::unique_ptr<ListHolder> holder) {
  if (_adapter) _adapter->OnBeforeRecycle(*holder, -1);
  holder->_index = -1;
  holder->_view->Release();
  holder->_view->SetActive(false);
  _kinds[holder->_type].idle.push_back(std::move(holder));
}

void RecyclingList::Place(ListHolder& holder) const {
  Node& view = *holder._view;
  const Vec2 size = _kinds[holder._type].size;
  const int row = RowOf(holder._index);
  const int column = holder._index % _columns;
  const float top = _scroll->Content().LocalRect().max.y - _rowTops[row];
  Vec2 position = view.LocalPosition();
  position.y = top - (1 - view.Pivot().y) * size.y;
  // A view that stretches across the content keeps its own horizontal place.
  if (view.AnchorMin().x == view.AnchorMax().x) {
    const float rowWidth = _columns * _columnWidth + (_columns - 1) * _spacing.x;
    const float centre = _scroll->Content().LocalRect().Center().x - rowWidth / 2 +
                         column * (_columnWidth + _spacing.x) + _columnWidth / 2;
    position.x = centre + (view.Pivot().x - 0.5f) * size.x;
  }
  view.SetLocalPosition(position);
}

ListHolder* RecyclingList::PlacedHolder(int index) const {
  const auto found = std::ranges::lower_bound(_placed, index, {}, [](const auto& holder) { return holder->_index; });
  return found != _placed.end() && (*found)->_index == index ? found->get() : nullptr;
}

ListHolder* RecyclingList::VisibleHolder(int index) const {
  return index >= _sightFirst && index < _sightEnd ? PlacedHolder(index) : nullptr;
}

std::vector<ListHolder*> RecyclingList::VisibleHolders() const {
  std::vector<ListHolder*> holders;
  ForEachVisible([&holders](ListHolder& holder) { holders.push_back(&holder); });
  return holders;
}

float RecyclingList::ItemTop(int index) const {
  return index >= 0 && index < Count() && RowOf(index) < static_cast<int>(_rowTops.size()) ? _rowTops[RowOf(index)] : 0;
}

float RecyclingList::ItemHeight(int index) const {
  return index >= 0 && index < Count() && RowOf(index) < static_cast<int>(_rowHeights.size())
             ? _rowHeights[RowOf(index)]
             : 0;
}

float RecyclingList::OffsetFor(int index, float viewportOffset, float itemPivot) const {
  const int clamped = std::clamp(index, 0, std::max(0, Count() - 1));
  const float point = ItemTop(clamped) + itemPivot * ItemHeight(clamped);
  return std::clamp(point - viewportOffset * _scroll->GetNode().Size().y, 0.f, _scroll->MaxOffset());
}

void RecyclingList::ScrollTo(int index, float viewportOffset, float itemPivot) {
  Refresh();
  _glide.Kill();
  _scroll->SetOffset(OffsetFor(index, viewportOffset, itemPivot));
}

Tween RecyclingList::SmoothScrollTo(int index, float duration, float viewportOffset, float itemPivot, bool interrupt) {
  if (_glide.IsActive() && !interrupt) return {};
  Refresh();
  _glide.Kill();
  const float from = _scroll->Offset();
  const float to = OffsetFor(index, viewportOffset, itemPivot);
  _glide = Tweens::Value(*this, from, to, duration, [this](float offset) { _scroll->SetOffset(offset); })
               .SetEase(Ease::OutQuad)
               .SetUnscaled();
  return _glide;
}

}  // namespace Kelvo::Engine
