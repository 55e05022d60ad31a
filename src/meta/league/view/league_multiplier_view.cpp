/*
 * Builds a row of multiplier cells, marks the one for the current stage and can later animate that
 * marking away. The view's Init stores the data, makes fresh cells and only then selects one, so
 * ResetAnim has cells to work on only after Init. Each cell keeps its own stage number and hands
 * clicks to its delegate, which Build sets to the view itself. SetState changes a cell's look at
 * once, while the Show methods reach a new look through tweens.
 */
#include "meta/league/view/league_multiplier_view.h"

#include <fmt/format.h>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::League {
namespace {

const ViewRegistration<LeagueMultiplierCell, LeagueMultiplierView> Registration;

constexpr Color White{1, 1, 1, 1};
// The red background fades in as the highlight leaves.
constexpr float ResetSeconds = 0.5f;
// The look of the text follows its colour once a quarter of the colour's change has run.
constexpr float StyleSwitchShare = 0.25f;

}  // namespace

void LeagueMultiplierCell::Configure(const Attributes& attributes) {
  _selectedStyle = attributes.GetText("selected-style");
  _normalStyle = attributes.GetText("normal-style");
}

void LeagueMultiplierCell::OnAwake() {
  _button->Clicked.Subscribe(this, [this] {
    if (const Ref<ICarRaceMultiplierCell> cellDelegate = _delegate.Lock()) {
      // The delegate is held weakly, so a click after it has gone does nothing. A template without
      // a tooltip anchor offers the cell's own node instead.
      cellDelegate->OnMultiplierCellClicked(_stage, _tooltipAnchor ? *_tooltipAnchor : GetNode());
    }
  });
}

void LeagueMultiplierCell::SetValue(MultiplierCellState state, int stage, float value) {
  _text->SetText(fmt::format("x{0}", value));
  _stage = stage;
  SetState(state);
}

void LeagueMultiplierCell::SetState(MultiplierCellState state) {
  const bool selected = state == MultiplierCellState::Selected;
  _activeBg->GetNode().SetActive(selected);
  // Both Show methods fade this image to 0. Without the reset, a cell selected again would be
  // active but invisible.
  _activeBg->SetAlpha(1);
  _text->SetColor(selected ? White : DefaultTextColor);
  ApplyStyle(selected);
}

void LeagueMultiplierCell::ApplyStyle(bool selected) {
  const std::string& style = selected ? _selectedStyle : _normalStyle;
  // With no style configured, the text keeps the look it already has.
  if (!style.empty()) _text->SetStyle(style);
}

void LeagueMultiplierCell::ChangeTextColor(bool selected, float duration, float delay) {
  Tweens::Tint(_text.Get(), selected ? White : DefaultTextColor, duration).SetDelay(delay);
  // The wait includes the delay, so the switch keeps its place within the colour's change: 0.5
  // seconds with no delay gives 0.5 * 0.25 + 0 = 0.125 seconds.
  Tweens::DelayedCall(*this, duration * StyleSwitchShare + delay, [this, selected] {
    ApplyStyle(selected);
  }).SetUnscaled();
}

void LeagueMultiplierCell::ShowRedBg(float duration, float delay, std::function<void()> onComplete) {
  if (_redBg) {
    _redBg->GetNode().SetActive(true);
    _redBg->SetAlpha(0);
    Tweens::Fade(_redBg.Get(), 1, duration);
  }
  // Completion hangs on the highlight's fade, not on the red one, because a template may have no
  // red background.
  Tweens::Fade(_activeBg.Get(), 0, duration).OnComplete(std::move(onComplete));
  ChangeTextColor(true, duration, delay);
}

void LeagueMultiplierCell::ShowNormalBg(float duration, float delay, std::function<void()> onComplete) {
  Tweens::Fade(_activeBg.Get(), 0, duration).OnComplete(std::move(onComplete));
  ChangeTextColor(false, duration, delay);
}

void LeagueMultiplierView::Configure(const Attributes& attributes) {
  _leftTemplate = attributes.GetText("left");
  _middleTemplate = attributes.GetText("middle");
  _rightTemplate = attributes.GetText("right");
}

void LeagueMultiplierView::Init(const LeagueMultiplierViewData& data) {
  _data = data;
  Build();
  _currentCell = nullptr;
  // Stages count from 1 and cells from 0, so stage 3 selects index 2. A stage outside the row,
  // such as 0, selects nothing, and ResetAnim then has no cell to turn normal.
  if (_data.stage >= 1 && _data.stage <= static_cast<int>(_cells.size())) {
    _currentCell = _cells[_data.stage - 1].Get();
    _cells[_data.stage - 1]->SetState(MultiplierCellState::Selected);
  }
}

void LeagueMultiplierView::Build() {
  _layout->SetEnabled(true);
  // Cells of an earlier build stay where they are, as they do in the popups that build the strip once.
  _cells.clear();
  const int count = static_cast<int>(_data.multipliers.size());
  for (int position = 0; position < count; ++position) {
    // Four multipliers give left, middle, middle, right. The first place is tested before the
    // last, so a single multiplier takes the left template.
    const std::string& key = position == 0 ? _leftTemplate : position == count - 1 ? _rightTemplate : _middleTemplate;
    const Ref<LeagueMultiplierCell> cell = Instantiate<LeagueMultiplierCell>(*this, key, _content.Get());
    cell->SetDelegate(this);
    cell->SetValue(MultiplierCellState::Normal, position + 1, static_cast<float>(_data.multipliers[position]));
    _cells.push_back(cell);
  }
  // A timer left from an earlier build would switch the layout off before the new cells have had
  // their full time.
  _layoutOff.Kill();
  _layoutOff = Tweens::DelayedCall(*this, LayoutSeconds, [this] {
    if (_layout) _layout->SetEnabled(false);
  });
}

void LeagueMultiplierView::ResetAnim(std::function<void()> onComplete) {
  if (const Ref<LeagueMultiplierCell> current = _currentCell.Lock()) current->ShowNormalBg(ResetSeconds, 0, {});
  if (!_cells.empty()) _cells.front()->ShowRedBg(ResetSeconds, 0, std::move(onComplete));
}

}  // namespace Kelvo::Lumora::League
