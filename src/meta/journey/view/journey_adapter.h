#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/view.h"
#include "engine/widgets/recycling_list.h"
#include "meta/journey/model/journey_road_model.h"

namespace Kelvo::Lumora::Journey {

class IJourneyCellTooltipDelegate;
class JourneyRewardItem;

// What the road's cells ask of the scene.
class IJourneyCellDelegate {
 public:
  virtual ~IJourneyCellDelegate() = default;

  virtual Task<> OnCollectButtonClicked(Ref<JourneyRewardItem> rewardItem) = 0;
  // A gold reward's lock or the pass's invitation.
  virtual void OnGoldPassTicketClicked() = 0;
};

// Told of the road's views as they are bound and put away, for the train that stands on one of them.
class IJourneyAdapterDelegate {
 public:
  virtual ~IJourneyAdapterDelegate() = default;

  // Before `holder` leaves its item; `newItemIndex` is the item it is reused for, or -1.
  virtual void OnBeforeRecycleOrDisableViewsHolder(ListHolder& holder, int newItemIndex) = 0;
  virtual void UpdateViewsHolder(ListHolder& holder) = 0;
};

// The road's list, on the node of its recycling list: a view from each cell kind's template, bound to its item's
// model as it comes into sight, and reused only for another item of its kind. Item 0 is the header, items 1 to N are
// the steps, then come the gold chest, the pass's invitation while it is on sale and blank space.
class JourneyAdapter final : public Component, public IListAdapter {
 public:
  // The cell kinds' templates, in the order of `JourneyCellKind`; each one's height is that of its items.
  static constexpr std::array<std::string_view, 5> CellTemplates{"JourneyHeaderCell", "JourneyProgressCell",
                                                                 "JourneyGoldChestCell", "JourneyUnlockChestCell",
                                                                 "JourneyFooterEmptyCell"};

  void SetCellDelegate(Weak<IJourneyCellDelegate> cellDelegate, Weak<IJourneyCellTooltipDelegate> tooltipDelegate);
  void SetAdapterDelegate(Weak<IJourneyAdapterDelegate> adapterDelegate) {
    _adapterDelegate = std::move(adapterDelegate);
  }
  // The whole road anew. The models are shared with the caller, who may change them and have them bound again.
  void SetData(JourneyCells items);
  const JourneyCells& Data() const { return _data; }
  RecyclingList& List() const { return *_list; }

  // The pass has been bought: the steps in sight open their gold track; the others do as they come into sight.
  void TicketTypeUpdated(JourneyTicket ticket);
  // Takes the item out of the road whether it is in sight or not; the items after it move up by one.
  void RemoveUnlockChestCellItemAtIfVisible(int index);
  // The gold chest's lock opens, if the chest is in sight.
  void UnlockGoldChestIfVisible();
  // The step at `lastVisitedStepIndex` is the current one.
  void UpdateAdapterData(int lastVisitedStepIndex);
  void HideCurrentDataDivider();

 private:
  void OnAwake() override;
  int ItemType(int index) const override;
  void OnHolderCreated(ListHolder& holder) override;
  void BindHolder(ListHolder& holder) override;
  void OnBeforeRecycle(ListHolder& holder, int newIndex) override;

  Inject<JourneyMainModel> _model{this};
  Child<RecyclingList> _list{this};
  JourneyCells _data;
  Weak<IJourneyCellDelegate> _cellDelegate;
  Weak<IJourneyCellTooltipDelegate> _tooltipDelegate;
  Weak<IJourneyAdapterDelegate> _adapterDelegate;
};

}  // namespace Kelvo::Lumora::Journey
