#pragma once

#include "engine/scene/component.h"

namespace Kelvo::Lumora::Ui {

enum class ScreenType { None, Tablet, Wide, Narrow };

// The screen that the game is fitted to, in its own pixels. By default it is the engine's virtual one, which the window
// then scales; a port with notches or other proportions binds its own.
class ScreenMetrics final : public Object {
 public:
  static constexpr Vec2 MobileRef = ScreenSize;
  static constexpr Vec2 TabletRef{1440, 1920};
  static constexpr float GameHeaderHeight = 170;
  static constexpr float PhoneDpi = 420;

  explicit ScreenMetrics(Vec2 size = ScreenSize, Rect safeArea = Rect::Screen(), float dpi = PhoneDpi)
      : _size(size), _safeArea(safeArea), _dpi(dpi) {}

  Vec2 Size() const { return _size; }
  // Around the screen's centre.
  const Rect& SafeArea() const { return _safeArea; }
  // What makes the reference screen fit the safe area.
  float ScaleFactor() const;
  float Inches() const { return glm::length(_size) / _dpi; }
  // What the safe area leaves of the screen.
  float TopPadding() const { return _size.y / 2 - _safeArea.max.y; }
  float BottomPadding() const { return _size.y / 2 + _safeArea.min.y; }
  // Whether the safe area is taller for its width than the reference screen.
  bool IsWideByTargetResolution() const;
  ScreenType GetScreenType() const;
  bool IsWideOrTablet() const { return GetScreenType() != ScreenType::Narrow; }

 private:
  Vec2 _size;
  Rect _safeArea;
  float _dpi;
};

// Scales its node to the safe area and centres it there, once, when it first starts.
//
// Attribute: center-to-safe-area.
class GameScaler final : public Component {
 private:
  void Configure(const Attributes& attributes) override;
  void OnStart() override;

  Inject<ScreenMetrics> _screen{this};
  bool _centersToSafeArea = true;
};

// Gives its node, a canvas or a background, the size of the whole screen, once, when it first starts.
class ScreenFitter final : public Component {
 private:
  void OnStart() override { GetNode().SetSize(_screen->Size()); }

  Inject<ScreenMetrics> _screen{this};
};

// Fits a canvas that fills the screen to a reference resolution: the node is scaled so that the reference matches
// the screen's width, or so that the whole reference fits it (expand), and sized to what the screen then holds.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { MatchWidth, Expand };

  void SetReferenceResolution(Vec2 reference, ScaleMode mode);
  Vec2 ReferenceResolution() const { return _reference; }
  ScaleMode Mode() const { return _mode; }

 private:
  Inject<ScreenMetrics> _screen{this};
  Vec2 _reference = ScreenMetrics::MobileRef;
  ScaleMode _mode = ScaleMode::MatchWidth;
};

// Anchors its node, whose parent fills the screen, to the safe area, once, when it first starts.
//
// Attributes: safe-top, safe-bottom, limit-height (a very tall screen is used only in its middle).
class SafeAreaFitter final : public Component {
 private:
  void Configure(const Attributes& attributes) override;
  void OnStart() override;

  Inject<ScreenMetrics> _screen{this};
  bool _calculateTop = true;
  bool _calculateBottom = true;
  bool _limitsHeight = false;
};

}  // namespace Kelvo::Lumora::Ui
