#pragma once

#include "analytics/tutorial_analytics.h"
#include "board/presentation/i_game_icons_view.h"
#include "board/presentation/scene/i_game_canvas_view.h"
#include "board/presentation/views/collectable_area_view.h"
#include "board/session/i_boosters_view.h"
#include "tutorials/game/booster_tutorial_intro_view.h"
#include "tutorials/views/fading_tutorial_view.h"
#include "tutorials/views/highlight.h"
#include "tutorials/views/tile_tutorial_popup.h"
#include "tutorials/views/tutorial_tooltip.h"

namespace Kelvo::Lumora::Tutorials {

// The two screens of a booster's tutorial: the card that presents it, and the arrow at its button.
class BoosterTutorialView final : public FadingTutorialView {
 public:
  // Ends when the card's button shows.
  Task<> ShowIntroView(BoosterTutorialData data);
  Task<> HideIntroView(bool animate);
  Event<>& OnIntroButtonClicked() const { return _intro->OnButtonClicked(); }

  // Ends when it has faded in.
  Task<> ShowBoosterTutorial(const BoosterTutorialData& data);
  // Also takes the free badge away.
  void HideBoosterTutorial(BoosterType type, bool animate);

  void ShowFreeBoosterBadge(BoosterType type, bool isDisabled);

 private:
  void OnHidden() override;
  void HighlightTray(int tileCount);
  void PointAt(Vec2 button, const BoosterTutorialData& data);
  Node* FindButton(BoosterType type) const;

  Inject<Game::IGameIconsView> _icons{this};
  Inject<Game::IGameCanvasView> _gameCanvas{this};
  Inject<Game::IBoostersView> _boosters{this};
  Inject<Game::CollectableAreaView> _tray{this};
  Child<Node> _overlay{this, "Overlay"};
  Child<BoosterTutorialIntroView> _intro{this, "BoosterIntro"};
  Child<TutorialArrowPointer> _arrow{this, "Arrow"};
  Child<TileTutorialPopup> _popup{this, "Speech"};
  Child<BoosterFreeBadgeView> _freeBadge{this, "FreeBadge"};
  Highlight _highlight;
};

// Shows a booster's card until the player claims the booster.
class BoosterTutorialController final : public Object {
 public:
  Task<> ShowIntroView(Ref<BoosterTutorialView> view, BoosterTutorialData data);
  void CancelIntroView() { End(false); }

 private:
  void End(bool wasClaimed);

  Inject<Analytics::TutorialAnalytics> _analytics{this};
  // Empty unless the card waits for its button.
  Ref<BoosterTutorialView> _view;
  Completion<> _ended;
};

}  // namespace Kelvo::Lumora::Tutorials
