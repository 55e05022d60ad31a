// When the rival is out of the running, a player who stops tapping is reminded that the duel can still be won.
#pragma once

#include <optional>

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::Duel {

class DuelCoreController;

// The reminder over the player's board: it comes in, stays a while and goes by itself.
class DuelKeepPlayingView final : public Component {
 public:
  static constexpr float ShowAnimDuration = 0.25f;
  static constexpr float HideAnimDuration = 0.1f;
  static constexpr float ShowDuration = 4.0f;

  void Show();
  void Hide();
  void PrepareForReuse();

 private:
  void OnDestroy() override { _sequence.Kill(); }

  Child<Node> _overlay{this, "Overlay"};
  Child<Node> _prompt{this, "Prompt"};
  Tween _sequence;
};

// Shows the reminder when the player has not tapped for a few seconds after the rival's board failed or the rival
// left, and only a few times on a device.
class DuelKeepPlayingController final : public Object, public IDisposable {
 public:
  static constexpr std::string_view PrefsKey = "DuelKeepPlayingCount";
  static constexpr int MaxShowCount = 3;
  static constexpr float WaitDuration = 3.0f;

  Task<> TryShow(Weak<DuelCoreController> board);
  // A reminder already shown stays until it goes by itself.
  void Cancel();
  bool CanShow() const { return ShowCount() <= MaxShowCount; }
  void Dispose() override { Unsubscribe(); }

 private:
  int ShowCount() const { return _persistence->GetInt(PrefsKey); }
  void Unsubscribe();

  Inject<DuelKeepPlayingView> _view{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Weak<DuelCoreController> _board;
  std::optional<CancellationSource> _cts;
};

}  // namespace Kelvo::Lumora::Duel
