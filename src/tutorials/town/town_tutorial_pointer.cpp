/*
 * Decides where the town's hand taps next, while the base class is given the interval and the
 * offset. Outside build mode the target is the Build button, and inside it the upgrade button of
 * the item that ChooseItem picks.
 */
#include "tutorials/town/town_tutorial_pointer.h"

#include "meta/town/i_town_view.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

constexpr float WaitInterval = 4.33f;
constexpr Vec2 PointerOffset{Units(1.21f), Units(-1.322f)};
constexpr float BuildButtonPointerRotation = 30;

}  // namespace

TownTutorialPointer::TownTutorialPointer() : TutorialPointerBase(WaitInterval, PointerOffset) {}

std::optional<Vec2> TownTutorialPointer::GetNextPosition() {
  if (!_canvas->IsInBuildMode()) {
    SetPointerRotation(BuildButtonPointerRotation);
    return _canvas->GetBuildButtonTutorialScreenPos();
  }
  // Takes back the turn made for the Build button, which would otherwise carry over.
  SetPointerRotation(0);
  const Town::TownItemModel* item = ChooseItem();
  // Happens when all items have reached their top level, or there are none.
  if (!item) return std::nullopt;
  return _townView->TownView()->UpgradeButtonPosition(item->id);
}

// The least built one, but never one that is too dear in place of one that is not.
const Town::TownItemModel* TownTutorialPointer::ChooseItem() const {
  const int hammers = _player->Hammer();
  const Town::TownItemModel* chosen = nullptr;
  for (const Town::TownItemModel& item : _town->Items()) {
    if (item.ReachedMaxLevel()) continue;
    // An affordable item at level 2 gives way to an affordable one at level 1, but not to a level
    // 1 item that costs too much. On equal levels the earlier item stays.
    if (!chosen || (item.level < chosen->level && (item.CanUpgradeItem(hammers) || !chosen->CanUpgradeItem(hammers)))) {
      chosen = &item;
    }
  }
  return chosen;
}

}  // namespace Kelvo::Lumora::Tutorials
