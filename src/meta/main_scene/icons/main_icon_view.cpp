/*
 * Keeps the registered event icons, places them in two columns and slides those columns in and
 * out. Activating or disabling an icon only marks it; `UpdateIconPositions` then gives the shown
 * ones their slots and sends the others away. A slide passes from `Slide`, which may wait for
 * pictures, to `StartSlide` and ends in `OnSlideCompleted`. Only there does `_isVisible` change,
 * and the layout's delays depend on it.
 */
#include "meta/main_scene/icons/main_icon_view.h"

#include "engine/assets/texture.h"
#include "engine/motion/tweens.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/graphic.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/view_extensions.h"

namespace Kelvo::Lumora::MainScene {

namespace {

// Fewer icons are scaled as if there were five, which also keeps the divisor in `GetScaleRatio`
// above zero.
constexpr int MinIconCount = 5;
constexpr float IconHeight = 273;
constexpr float TranslationAmount = 300;
constexpr float DelayBetweenIcons = 0.05f;
// The columns end above the footer's buttons, and above the town's progress bar while an event shows one there.
constexpr float BottomInset = 470;
constexpr float ShrunkBottomInset = 620;

const ViewRegistration<MainIconView> Registration;

}  // namespace

float IconCountCalculator::GetScaleRatio(float columnHeight, int iconCount) {
  // For a column of 1092, three icons count as five: 1092 / (5 * 273) = 0.8. Eight icons give 1092
  // / (8 * 273) = 0.5. A column of 1500 with five icons would give more than 1 and is held at 1.
  return std::min(1.f, std::abs(columnHeight) / (std::max(iconCount, MinIconCount) * IconHeight));
}

void MainIconView::ActivateIcon(IconViewBase& icon) {
  KelvoLogger::Info("[MainIconController] Request Activate icon - {0}", icon.ToString());
  // Marked before the check, so a registered icon that was disabled is shown again without a
  // second entry in `_icons`.
  icon.MarkVisibility(true);
  if (IsRegistered(icon)) return;
  _icons.emplace_back(&icon);
  // `SetInteraction` reached only the icons registered by then, so a newcomer takes over the
  // current state here.
  icon.SetInteraction(_isInteractable);
}

void MainIconView::DisableIcon(IconViewBase& icon) {
  if (!IsRegistered(icon)) return;
  KelvoLogger::Info("[MainIconController] Request DeActivate icon: {0}", icon.ToString());
  icon.MarkVisibility(false);
}

void MainIconView::SetInteraction(bool isInteractable) {
  for (const auto& icon : _icons) icon->SetInteraction(isInteractable);
  _isInteractable = isInteractable;
}

bool MainIconView::IsRegistered(const IconViewBase& icon) const {
  return std::ranges::any_of(_icons, [&](const auto& other) { return other.Get() == &icon; });
}

MainIconView::Icons MainIconView::IconsOn(IconSide side) const {
  // A copy, so that the filter leaves `_icons` and its order alone.
  Icons icons = _icons;
  std::erase_if(icons, [side](const auto& icon) { return icon->GetSide() != side; });
  return icons;
}

void MainIconView::UpdateIconPositions(std::string_view panelName) {
  const Icons left = IconsOn(IconSide::Left);
  const Icons right = IconsOn(IconSide::Right);
  const auto isShown = [&](const auto& icon) { return icon->IsVisibleInScene(panelName); };
  // The fuller side sets the scale for both columns, so icons match in size. With eight on the
  // left, three on the right and a height of 1638, both get 1638 / (8 * 273) = 0.75.
  const auto maxIconCount = std::max(std::ranges::count_if(left, isShown), std::ranges::count_if(right, isShown));
  const float scale = IconCountCalculator::GetScaleRatio(GetNode().Size().y, static_cast<int>(maxIconCount));
  LayOutColumn(right, *_rightParent, panelName, scale);
  LayOutColumn(left, *_leftParent, panelName, scale);
}

void MainIconView::LayOutColumn(Icons icons, Node& column, std::string_view panelName, float scale) {
  // The highest priority takes slot 0; icons of equal priority keep the order of their
  // registration.
  std::ranges::stable_sort(icons, std::greater(), [](const auto& icon) { return icon->GetPriority(); });
  // Counted beforehand to give the delays in reverse: three leaving icons wait 0.1, 0.05 and 0
  // from the top down.
  auto leaving = std::ranges::count_if(icons, [&](const auto& icon) { return !icon->IsVisibleInScene(panelName); });
  int slot = 0;
  for (const Ref<IconViewBase>& icon : icons) {
    if (icon->IsVisibleInScene(panelName)) {
      // Only shown icons use up a slot, so a leaving one leaves no gap. Slot 2 with a height of
      // 273 and a scale of 0.8 lies at 436.8.
      const float yPos = slot * icon->GetNode().Size().y * scale;
      icon->TranslateShow(column, _isVisible, yPos, _isVisible ? slot * DelayBetweenIcons : 0, scale);
      ++slot;
    } else {
      // The lowest leaves first.
      --leaving;
      icon->TranslateHide(leaving * DelayBetweenIcons, [this, gone = icon.Get()] { Remove(gone).RunSilent(); });
    }
  }
}

Task<> MainIconView::Remove(Ref<IconViewBase> icon) {
  // The icon is destroyed a frame later, not within the callback of its own hiding.
  co_await NextFrame();
  std::erase(_icons, icon);
  icon->GetNode().Destroy();
}

Task<> MainIconView::Slide(bool show, float duration, Ease ease) {
  // The caller gets an empty task here, not the one of the running slide.
  if (_slide.IsActive() && _isSlidingIn == show) return {};
  ++_slides;
  // Columns that were away, as under a scene, come in once their icons' pictures, which the driver may have given back
  // meanwhile, can be drawn without holding a frame up: decoded in the frame that brought them back, the town's icons
  // took it 25-105 ms. The columns stay out of sight meanwhile; a slide asked for since then goes instead.
  if (show && !_isVisible) {
    std::vector<std::shared_ptr<Texture>> drawn;
    for (const Node* column : {_leftParent.Get(), _rightParent.Get()}) {
      DrawOrder::ForEachGraphic(*column, nullptr, [&drawn](const Graphic& graphic) { graphic.AddTextures(drawn); });
    }
    // If the pictures are ready already, the slide starts within this call.
    if (Task<> ready = _pictures->Ready(std::move(drawn)); !ready.IsDone()) {
      return SlideOnceReady(std::move(ready), _slides, duration, ease);
    }
  }
  return StartSlide(show, duration, ease);
}

Task<> MainIconView::SlideOnceReady(Task<> ready, int slide, float duration, Ease ease) {
  co_await ready;
  // If a show got number 4 and a hide came while it waited, `_slides` is 5 and the show is
  // dropped.
  if (slide == _slides) co_await StartSlide(true, duration, ease);
}

Task<> MainIconView::StartSlide(bool show, float duration, Ease ease) {
  KelvoLogger::Info("[MainIconController] TriggerPreIconVisibilityChange: {0}", BoolText(show));
  // Goes through a copy, since an icon's handler may activate another icon and so change `_icons`
  // during the loop.
  for (const auto& icon : Icons(_icons)) icon->OnIconVisibilityWillChange(show);
  // The running slide must end before the columns are switched on below, because the end of a hide
  // switches them off.
  _slide.Complete();
  if (show) WarmUpAnimations();

  // Hiding moves the left column to -300 and the right one to 300; showing brings both back to 0.
  const float outwards = show ? 0 : TranslationAmount;
  _isSlidingIn = show;
  _slide = Tweens::Sequence(*this)
               .Append(Tweens::AnchoredMoveX(_leftParent, -outwards, duration).SetEase(ease))
               .Join(Tweens::AnchoredMoveX(_rightParent, outwards, duration).SetEase(ease))
               .OnComplete([this, show] { OnSlideCompleted(show); });
  return _slide;
}

void MainIconView::OnSlideCompleted(bool show) {
  _leftParent->SetActive(show);
  _rightParent->SetActive(show);
  _isVisible = show;
  KelvoLogger::Info("[MainIconController] TriggerIconsVisibility: {0}", BoolText(show));
  for (const auto& icon : Icons(_icons)) icon->OnIconVisibilityDidChange(show);
}

void MainIconView::WarmUpAnimations() {
  // Leaves `_isVisible` as it is, so a later show still checks the pictures first.
  _leftParent->SetActive(true);
  _rightParent->SetActive(true);
}

// Changes only the view's size; the icons keep their places and scale until the next
// `UpdateIconPositions`.
void MainIconView::Shrink() { SetBottom(GetNode(), ShrunkBottomInset); }

void MainIconView::Expand() { SetBottom(GetNode(), BottomInset); }

}  // namespace Kelvo::Lumora::MainScene
