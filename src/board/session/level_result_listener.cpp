/*
 * Passes each moment of a level on to the features that implement `ILevelLifecycle`, one after
 * another, in an order read from a JSON asset. The public methods give their own name and the
 * matching member pointer to `Tell` or `Await`, which fetch the sorted list from `Features` and
 * walk it. The names must match the keys of the table, since they choose the list. Features and
 * orders are looked up once and kept, so a feature bound after the first call is not heard.
 */
#include "board/session/level_result_listener.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/session/i_level_lifecycle.h"
#include "engine/assets/asset_store.h"
#include "engine/runtime/resolve_all_around.h"

namespace Kelvo::Lumora::Game {

// Parses the table anew on each call, which is cheap enough only because the listener keeps the
// result for each moment. A moment with a list under "moments" is heard by that list alone, and an
// empty list there means that no feature hears it. A table without "moments", or without "order"
// when that is needed, makes `at` throw.
LifecycleHearers LevelLifecycleTable::Hearers(std::string_view moment) const {
  const nlohmann::json table = nlohmann::json::parse(_assets->LoadText("LevelLifecycleOrder"));
  const auto own = table.at("moments").find(moment);
  if (own != table.at("moments").end()) return {.names = own->get<std::vector<std::string>>(), .onlyListed = true};
  return {.names = table.at("order").get<std::vector<std::string>>()};
}

// The returned reference points into a map, whose entries stay in place when others are added, so
// it outlives later lookups of other moments.
const std::vector<Ref<ILevelLifecycle>>& LevelResultListener::Features(std::string_view moment) {
  if (!_bound) _bound = ResolveAllAround<ILevelLifecycle>(GetScope());
  const auto known = _byMoment.find(moment);
  if (known != _byMoment.end()) return known->second;

  const LifecycleHearers hearers = _order->Hearers(moment);
  // The index of the feature's name in the list, or the list's size if it is not listed. With the
  // names {A, B}, B gives 1 and an unlisted X gives 2.
  const auto place = [&hearers](const Ref<ILevelLifecycle>& feature) {
    return std::ranges::find(hearers.names, feature->LifecycleName()) - hearers.names.begin();
  };
  std::vector<Ref<ILevelLifecycle>> features = *_bound;
  if (hearers.onlyListed) {
    std::erase_if(features,
                  [&](const Ref<ILevelLifecycle>& feature) { return place(feature) == std::ssize(hearers.names); });
  }
  // The sort must be stable, because the unlisted features all share one place and keep their
  // binding order only that way. With the names {A, B} and the features X, B, Y, A bound in that
  // order, the places are 2, 1, 2, 0 and the result is A, B, X, Y.
  std::ranges::stable_sort(features, {}, place);
  return _byMoment.emplace(std::string(moment), std::move(features)).first->second;
}

void LevelResultListener::Tell(std::string_view moment, Call call) {
  // A copy, which keeps the features while they are called.
  const std::vector<Ref<ILevelLifecycle>> features = Features(moment);
  for (const Ref<ILevelLifecycle>& feature : features) (feature.Get()->*call)();
}

// Each feature's task ends before the next one starts, so a slow feature holds up those behind it.
// The list is a local copy because the wait may be long and the features must live through it.
Task<> LevelResultListener::Await(std::string moment, Flow flow) {
  const std::vector<Ref<ILevelLifecycle>> features = Features(moment);
  for (const Ref<ILevelLifecycle>& feature : features) co_await (feature.Get()->*flow)();
}

void LevelResultListener::OnLevelCompleted() { Tell("OnLevelCompleted", &ILevelLifecycle::OnLevelCompleted); }
void LevelResultListener::OnExitConfirmed() { Tell("OnExitConfirmed", &ILevelLifecycle::OnExitConfirmed); }
void LevelResultListener::OnShowLevel() { Tell("OnShowLevel", &ILevelLifecycle::OnShowLevel); }
void LevelResultListener::OnShowReplayPopup() { Tell("OnShowReplayPopup", &ILevelLifecycle::OnShowReplayPopup); }
void LevelResultListener::OnPrepareLevel() { Tell("OnPrepareLevel", &ILevelLifecycle::OnPrepareLevel); }
void LevelResultListener::OnLevelStarted() { Tell("OnLevelStarted", &ILevelLifecycle::OnLevelStarted); }
void LevelResultListener::OnLevelWon() { Tell("OnLevelWon", &ILevelLifecycle::OnLevelWon); }
void LevelResultListener::OnLevelStopped() { Tell("OnLevelStopped", &ILevelLifecycle::OnLevelStopped); }

// Walks the list itself, because `Call` has no room for the level number.
void LevelResultListener::OnLevelAdvanced(int nextLevel) {
  const std::vector<Ref<ILevelLifecycle>> features = Features("OnLevelAdvanced");
  for (const Ref<ILevelLifecycle>& feature : features) feature->OnLevelAdvanced(nextLevel);
}

Task<> LevelResultListener::TryShowLevelTutorial() {
  return Await("TryShowLevelTutorial", &ILevelLifecycle::TryShowLevelTutorial);
}
Task<> LevelResultListener::OnWinningTap() { return Await("OnWinningTap", &ILevelLifecycle::OnWinningTap); }
Task<> LevelResultListener::CelebrateWinInTown() {
  return Await("CelebrateWinInTown", &ILevelLifecycle::CelebrateWinInTown);
}
Task<> LevelResultListener::OnBackInTown() { return Await("OnBackInTown", &ILevelLifecycle::OnBackInTown); }

}  // namespace Kelvo::Lumora::Game
