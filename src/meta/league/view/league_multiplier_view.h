#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "engine/widgets/layout.h"
#include "meta/league/i_league_multiplier_view.h"

namespace Kelvo::Lumora::League {

enum class MultiplierCellState { Normal, Selected };

// What a cell of the strip tells its strip.
class ICarRaceMultiplierCell {
 public:
  virtual void OnMultiplierCellClicked(int stage, Node& anchor) = 0;

 protected:
  ~ICarRaceMultiplierCell() = default;
};

// One multiplier of the strip, "x4": a normal, an active and a red background under its text.
//
// Attributes: selected-style and normal-style, the text's looks when it is and is not the current stage.
class LeagueMultiplierCell final : public Component {
 public:
  // Navy, the text's colour on a normal cell.
  static constexpr Color DefaultTextColor{10 / 255.f, 48 / 255.f, 135 / 255.f, 1};

  void SetDelegate(Weak<ICarRaceMultiplierCell> cellDelegate) { _delegate = std::move(cellDelegate); }
  void SetValue(MultiplierCellState state, int stage, float value);
  void SetState(MultiplierCellState state);
  // The highlight fades out as the red background fades in: the streak falls back to this stage.
  void ShowRedBg(float duration, float delay, std::function<void()> onComplete);
  void ShowNormalBg(float duration, float delay, std::function<void()> onComplete);
  int Stage() const { return _stage; }

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void ChangeTextColor(bool selected, float duration, float delay);
  void ApplyStyle(bool selected);

  Child<Image> _normalBg{this, "Normal"};
  Child<Image> _activeBg{this, "Active"};
  Child<Image> _redBg{this, "Red", Presence::Optional};
  Child<Text> _text{this, "Text"};
  Child<Button> _button{this};
  Child<Node> _tooltipAnchor{this, "TooltipAnchor", Presence::Optional};
  Weak<ICarRaceMultiplierCell> _delegate;
  std::string _selectedStyle;
  std::string _normalStyle;
  int _stage = 0;
};

// The league's multipliers side by side, x1 to x10, with the current stage selected. Its cells come from three
// templates, for the first, the middle and the last place, under "Content":
//
//   <LeagueMultiplierView left="LeagueMultiplierLeft" middle="LeagueMultiplierMiddle" right="LeagueMultiplierRight">
//     <Node name="Content" with="Row"/>
//   </LeagueMultiplierView>
class LeagueMultiplierView final : public Component, public ILeagueMultiplierView, public ICarRaceMultiplierCell {
 public:
  // How long the row lays the cells out after they are made; then they keep their places.
  static constexpr float LayoutSeconds = 1;

  void Init(const LeagueMultiplierViewData& data) override;
  void ResetAnim() override { ResetAnim({}); }
  // The current stage turns normal and the first red, in half a second.
  void ResetAnim(std::function<void()> onComplete);
  void OnMultiplierCellClicked(int, Node&) override {}

  const std::vector<Ref<LeagueMultiplierCell>>& Cells() const { return _cells; }

 private:
  void Configure(const Attributes& attributes) override;
  void Build();

  Child<Node> _content{this, "Content"};
  Child<Layout> _layout{this, "Content"};
  std::string _leftTemplate;
  std::string _middleTemplate;
  std::string _rightTemplate;
  std::vector<Ref<LeagueMultiplierCell>> _cells;
  LeagueMultiplierViewData _data;
  Weak<LeagueMultiplierCell> _currentCell;
  Tween _layoutOff;
};

}  // namespace Kelvo::Lumora::League
