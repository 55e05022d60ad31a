/*
 * Lays out, slides, tints and enables the seven elements of the header, and reports taps on them.
 * `Bind` ties four counters and the life countdown to the model, after which a change there is
 * drawn without another call. `SetGameHeaderSettings` is the one place that decides which elements
 * are on, and `SwitchHeaderToHammer` goes through it between its two slides. The header and its
 * elements share `Slide`, the first moving as a whole and the others by their inner button.
 */
#include "meta/main_scene/header/game_header_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/main_scene/header/game_header_view_model.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float HiddenY = 300;
constexpr float SwapDuration = 0.35f;
// The counters' left edges on the level-complete screen, from its middle.
constexpr float LevelCompleteStarX = 218;
constexpr float LevelCompleteCoinX = -515;

const ViewRegistration<GameHeaderView> Registration;

// Closes the circle that `HeaderCounter::Show` relies on: `Show` sets `animate`, the change raises
// `Updated`, this handler stores the view's task in `animTask`, and `Show` returns that task. The
// handler therefore has to run within the raise, or the caller would get the task of the change
// before.
template <class View>
void BindCounter(HeaderCounter& counter, View& view) {
  counter.Updated.Subscribe(
      &view, [&counter, &view](int64_t value) { counter.animTask = view.OnValueChanged(value, counter.animate); });
}

}  // namespace

void GameHeaderView::OnAwake() {
  using enum HeaderViewType;
  for (const HeaderViewType type : {Hammer, Life, Coin, Star, HeaderViewType::Settings, Exit, Menu}) {
    Element(type).Clicked().Subscribe(this, [this, type] {
      if (_isInteractable) Clicked.Raise(type);
    });
  }
  // Brings the nodes in line with the default settings, so that the template's own state does not
  // matter.
  SetGameHeaderSettings(_settings);
}

void GameHeaderView::SetInteraction(bool isInteractable) {
  _isInteractable = isInteractable;
  // While the board holds input back, as when a level comes in, the buttons must not seem to take a tap.
  using enum HeaderViewType;
  // Only these three change their look. Taps on the counters are stopped by the check of
  // `_isInteractable` in `OnAwake` alone.
  for (const HeaderViewType type : {HeaderViewType::Settings, Exit, Menu})
    Element(type).SetInteractable(isInteractable);
}

void GameHeaderView::Bind(GameHeaderViewModel& model) {
  BindCounter(model.coin, *_coin);
  BindCounter(model.life, *_life);
  BindCounter(model.hammer, *_hammer);
  BindCounter(model.star, *_star);
  model.lifeCountdown.Updated.Subscribe(_life.Get(), &LifeView::OnCountDownUpdated);
}

HeaderElementView& GameHeaderView::Element(HeaderViewType type) const {
  // Has to keep the order of `HeaderViewType`, whose value is the index: `Hammer` is 0 and `Menu`
  // is 6. A type added to the enum needs a place here, or `at` throws.
  const std::array<HeaderElementView*, 7> inTypeOrder{_hammer.Get(),         _life.Get(), _coin.Get(),    _star.Get(),
                                                      _settingsButton.Get(), _exit.Get(), _mainMenu.Get()};
  return *inTypeOrder.at(static_cast<size_t>(type));
}

void GameHeaderView::SetPlusIcons(bool isEnabled) {
  _life->SetPlusIcon(isEnabled);
  _coin->SetPlusIcon(isEnabled);
}

void GameHeaderView::SetGameHeaderSettings(GameHeaderSettings settings) {
  _settings = settings;
  const auto apply = [](HeaderElementView& element, bool isEnabled, bool drawOnTop = false) {
    element.SetActive(isEnabled);
    // An earlier slide may have left the inner button off and out of sight, in which case turning
    // on the element alone would show nothing.
    if (isEnabled) element.ResetPosition();
    // Set on every call, so an element drawn on top goes back to its normal layer as soon as
    // settings come without that flag.
    element.SetOverride(drawOnTop);
  };
  apply(*_hammer, settings.enableHammer, settings.hammerDrawOnTop);
  apply(*_life, settings.enableLife, settings.lifeDrawOnTop);
  apply(*_coin, settings.enableCoin, settings.coinDrawOnTop);
  apply(*_star, settings.enableStar, settings.starDrawOnTop);
  apply(*_settingsButton, settings.enableSettings);
  apply(*_exit, settings.enableExit);
  apply(*_mainMenu, settings.enableMainMenu);
  // A flight may ask for its target in this very frame.
  _counters->Apply();
  _buttons->Apply();
}

Task<> GameHeaderView::PicturesReady(GameHeaderSettings settings) {
  using enum HeaderViewType;
  // Read from the argument and not from `_settings`, so that a layout can be made ready before it
  // is applied.
  const std::array<std::pair<HeaderViewType, bool>, 7> shown{{{Hammer, settings.enableHammer},
                                                              {Life, settings.enableLife},
                                                              {Coin, settings.enableCoin},
                                                              {Star, settings.enableStar},
                                                              {HeaderViewType::Settings, settings.enableSettings},
                                                              {Exit, settings.enableExit},
                                                              {Menu, settings.enableMainMenu}}};
  // Each element is turned on and off as a whole, so its own node is asked for, active or not.
  std::vector<Task<>> ready;
  for (const auto& [type, isShown] : shown) {
    if (isShown) ready.push_back(_pictures->Ready(Ref(&Element(type).GetNode())));
  }
  return WhenAll(std::move(ready));
}

Tween GameHeaderView::Slide(Node& target, bool show, float duration, float delay) {
  // Two tweens would otherwise pull the same node to different heights.
  Tweens::Kill(target);
  // Turned on before the move so that the slide is seen; a hide turns the node off only at its
  // end. The completion handler holds the node by reference, so the node has to outlive the tween.
  if (show) target.SetActive(true);
  return Tweens::AnchoredMoveY(target, show ? 0 : HiddenY, duration)
      .SetDelay(delay)
      .SetEase(show ? Ease::OutBack : Ease::InBack)
      .OnComplete([&target, show] { target.SetActive(show); });
}

Tween GameHeaderView::SlideElement(HeaderElementView& element, bool show) {
  // The start is fixed, wherever the button stands: a show runs from 300 to 0, a hide from 0 to
  // 300. The element's own node stays put, so the rest of the row does not move.
  return Slide(element.Parent(), show, SwapDuration, 0).From(show ? HiddenY : 0);
}

// Life and hammer share one place, so the old counter has to be gone before the layout changes.
// The new settings put the new counter at rest, and the slide that follows starts it from above
// again. They replace the whole layout, not just these two counters.
Task<> GameHeaderView::SwitchHeaderToHammer(bool showHammer) {
  co_await SlideElement(Element(showHammer ? HeaderViewType::Life : HeaderViewType::Hammer), false);
  GameHeaderBuilder layout = GameHeaderBuilder().Coin().Star().Menu();
  SetGameHeaderSettings((showHammer ? layout.Hammer() : layout.Life()).Build());
  co_await SlideElement(Element(showHammer ? HeaderViewType::Hammer : HeaderViewType::Life), true);
}

// With `state` true the star and coin leave the row's layout and take a fixed x, keeping their y.
// With false they only rejoin the layout, and `Apply` gives them their places back.
void GameHeaderView::SetLevelCompletePositions(bool state) {
  const auto place = [state](Node& counter, float x) {
    counter.SetIgnoresLayout(state);
    if (state) counter.SetLocalPosition({x, counter.LocalPosition().y});
  };
  place(_star->GetNode(), LevelCompleteStarX);
  place(_coin->GetNode(), LevelCompleteCoinX);
  _counters->Apply();
}

// Each call sets all seven elements, since one whose flag is false fades back to 1. With only
// `coin` set and a `color` of 0.3, the coin goes to 0.3 and the other six return to full colour.
void GameHeaderView::SetGameHeaderFade(HeaderFade fade, float duration, float color) {
  _hammer->Fade(fade.hammer, duration, color);
  _life->Fade(fade.life, duration, color);
  _coin->Fade(fade.coin, duration, color);
  _star->Fade(fade.star, duration, color);
  _settingsButton->Fade(fade.settings, duration, color);
  _exit->Fade(fade.exit, duration, color);
  _mainMenu->Fade(fade.mainMenu, duration, color);
}

}  // namespace Kelvo::Lumora::MainScene
