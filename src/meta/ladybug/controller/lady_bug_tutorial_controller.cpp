/*
 * Turns each tutorial popup into an answer its caller can await: true once the button was pressed
 * and the popup has gone, false when Hide or a newer popup ends it. Both popups share one view,
 * created on first use, and one pending `_result`. Showing raises the lit nodes above the dim, and
 * both ways of closing put them back.
 */
#include "meta/ladybug/controller/lady_bug_tutorial_controller.h"

#include "board/presentation/i_game_icons_view.h"
#include "board/presentation/scene/game_icons_view.h"
#include "board/presentation/views/collectable_area_view.h"
#include "engine/scene/templates.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/ladybug/view/lady_bug_tutorial_view.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

constexpr std::string_view ViewKey = "LadyBugTutorialView";
// Above the dim, in this order: the tray and the jar, then the bug.
constexpr int LitLayer = 1013;
constexpr int BugLayer = 1014;
// The tray's popup stands above the tray; the jar's beside the jar.
constexpr Vec2 TrayBubbleOffset{0, 480};
constexpr Vec2 JarBubbleOffset{330, -330};

}  // namespace

Vec2 LadyBugTutorialController::JarPosition() const {
  const auto* jar =
      dynamic_cast<const Game::GameIconBase*>(_icons->GetIcon(std::string(LadyBugConstants::GameIconKey)));
  // If the icon is missing or of another type, the world's origin stands in, and the jar's popup
  // points there.
  return jar ? jar->GetNode().WorldPosition() : Vec2(0, 0);
}

Task<bool> LadyBugTutorialController::ShowCollectableAreaPopup(int index) {
  const Vec2 cell = _tray->GetCellViewPosition(index);
  // Only the height follows the tray; the bubble stays centred while the arrow's target follows
  // the cell. A tray at y -600 puts the bubble at (0, -120).
  const Vec2 bubble{0, _tray->GetNode().WorldPosition().y + TrayBubbleOffset.y};
  return ShowPopup("Tutorial/lady_bug_collectable_area", "Tutorial/continue", bubble, cell, /*arrowDown=*/true,
                   /*lightJar=*/false);
}

Task<bool> LadyBugTutorialController::ShowJarPopup() {
  const Vec2 jar = JarPosition();
  return ShowPopup("Tutorial/lady_bug_jar", "Tutorial/got_it", jar + JarBubbleOffset, jar, /*arrowDown=*/false,
                   /*lightJar=*/true);
}

Task<bool> LadyBugTutorialController::ShowPopup(std::string term, std::string buttonTerm, Vec2 bubble, Vec2 target,
                                                bool arrowDown, bool lightJar) {
  // Must come before the emplace below, which replaces the completion; otherwise the earlier
  // caller would wait forever.
  if (_result) _result->Resolve(false);
  // This call keeps its own handle, so a later popup that replaces `_result` doesn't change what
  // it awaits.
  const Completion<bool> result = _result.emplace();
  if (!_view) {
    _view = Instantiate<LadyBugTutorialView>(*this, ViewKey, *_parent);
    // Subscribed only when the view is created, so a reused view still handles each press once.
    _view->ButtonClicked.Subscribe(this, [this] { OnButtonClicked().RunSilent(); });
  }
  Light(/*tray=*/true, lightJar);
  _view->Show(std::move(term), std::move(buttonTerm), bubble, target, arrowDown).RunSilent();
  co_return co_await result;
}

Task<> LadyBugTutorialController::OnButtonClicked() {
  // The answer waits for the hiding animation, so a caller that shows the next popup right away
  // doesn't meet this one still closing.
  co_await _view->Hide(/*animate=*/true);
  Light(false, false);
  if (_result) _result->Resolve(true);
}

// Closes without animation and can also be called before any popup was shown.
void LadyBugTutorialController::Hide() {
  if (_view) _view->Hide(/*animate=*/false).RunSilent();
  Light(false, false);
  if (_result) _result->Resolve(false);
}

void LadyBugTutorialController::Light(bool tray, bool jar) {
  // An empty layer takes the raised one off again. The bug has no flag of its own and is lit
  // together with the tray.
  _tray->GetNode().SetLayer(tray ? std::optional(LitLayer) : std::nullopt);
  _bugLayer->SetLayer(tray ? std::optional(BugLayer) : std::nullopt);
  _icons->SortingGroup().SetLayer(jar ? std::optional(LitLayer) : std::nullopt);
}

}  // namespace Kelvo::Lumora::LadyBug
