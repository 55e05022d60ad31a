/*
 * Frames the change from a finished town to the next. Show moves the title up, slides the header
 * and icons away and plays the celebration view in and out. Hide resets the build view and slides
 * the town's controls back. Show has to come first, as Hide brings back what Show put away.
 */
#include "meta/town/controller/town_complete_controller.h"

#include "engine/scene/templates.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "meta/main_scene/close_level_task.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "meta/town/i_town_canvas_view.h"
#include "meta/town/i_town_controller.h"
#include "meta/town/view/town_complete_view.h"
#include "meta/town/view/town_item_canvas_view.h"
#include "meta/town/view/town_title_view.h"

namespace Kelvo::Lumora::Town {

using MainScene::ChromeSlideDuration;

TownCompleteController::TownCompleteController(Ref<Node> viewParent) : _viewParent(std::move(viewParent)) {}

Task<> TownCompleteController::Show() {
  const auto view = Instantiate<TownCompleteView>(*this, "TownComplete", *_viewParent);
  co_await DelayFrames(2);
  _title->MoveToTop();
  _canvas->HideBackButton();
  _header->Hide(ChromeSlideDuration, 0).RunSilent();
  _iconsPanel->HideAllIcons(ChromeSlideDuration);
  co_await view->Show();
  co_await view->Hide();
}

Task<> TownCompleteController::Hide() {
  _canvas->ShowBottomContainer().RunSilent();
  _title->Hide(/*animate=*/false);
  _itemCanvas->SetButtonsVisibility(false, /*animated=*/false);
  _townController->SetBuildViewActive(false);
  _iconsPanel->ShowAllIcons(ChromeSlideDuration);
  // The header is given its full set of parts before it slides in, and this slide is the only one
  // that Hide waits for.
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().ShowAll(/*withMenu=*/true).Build());
  co_await _header->Show(ChromeSlideDuration, 0);
}

}  // namespace Kelvo::Lumora::Town
