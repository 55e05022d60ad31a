#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/session/i_level_result_listener.h"
#include "engine/core.h"

namespace Kelvo::Engine {
class AssetStore;
}

namespace Kelvo::Lumora::Game {

class ILevelLifecycle;

// Who hears a moment of a level, and in which order, by the names that the features give
// (`ILevelLifecycle::LifecycleName`).
struct LifecycleHearers {
  std::vector<std::string> names;
  // Only the features that `names` lists hear the moment; otherwise those it does not list follow the listed ones.
  bool onlyListed = false;
};

class ILevelLifecycleOrder {
 public:
  virtual ~ILevelLifecycleOrder() = default;
  // Who hears the moment `moment` ("OnShowLevel", ...).
  virtual LifecycleHearers Hearers(std::string_view moment) const = 0;
};

// The table "LevelLifecycleOrder": one list for every moment, which any feature it does not name follows, and lists of
// their own for the moments that only some features hear, which are heard by those alone.
class LevelLifecycleTable final : public Object, public ILevelLifecycleOrder {
 public:
  LifecycleHearers Hearers(std::string_view moment) const override;

 private:
  Inject<AssetStore> _assets{this};
};

// Finds the features when it is first called: those bound in its own scope and in every scope around it. Where the
// order lets features that it does not list hear a moment, they follow, in the order of their binding from the
// innermost scope out.
class LevelResultListener final : public Object, public ILevelResultListener {
 public:
  void OnLevelCompleted() override;
  void OnExitConfirmed() override;
  void OnShowLevel() override;
  void OnShowReplayPopup() override;

  void OnPrepareLevel() override;
  Task<> TryShowLevelTutorial() override;
  void OnLevelStarted() override;
  Task<> OnWinningTap() override;
  void OnLevelWon() override;
  void OnLevelAdvanced(int nextLevel) override;
  Task<> CelebrateWinInTown() override;
  void OnLevelStopped() override;
  Task<> OnBackInTown() override;

 private:
  using Call = void (ILevelLifecycle::*)();
  using Flow = Task<> (ILevelLifecycle::*)();

  // The features that hear `moment`, in their order.
  const std::vector<Ref<ILevelLifecycle>>& Features(std::string_view moment);
  void Tell(std::string_view moment, Call call);
  Task<> Await(std::string moment, Flow flow);

  Inject<ILevelLifecycleOrder> _order{this};
  // Found at the first call and kept; then sorted once for each moment.
  std::optional<std::vector<Ref<ILevelLifecycle>>> _bound;
  std::map<std::string, std::vector<Ref<ILevelLifecycle>>, std::less<>> _byMoment;
};

}  // namespace Kelvo::Lumora::Game
