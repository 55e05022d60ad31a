/*
 * Brings the town back in two steps: the bottom container, header and icons are asked for first,
 * and the town's items follow three frames later. The result is true once the items and the bottom
 * container are both done; the header's slide is not waited for.
 */
#include "meta/main_scene/close_level_task.h"

#include "kit/header/i_game_header_view.h"
#include "kit/icons/i_main_icon_controller.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "meta/town/i_town_canvas_view.h"
#include "meta/town/model/town_view_container.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr int FramesBeforeItems = 3;

}  // namespace

Task<bool> CloseLevelTask::Execute() {
  // Kept so that the wait at the end covers it too.
  const Task<> bottomContainer = _townCanvasView->ShowBottomContainer();
  _header->ShowHeader(ChromeSlideDuration, 0).RunSilent();
  _iconsPanelController->ShowAllIcons(ChromeSlideDuration);
  co_await DelayFrames(FramesBeforeItems);
  co_await WhenAll({_townViewContainer->TownView()->ShowItems(), bottomContainer});
  co_return true;
}

Task<> CloseLevelTask::WarmUpAnimations() {
  _townCanvasView->WarmUpAnimations();
  _iconController->WarmUpAnimations();
  _header->WarmUpAnimations();
  return NextFrame();
}

}  // namespace Kelvo::Lumora::MainScene
