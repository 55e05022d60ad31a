/*
 * Holds what decides whether a booster may act and what it costs: a switch for all booster input,
 * a set of blocked types and a set of types granted free use. The tutorial and the board change
 * these through the interface, while GameSceneController drives the concrete class around each
 * level: PrepareForNewLevel first, then TryShowTutorial, and StopTutorial when the level is torn
 * down.
 */
#pragma once

#include <set>

#include "board/session/i_boosters_controller.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Tutorials {
class BoosterTutorialConfig;
class TutorialModel;
}  // namespace Kelvo::Lumora::Tutorials

namespace Kelvo::Lumora::Game {

class BoostersAnimationController;
class IBoardAnalytics;
class IBoardHost;
class IBoardTutorials;
class IBoostersView;
class IReplayLevelListener;
class IReturnTownListener;
class ITimerBlockerController;
struct BoardCore;
struct BoosterRules;

class BoostersController final : public Object, public IBoostersController, public IInitializable {
 public:
  void Initialize() override;
  // Drops only the free grants. The input switch and the blocked types carry over into the next
  // level, so whoever set them has to lift them. A grant made before this call is lost, which is
  // why the level flow calls it ahead of TryShowTutorial.
  void PrepareForNewLevel() { _freeSpend.clear(); }
  // Runs the tutorial of the booster that unlocks at this level, if it is due.
  Task<> TryShowTutorial();
  void StopTutorial();

  void OnBoosterClicked(BoosterType type, bool notifyNoUse) override;
  void UndoFailingMove() override;
  void SetBoosterDisableState(BoosterType type, bool disabled) override;
  void UpdateBoosterStates() override;
  void BlockBoosterInput() override { _isBoosterInputBlocked = true; }
  void UnblockBoosterInput() override { _isBoosterInputBlocked = false; }
  void BlockAllBoosters() override;
  // Also lifts the blocks that were set one by one through BlockBooster.
  void UnblockAllBoosters() override { _blockedBoosters.clear(); }
  // Blocks are not counted: blocking a type twice is undone by a single UnblockBooster.
  void BlockBooster(BoosterType type) override { _blockedBoosters.insert(type); }
  void UnblockBooster(BoosterType type) override { _blockedBoosters.erase(type); }
  void AddBoosterToFreeSpend(BoosterType type) override { _freeSpend.insert(type); }
  void RemoveBoosterFromFreeSpend(BoosterType type) override { _freeSpend.erase(type); }
  Tutorials::BoosterTutorialData* GetTutorialData() const override;

 private:
  enum class Payment { FromStock, Free };

  bool CheckBoosterViewState(BoosterType type) const;
  int UnlockLevel(BoosterType type) const;
  bool IsBoosterUnlocked(BoosterType type) const;
  Task<> OfferPurchase(BoosterType type);
  Task<> UseBooster(BoosterType type, bool notifyNoUse, Payment payment);
  void TakeFromStock(BoosterType type);
  void UpdateBoosterDisableStates();
  void OnExtraSlotUsed();
  void ResetExtraSlot();
  // Up to `count` tiles that can be taken one after another, from the top down.
  std::vector<int> SelectTilesForRack(int count) const;

  Inject<BoardCore> _board{this};
  Inject<BoosterRules> _boosters{this};
  Inject<ITimerBlockerController> _clock{this};
  Inject<IBoostersView> _view{this};
  Inject<BoostersAnimationController> _counts{this};
  Inject<IBoardHost> _host{this};
  Inject<IBoardAnalytics> _analytics{this};
  Inject<IBoardTutorials> _tutorials{this};
  Inject<IReturnTownListener> _returnTownListener{this};
  Inject<IReplayLevelListener> _replayLevelListener{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Tutorials::BoosterTutorialConfig> _tutorialConfig{this};
  Inject<Tutorials::TutorialModel> _tutorialModel{this};

  // Starts closed and stays so until the first UnblockBoosterInput.
  bool _isBoosterInputBlocked = true;
  std::set<BoosterType> _blockedBoosters;
  std::set<BoosterType> _freeSpend;
};

}  // namespace Kelvo::Lumora::Game
