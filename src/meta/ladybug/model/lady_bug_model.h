#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::LadyBug {

// The weight of one tray slot as a ladybug's landing place; slot 0 is the first that the tray fills.
struct LadyBugChance {
  int index = 0;
  float chance = 0;
};

// The feature's fixed values.
namespace LadyBugConstants {
// A new bug comes only while at most this many tray slots are taken.
inline constexpr int MaxOccupiedCellCount = 3;
// The jar shows at most this many bugs resting in it.
inline constexpr int MaxJarBugCount = 3;
// The slot that a bug always takes while the ladybug tutorial runs.
inline constexpr int TutorialSlotIndex = 4;
inline constexpr std::string_view AssetLabel = "LadyBug";
inline constexpr std::string_view GameIconKey = "LadyBugInGameIcon";
inline constexpr std::string_view ProgressViewKey = "LadyBugProgressView";
inline constexpr std::string_view LadyBugViewKey = "LadyBugView";
}  // namespace LadyBugConstants

// The in-level rules of the ladybug events, from whichever event record was applied last, and the bugs caught in the
// last won level that the progress bar has not taken yet.
class LadyBugModel final : public Object {
 public:
  void SetupGameConfig(const Wire::ProgressBarEventConfigT* config);
  // The ladybug league's record: its league configuration carries the same rules.
  void SetupGameConfig(const Wire::EventT& league);

  int CapturedBugs() const { return _capturedBugs; }
  void SetCapturedBugs(int bugs) { _capturedBugs = bugs; }
  void ResetCapturedBugs() { _capturedBugs = 0; }

  int BugLimitPerLevel() const { return _bugLimitPerLevel; }
  int RequiredBlastCount() const { return _requiredBlastCount; }
  float RequiredWaitDuration() const { return _requiredWaitDuration; }
  // While the tray has seven playable slots.
  const std::vector<LadyBugChance>& SevenSlotChances() const { return _sevenSlotChances; }
  // Every other case: eight slots after the extra-slot booster.
  const std::vector<LadyBugChance>& EightSlotChances() const { return _eightSlotChances; }

  std::string ToString() const;

 private:
  struct SlotChance {
    int slotIndex = 0;
    float seven = 0;
    float eight = 0;
  };
  void Apply(int bugLimit, int blastCount, float waitDuration, const std::vector<SlotChance>& chances);

  int _capturedBugs = 0;
  int _bugLimitPerLevel = 0;
  int _requiredBlastCount = 0;
  float _requiredWaitDuration = 0;
  std::vector<LadyBugChance> _sevenSlotChances;
  std::vector<LadyBugChance> _eightSlotChances;
};

}  // namespace Kelvo::Lumora::LadyBug
