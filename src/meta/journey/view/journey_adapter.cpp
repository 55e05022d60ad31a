/*
 * Feeds the road's recycling list: keeps the cell models, names the template of each item, wires a
 * view's buttons when the view is made and fills the view when it is bound. Taps go out through
 * weak delegates that are locked at the moment of the tap, so a delegate that has gone gets no
 * call. The models are shared and outlast the views' bindings, so a lasting change has to reach
 * them and not just the cells in sight. Data and list must agree on their indices throughout.
 */
#include "meta/journey/view/journey_adapter.h"

#include <fmt/format.h>

#include "engine/scene/templates.h"
#include "meta/journey/view/journey_road_cells.h"
#include "meta/journey/view/journey_scene_decorations.h"
#include "meta/journey/view/journey_tooltip_scene_view.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneyAdapter> Registration;

}  // namespace

void JourneyAdapter::OnAwake() {
  _list->SetTemplates({CellTemplates.begin(), CellTemplates.end()});
  _list->SetAdapter(this);
}

void JourneyAdapter::SetCellDelegate(Weak<IJourneyCellDelegate> cellDelegate,
                                     Weak<IJourneyCellTooltipDelegate> tooltipDelegate) {
  _cellDelegate = std::move(cellDelegate);
  _tooltipDelegate = std::move(tooltipDelegate);
}

void JourneyAdapter::SetData(JourneyCells items) {
  // Replaced before the list is reset, because ItemType and BindHolder answer the list from this
  // data.
  _data = std::move(items);
  _list->Reset(static_cast<int>(_data.size()));
  _list->Refresh();
}

// The kind's number doubles as the place in CellTemplates, so the enum and that array have to
// change together. An index outside the data throws instead of reading past the end.
int JourneyAdapter::ItemType(int index) const { return static_cast<int>(_data.at(index)->kind); }

// Handlers are subscribed once for a view's life, not at each binding; otherwise a reused view
// would gather them, and one tap would call the delegate several times. For the same reason they
// ask the item for its model at the tap, when it may show another step than at its creation.
void JourneyAdapter::OnHolderCreated(ListHolder& holder) {
  switch (static_cast<JourneyCellKind>(holder.Type())) {
    case JourneyCellKind::Progress: {
      auto& cell = holder.Get<JourneyProgressCell>();
      for (JourneyRewardItem* item : {&cell.FreeRewardView(), &cell.GoldRewardView()}) {
        // The gold track is the road's left side.
        const bool isGold = item == &cell.GoldRewardView();
        // The item holds this handler, so a strong reference to the item in here would keep it
        // alive through itself. Locking both for the tap keeps them in place while the call is
        // made.
        item->CollectClicked.Subscribe(this, [this, item = Weak(item)] {
          const Ref<JourneyRewardItem> tapped = item.Lock();
          if (const auto delegate = _cellDelegate.Lock(); delegate && tapped) {
            delegate->OnCollectButtonClicked(tapped).RunSilent();
          }
        });
        item->RewardClicked.Subscribe(this, [this, item = Weak(item)] {
          const Ref<JourneyRewardItem> tapped = item.Lock();
          if (const auto delegate = _tooltipDelegate.Lock(); delegate && tapped) {
            delegate->OnRewardItemClicked(tapped->RewardPosition(), tapped->Model(), tapped->IsActivated());
          }
        });
        item->QuestionClicked.Subscribe(this, [this, item = Weak(item), isGold] {
          const Ref<JourneyRewardItem> tapped = item.Lock();
          if (const auto delegate = _tooltipDelegate.Lock(); delegate && tapped) {
            delegate->OnQuestionMarkClicked(tapped->QuestionMarkPosition(), tapped->Model(), isGold);
          }
        });
      }
      cell.GoldRewardView().TicketClicked.Subscribe(this, [this] {
        if (const auto delegate = _cellDelegate.Lock()) delegate->OnGoldPassTicketClicked();
      });
      break;
    }
    case JourneyCellKind::Header:
      holder.Get<JourneyHeaderCell>().GoldPassClicked.Subscribe(this, [this] {
        if (const auto delegate = _cellDelegate.Lock()) delegate->OnGoldPassTicketClicked();
      });
      break;
    case JourneyCellKind::UnlockChest:
      holder.Get<JourneyUnlockChestCell>().ActivateClicked.Subscribe(this, [this] {
        if (const auto delegate = _cellDelegate.Lock()) delegate->OnGoldPassTicketClicked();
      });
      break;
    default:
      break;
  }
}

void JourneyAdapter::BindHolder(ListHolder& holder) {
  const BaseJourneyCellModel& model = *_data.at(holder.Index());
  switch (model.kind) {
    case JourneyCellKind::Header:
      holder.Get<JourneyHeaderCell>().SetSeason(_model->SeasonName());
      break;
    case JourneyCellKind::Progress:
      // The step's name finds its cell while it is in sight.
      holder.View().SetName(fmt::format("Step{0}", model.stepNumber));
      // The kind alone vouches for this unchecked cast, so a model's kind has to match its type.
      holder.Get<JourneyProgressCell>().SetData(static_cast<const JourneyProgressCellModel&>(model));
      break;
    case JourneyCellKind::GoldChest:
      holder.Get<JourneyGoldChestCell>().SetData(static_cast<const JourneyFooterChestCellModel&>(model));
      break;
    default:
      break;
  }
  // Told last, when the cell already has its name and its data.
  if (const auto delegate = _adapterDelegate.Lock()) delegate->UpdateViewsHolder(holder);
}

void JourneyAdapter::OnBeforeRecycle(ListHolder& holder, int newIndex) {
  if (const auto delegate = _adapterDelegate.Lock()) delegate->OnBeforeRecycleOrDisableViewsHolder(holder, newIndex);
}

void JourneyAdapter::TicketTypeUpdated(JourneyTicket ticket) {
  // Every model takes the ticket, in sight or not, so a cell bound later shows the new state
  // without a further call. The rebind then brings the visible cells up to date before their
  // opening is played; for None the rebind is all that happens.
  for (const auto& cell : _data) cell->ticketType = ticket;
  _list->RebindVisible();
  if (ticket == JourneyTicket::None) return;
  _list->ForEachVisible([ticket](ListHolder& holder) {
    if (holder.Type() == static_cast<int>(JourneyCellKind::Progress)) {
      holder.Get<JourneyProgressCell>().TicketTypeUpdated().RunSilent();
    } else if (holder.Type() == static_cast<int>(JourneyCellKind::Header)) {
      holder.Get<JourneyHeaderCell>().TicketTypeUpdated(ticket);
    }
  });
}

void JourneyAdapter::RemoveUnlockChestCellItemAtIfVisible(int index) {
  // An index such as -1, for an item that was not found, does nothing.
  if (index < 0 || index >= static_cast<int>(_data.size())) return;
  // Both sides drop the same index: with ten items, removing 8 makes the former item 9 the new
  // item 8 in the data and in the list.
  _data.erase(_data.begin() + index);
  _list->Remove(index);
  // The list's items must agree with the data before any of its views is bound again.
  _list->Refresh();
}

void JourneyAdapter::UnlockGoldChestIfVisible() {
  for (ListHolder* holder : _list->VisibleHolders()) {
    if (holder->Type() != static_cast<int>(JourneyCellKind::GoldChest)) continue;
    // Looked up through the holder's present index, since a removal may have moved the chest.
    const auto& chest = static_cast<const JourneyFooterChestCellModel&>(*_data.at(holder->Index()));
    holder->Get<JourneyGoldChestCell>().Unlock(chest).RunSilent();
    return;
  }
}

void JourneyAdapter::UpdateAdapterData(int lastVisitedStepIndex) {
  // Matches step numbers, not list indices, and clears the former current cell in the same pass.
  // Only the models change here; cells in sight show it once they are bound again.
  for (const auto& cell : _data) cell->isCurrent = cell->stepNumber == lastVisitedStepIndex;
}

void JourneyAdapter::HideCurrentDataDivider() {
  for (const auto& cell : _data) {
    // The kind is tested as well because UpdateAdapterData marks a cell of any kind whose step
    // number matches, while the cast holds only for a progress cell.
    if (cell->kind == JourneyCellKind::Progress && cell->isCurrent) {
      static_cast<JourneyProgressCellModel&>(*cell).showDivider = false;
    }
  }
}

}  // namespace Kelvo::Lumora::Journey
