/*
 * Shows a plate with the town's number and name, which pops in, fades out or leaves by the top.
 * Show, Hide and MoveToTop share one tween, so each ends the one before.
 */
#include "meta/town/view/town_title_view.h"

#include <algorithm>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Town {
namespace {

const ViewRegistration<TownTitleView> Registration;

}  // namespace

void TownTitleView::SetTown(int assetId) {
  _assetId = assetId;
  UpdateLevelTitle();
}

void TownTitleView::UpdateLevelTitle() {
  constexpr float Offset = 275;
  constexpr float MinWidth = 550;
  constexpr float MaxWidth = 860;
  // Until SetTown gives an id, text and plate stay as they are.
  if (_assetId == 0) return;
  const std::string name = _terms->Find(fmt::format("TownNames/town_{0}", _assetId)).value_or("");
  // A missing name and an empty one both fall back: town 7 reads "7. Town".
  _title->SetText(fmt::format("{0}. {1}", _assetId, name.empty() ? "Town" : name));
  // Measured after the text is set: 400 gives 675, 100 is raised to 550, and 700 is cut to 860.
  _background->SetWidth(std::clamp(_title->PreferredSize().x + Offset, MinWidth, MaxWidth));
}

void TownTitleView::SetShown(bool shown) {
  SetActive(shown);
  if (shown) Show();
}

void TownTitleView::Show() {
  constexpr float Duration = 0.3f;
  // The language may have changed since.
  UpdateLevelTitle();
  _animation.Kill();
  // Undoes what Hide or MoveToTop left behind.
  GetNode().SetAlpha(1);
  GetNode().SetAnchoredPosition({0, 0});
  _animation = Tweens::Scale(_background, 1.f, Duration).From(0.f).SetEase(Ease::OutBack);
}

void TownTitleView::Hide(bool animate) {
  constexpr float Duration = 0.15f;
  _animation.Kill();
  if (animate) {
    _animation = Tweens::Fade(GetNode(), 0, Duration);
  } else {
    GetNode().SetAlpha(0);
  }
}

void TownTitleView::MoveToTop() {
  constexpr float Duration = 0.5f;
  constexpr float TopAnchorPos = 300;
  _animation.Kill(/*complete=*/true);
  _animation = Tweens::AnchoredMoveY(*this, TopAnchorPos, Duration).SetEase(Ease::InBack).OnComplete([this] {
    GetNode().SetAlpha(0);
  });
}

}  // namespace Kelvo::Lumora::Town
