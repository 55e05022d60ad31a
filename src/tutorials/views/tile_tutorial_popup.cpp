/*
 * Sizes the speech popup to its message and keeps it within the screen's sides. Show comes before
 * Place, which works from the width that Show has set.
 */
#include "tutorials/views/tile_tutorial_popup.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

constexpr float ButtonRowHeight = 150;
constexpr float ScreenMargin = 20;

const ViewRegistration<TileTutorialPopup> Registration;

}  // namespace

void TileTutorialPopup::Show(std::string messageTerm, bool showButton, float width) {
  _message->SetTerm(std::move(messageTerm));
  _button->SetActive(showButton);
  // The message has the same margin above and below.
  const Node& text = _message->GetNode();
  // The anchored y is negative below the top edge: a text 100 high at -20 gives 100 + 40 = 140,
  // and 290 with the button.
  const float textRowHeight = text.Size().y - 2 * text.AnchoredPosition().y;
  GetNode().SetSize({width, textRowHeight + (showButton ? ButtonRowHeight : 0)});
  SetActive(true);
}

void TileTutorialPopup::Place(Vec2 position, bool isAnchoredToTop) {
  GetNode().SetPivot({0.5f, isAnchoredToTop ? 1 : 0});
  // How far the middle may move to either side, with x counted from the screen's centre. On a
  // screen 1000 wide, a popup 600 wide gets 200 - 20 = 180.
  const float room = (ScreenWidth - GetNode().Size().x) / 2 - ScreenMargin;
  GetNode().SetWorldPosition({std::max(-room, std::min(position.x, room)), position.y});
}

}  // namespace Kelvo::Lumora::Tutorials
