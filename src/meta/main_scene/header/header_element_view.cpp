/*
 * Holds what the header's elements have in common, and the text that counts an amount up or down.
 * An element slides by its inner button, which `ResetPosition` puts back, and serves as the target
 * of flying particles. A new amount goes from `GameHeaderConsumableView` to `CountingText`, which
 * writes it at once or step by step.
 */
#include "meta/main_scene/header/header_element_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/util/string_extensions.h"
#include "foundation/util/view_extensions.h"
#include "meta/main_scene/header/game_header_view.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr int AbovePopupsLayer = 1350;
constexpr float CountDuration = 0.5f;
constexpr int64_t LargestFullAmount = 999'999;

const ViewRegistration<HeaderElementView, CountingText, GameHeaderConsumableView> Registration;

}  // namespace

void HeaderElementView::ResetPosition() {
  Parent().SetActive(true);
  Parent().SetAnchoredPosition({0, 0});
}

void HeaderElementView::SetOverride(bool useOverride) {
  Parent().SetLayer(useOverride ? std::optional(AbovePopupsLayer) : std::nullopt);
}

Vec2 HeaderElementView::GetParticlePosition() const {
  // The header's own offset is taken out: with the header 300 up and the target at y 1200, the
  // answer is 900.
  const Vec2 headerSlide = GetNode().FindAbove<GameHeaderView>()->GetNode().AnchoredPosition();
  return (_target ? *_target : GetNode()).WorldPosition() - headerSlide;
}

// The life counter has two faces, of which the active one answers.
void HeaderElementView::OnParticleHit() {
  for (const auto& hit : GetNode().FindAll<Ui::HitAnimation>()) hit->TryPlayAnim();
}

void HeaderElementView::CompleteParticleHit() {
  for (const auto& hit : GetNode().FindAll<Ui::HitAnimation>()) hit->CancelPendingAnim();
}

Task<> CountingText::OnValueChanged(int64_t value, bool animate) {
  // Holds the goal of the last change, not the number on screen. If a count from 10 to 20 is cut
  // short at 15 by a new value of 30, the next runs from 20 to 30.
  const int64_t from = std::exchange(_lastValue, value);
  // Needed without animation too, or the old count would go on and write over the new value.
  _count.Kill();
  if (!animate) {
    Show(value);
    return {};
  }
  _count = Tweens::Count(*this, from, value, CountDuration, [this](int64_t step) { Show(step); });
  return _count;
}

void CountingText::Show(int64_t value) {
  _text->SetText(SFormat(value, _abbreviates ? LargestFullAmount : std::numeric_limits<int64_t>::max()));
}

void GameHeaderConsumableView::SetPlusIcon(bool isEnabled) { SetActiveSafe(_plusIcon.Get(), isEnabled); }

}  // namespace Kelvo::Lumora::MainScene
