#pragma once

#include <array>

#include "engine/graphics/picture_gate.h"
#include "engine/widgets/layout.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_view.h"
#include "meta/main_scene/header/life_view.h"

namespace Kelvo::Lumora::MainScene {

class GameHeaderViewModel;

enum class HeaderViewType { Hammer, Life, Coin, Star, Settings, Exit, Menu };

// The strip of counters and buttons at the top of every screen. Its template is "GameHeader".
class GameHeaderView final : public Component, public IGameHeaderView {
 public:
  // From now on the counters show what the model holds.
  void Bind(GameHeaderViewModel& model);
  HeaderElementView& Element(HeaderViewType type) const;
  void SetPlusIcons(bool isEnabled);

  bool IsInteractable() const override { return _isInteractable; }
  void SetInteraction(bool isInteractable) override;
  GameHeaderSettings Settings() const override { return _settings; }
  void SetGameHeaderSettings(GameHeaderSettings settings) override;
  // Ends once the pictures of the elements that these settings turn on can be drawn without holding a frame up.
  Task<> PicturesReady(GameHeaderSettings settings);

  bool IsVisible() const override { return GetNode().IsActive(); }
  Task<> HideHeader(float duration, float delay) override { return Slide(GetNode(), false, duration, delay); }
  Task<> ShowHeader(float duration, float delay) override { return Slide(GetNode(), true, duration, delay); }
  void WarmUpAnimations() override { SetActive(true); }
  Task<> SwitchHeaderToHammer(bool showHammer) override;

  void PlayStartHitAnimation() override { _star->OnParticleHit(); }
  void SetLevelCompletePositions(bool state) override;
  void SetGameHeaderFade(HeaderFade fade, float duration, float color) override;

  LifeView& GetLifeView() override { return *_life; }
  Ui::IParticleTarget& GetHammerView() override { return *_hammer; }

  // Only while the header is interactable.
  Event<HeaderViewType> Clicked;

 private:
  void OnAwake() override;
  Tween Slide(Node& target, bool show, float duration, float delay);
  Tween SlideElement(HeaderElementView& element, bool show);

  Inject<PictureGate> _pictures{this};
  Child<Row> _counters{this, "Counters"};
  Child<Row> _buttons{this, "Buttons"};
  Child<GameHeaderConsumableView> _hammer{this, "Hammers"};
  Child<LifeView> _life{this, "Lives"};
  Child<GameHeaderConsumableView> _coin{this, "Coins"};
  Child<GameHeaderConsumableView> _star{this, "Stars"};
  Child<HeaderElementView> _settingsButton{this, "Settings"};
  Child<HeaderElementView> _exit{this, "Exit"};
  Child<HeaderElementView> _mainMenu{this, "Menu"};
  GameHeaderSettings _settings = GameHeaderBuilder().ShowAll(/*withMenu=*/true).Build();
  bool _isInteractable = true;
};

}  // namespace Kelvo::Lumora::MainScene
