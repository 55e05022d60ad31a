/*
 * Keeps a row of scene panels in order and moves it by drags, flicks, jumps and slides. The state
 * is an active index plus an offset `_position`; their difference is the place along the strip
 * that listeners receive. Swipes and slides go through `SetPosition`, which reports the place and
 * then moves the active panel and one neighbour. Panels register themselves as their scenes load,
 * and the last one to arrive starts the activation. Named blockers shut out the player's swipes,
 * while calls from code still move the strip.
 */
#include "ui/panels/panel_manager.h"

#include "engine/motion/tweens.h"
#include "foundation/log/kelvo_logger.h"
#include "ui/panels/camera_panel.h"
#include "ui/panels/panel_settings.h"
#include "ui/panels/scene_loader.h"

namespace Kelvo::Lumora::Ui {
namespace {

constexpr float MoveDuration = 0.3f;
constexpr float OutOfBoundsMoveDuration = 0.3f;
constexpr float AutoSwipeNormalThreshold = 0.5f;
constexpr float AutoSwipeLowThreshold = 0.01f;
// Pulled this far beyond an end, the strip follows the finger half as fast.
constexpr float OutOfBoundsStiffness = 0.1f;
constexpr float RestTolerance = 0.01f;

constexpr const char* StartUpBlocker = "PanelManager";
constexpr const char* BlockerScene = "SecondaryScene";
constexpr const char* ExternalScene = "ExternalScene";
constexpr const char* PanelTransition = "PanelTransition";

}  // namespace

PanelManager::PanelManager() : _swipeThreshold(AutoSwipeNormalThreshold) {
  _swipes->OnSwipeBegin.Subscribe(this, &PanelManager::OnSwipeBegin);
  _swipes->OnSwipe.Subscribe(this, &PanelManager::OnSwipe);
  _swipes->OnSwipeComplete.Subscribe(this, &PanelManager::OnSwipeComplete);
  _swipes->OnHorizontalGesture.Subscribe(this, [this](GestureDirection direction) {
    if (IsSwipeEnabled()) MoveToNextPanel(static_cast<int>(direction));
  });
  // Swipes stay locked until `InitialPanelDidVisible` removes this name.
  AddBlocker(StartUpBlocker);
}

PanelManager::~PanelManager() = default;

Task<> PanelManager::InitParallel() {
  _sceneLoader->ClearOperations();
  std::vector<Task<>> loads;
  for (const std::string& panel : _panelSettings->Panels()) loads.push_back(_sceneLoader->LoadSceneAsync(panel));
  KelvoLogger::Info("panel scenes loading started!");
  // All scenes must have loaded before their held operations are completed as one list.
  co_await WhenAll(std::move(loads));
  KelvoLogger::Info("panel scenes completing operations!");
  co_await _sceneLoader->CompleteOperationsWithList();
  KelvoLogger::Info("panel scenes loading finished!");
  _isInitialized = true;
}

void PanelManager::InitialPanelDidVisible() {
  OnInitialPanelDidVisible.Raise();
  EnableCanvases();
  RemoveBlocker(StartUpBlocker);
}

void PanelManager::Register(CameraPanel& panel) {
  if (panel.Type() == PanelType::Background) _backgroundPanel = &panel;
  // A background panel is kept apart from the strip, to stand in for a missing neighbour. The
  // remaining types get neither a place nor relayed events.
  if (panel.Type() != PanelType::Normal) return;

  const auto relay = [&](Event<>& from, Event<std::string>& to) {
    // The name is copied, while `to` refers to an event that belongs to this manager.
    from.Subscribe(this, [&to, name = panel.SceneName()] { to.Raise(name); });
  };
  relay(panel.OnPanelWillHide, OnPanelWillHide);
  relay(panel.OnPanelDidHide, OnPanelDidHide);
  relay(panel.OnPanelWillVisible, OnPanelWillVisible);
  relay(panel.OnPanelDidVisible, OnPanelDidVisible);

  _panels.emplace_back(&panel);
  // Scenes load in parallel and may register in any order. Sorting by the configured names makes
  // an index into `_panels` agree with `GetIndexFromName` once all of them are present.
  std::ranges::stable_sort(_panels, {}, [this](const auto& member) { return GetIndexFromName(member->SceneName()); });
  // Scheduled rather than called, as the last panel is still inside its `OnAwake` and has yet to
  // register with the scene manager.
  if (_panels.size() == _panelSettings->Panels().size()) After(0, [this] { ActivateInitialPanel(); });
}

void PanelManager::UnRegister(const CameraPanel& panel) {
  if (_backgroundPanel == &panel) _backgroundPanel = nullptr;
  std::erase(_panels, &panel);
}

void PanelManager::ActivateInitialPanel() {
  HidePanels(0, PanelCount());
  // Written directly, so the first activation does not raise `OnPanelChanged`.
  _activePanelIndex = _panelSettings->InitialPanelIndex();
  if (CameraPanel* panel = PanelAt(_activePanelIndex)) panel->SetState(true);
  if (_backgroundPanel) _backgroundPanel->SetState(false);
  InvokeOnPositionUpdate();
}

const std::string& PanelManager::NameAt(int index) const { return _panelSettings->Panels().at(index); }

CameraPanel* PanelManager::PanelAt(int index) const {
  return index >= 0 && index < PanelCount() ? _panels[index].Get() : nullptr;
}

int PanelManager::GetIndexFromName(std::string_view name) const {
  const std::vector<std::string>& names = _panelSettings->Panels();
  const auto found = std::ranges::find(names, name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

bool PanelManager::IsCurrentPanelAndActive(std::string_view name) const {
  const CameraPanel* panel = GetPanelCamera(name);
  return panel && panel == PanelAt(_activePanelIndex) && panel->State();
}

bool PanelManager::IsOutOfBounds() const {
  return (_activePanelIndex == 0 && _position > 0) || (_activePanelIndex == PanelCount() - 1 && _position < 0);
}

bool PanelManager::IsMoving() const {
  // An offset of 0.3 counts as moving, but 0.005 and 0.995 count as rest, close to this panel or
  // the next.
  return _move.IsPlaying() || (std::abs(_position) > RestTolerance && std::abs(_position) < 1 - RestTolerance);
}

void PanelManager::AddBlocker(const std::string& name) {
  KelvoLogger::Info("[PanelManager] Lock: {0}", name);
  // Names form a set: adding one twice still takes a single removal to lift it.
  _swipeBlockers.insert(name);
}

void PanelManager::RemoveBlocker(const std::string& name) {
  KelvoLogger::Info("[PanelManager] Unlock: {0}", name);
  _swipeBlockers.erase(name);
}

void PanelManager::SetAutoSwipeSensitivity(SwipeSensitivity value) {
  _swipeThreshold = value == SwipeSensitivity::High ? AutoSwipeLowThreshold : AutoSwipeNormalThreshold;
}

void PanelManager::SetActivePanelIndex(int index) {
  // The index is stored before the event is raised, so listeners already read the new panel.
  if (std::exchange(_activePanelIndex, index) != index) OnPanelChanged.Raise(NameAt(index));
}

void PanelManager::SetPosition(float position) {
  _position = position;
  InvokeOnPositionUpdate();
  UpdatePanelPositions();
}

void PanelManager::HidePanels(int first, int end) {
  // `end` is exclusive and is cut to the number of panels; `first` must not be negative.
  for (int index = first; index < std::min(end, PanelCount()); ++index) _panels[index]->SetState(false);
}

void PanelManager::DisableUnusedPanels(int direction) {
  if (direction >= 1) {
    HidePanels(0, _activePanelIndex);
  } else {
    HidePanels(_activePanelIndex + 1, PanelCount());
  }
}

void PanelManager::UpdatePanelPositions() {
  // A lone panel is not moved, so it has to be shown by other means, as `JumpToPanel` does.
  if (PanelCount() < 2) return;
  const int step = _position >= 0 ? -1 : 1;
  _panels.at(_activePanelIndex)->MovePanel(_position);
  CameraPanel* neighbour = PanelAt(_activePanelIndex + step);
  if (!neighbour) neighbour = _backgroundPanel.Get();
  // The neighbour sits one screen away from the active panel: at 0.3 the left one gets -0.7. At
  // exactly 0 it gets 1, which is beyond `CameraPanel::Limit` and hides it.
  if (neighbour) neighbour->MovePanel(_position > 0 ? _position - 1 : _position + 1);
  DisableUnusedPanels(step);
}

void PanelManager::OnSwipeBegin() {
  if (!IsSwipeEnabled()) return;
  // Catches a slide to another panel midway. Going from panel 2 to 3 at -0.6, the offset becomes
  // 0.4 and the index 3, and the place stays 2.6 (2 + 0.6 and 3 - 0.4).
  if (_move.IsActive() && PanelAt(_nextPanelIndex) && _nextPanelIndex != _activePanelIndex) {
    // The strip stays where the finger caught it, but is now measured from the panel that it was heading for.
    _position += _nextPanelIndex < _activePanelIndex ? -1 : 1;
    InvokeOnPositionUpdate();
    SetActivePanelIndex(_nextPanelIndex);
  }
  InvokeOnPositionUpdate();
  // Killed last, because the test above needs to know whether a slide was under way.
  _move.Kill();
}

void PanelManager::OnSwipe(Vec2 delta) {
  if (!IsSwipeEnabled()) return;
  // The resistance grows with the pull: at 0.2 beyond an end it is 3, so the strip moves a third
  // as far as the finger.
  const float resistance = IsOutOfBounds() ? std::abs(_position) / OutOfBoundsStiffness + 1 : 1;
  SetPosition(_position - delta.x / ScreenWidth / resistance);
}

void PanelManager::OnSwipeComplete() {
  if (!IsSwipeEnabled()) return;
  // With the normal threshold, 0.6 goes to the left panel, -0.6 to the right one, and 0.3 returns
  // to the present panel.
  MoveToNextPanel(_position > _swipeThreshold ? -1 : _position < -_swipeThreshold ? 1 : 0);
}

void PanelManager::MoveToNextPanel(int direction) {
  _move.Kill();
  _nextPanelIndex = _activePanelIndex + direction;
  const auto slide = [this](float position) { SetPosition(position); };

  // Also taken at the ends of the strip, where a flick finds no panel to go to. Within bounds the
  // time shrinks with the distance: from 0.5 it takes 0.15 s.
  if (direction == 0 || !PanelAt(_nextPanelIndex)) {
    OnPanelMoveBegan.Raise(GetCurrentPanelName());
    const float duration = IsOutOfBounds() ? OutOfBoundsMoveDuration : std::abs(_position) * MoveDuration;
    _move = Tweens::Value(*this, _position, 0.f, duration, slide);
    return;
  }

  DisableUnusedPanels(direction);
  OnPanelMoveBegan.Raise(NameAt(_nextPanelIndex));
  const float duration = std::max(0.f, 1 - std::abs(_position)) * MoveDuration;
  // The active panel slides out to minus the direction, which brings the neighbour to 0. From -0.6
  // to -1 this takes 0.12 s.
  _move = Tweens::Value(*this, _position, static_cast<float>(-direction), duration, slide).SetEase(Ease::OutQuad);
  // Swaps the index and resets the offset without changing the place: index 2 at -1 and index 3 at
  // 0 both give 3.
  _move.OnComplete([this, direction] {
    SetActivePanelIndex(_activePanelIndex + direction);
    _position = 0;
    InvokeOnPositionUpdate();
  });
}

void PanelManager::JumpToPanel(int index) {
  HidePanels(0, PanelCount());
  SetActivePanelIndex(index);
  // Needed for a strip of one panel, which `SetPosition` does not touch.
  _panels.at(index)->SetState(true);
  SetPosition(0);
}

void PanelManager::JumpToPanel(std::string_view name) {
  // A name that is not in the strip, or whose panel has not registered, is ignored.
  if (GetPanelCamera(name)) JumpToPanel(GetIndexFromName(name));
}

void PanelManager::TransitionToPanel(std::string_view name) {
  if (const int index = GetIndexFromName(name); index != _activePanelIndex) TransitionToPanel(index);
}

void PanelManager::TransitionToPanel(int index) {
  OnPanelMoveBegan.Raise(NameAt(index));
  // The old tween must go before the lock is added: if it is an earlier transition, its `OnKill`
  // removes the same name and would lift the new lock.
  _move.Kill();
  AddBlocker(PanelTransition);
  const auto slide = [this, isForward = index > _activePanelIndex](float place) {
    // Splits the place into index and offset, passing through the panels in between: 1.4 gives
    // panel 1 at -0.4, with panel 2 at 0.6. `OnPanelChanged` is therefore raised for panels on the
    // way too.
    SetActivePanelIndex(std::clamp(static_cast<int>(std::floor(place)), 0, PanelCount() - 1));
    SetPosition(_activePanelIndex - place);
    if (isForward) {
      HidePanels(0, _activePanelIndex);
    } else {
      // Going back, the panels left behind lie to the right. At 1.4 panels 1 and 2 are in view,
      // and hiding starts at ceil(2.4) = 3.
      HidePanels(static_cast<int>(std::ceil(place + 1)), PanelCount());
    }
  };
  // The duration is the same however many panels are crossed. Unlocking hangs on `OnKill` rather
  // than on completion, so that a transition cut short also gives the strip back.
  _move = Tweens::Value(*this, _activePanelIndex - _position, static_cast<float>(index), MoveDuration, slide)
              .SetEase(Ease::OutQuad)
              .OnKill([this] { RemoveBlocker(PanelTransition); });
}

void PanelManager::DisablePanels() {
  if (_panels.empty()) return;
  // A running slide would show panels again through `MovePanel`.
  _move.Kill();
  _swipeBlockers.insert(ExternalScene);
  HidePanels(0, PanelCount());
}

void PanelManager::OpenPanelFromExternalScene(const std::string& previousPanel, const std::string& nextPanel) {
  _swipeBlockers.erase(ExternalScene);
  JumpToPanel(nextPanel);
  OnPanelDidVisibleAfterExternal.Raise(previousPanel, nextPanel);
}

void PanelManager::TransitionToExternalScene(Ref<CameraPanel> from, Ref<CameraPanel> to, int direction,
                                             std::function<void()> onComplete) {
  _swipeBlockers.insert(ExternalScene);
  HidePanels(0, PanelCount());
  from->SetState(true);
  to->SetState(true);
  // The two panels stay one screen apart. With a positive direction, progress 0.25 puts `from` at
  // 0.25 and `to` at -0.75, so the new one comes in from the left; 0 counts as negative. The
  // panels are captured by value because the tween outlives this call.
  const auto slide = [from, to, sign = direction > 0 ? 1.f : -1.f](float progress) {
    from->MovePanel(sign * progress);
    to->MovePanel(sign * (progress - 1));
  };
  // The external lock stays on after the slide; it is lifted on the way back to a strip panel.
  _move = Tweens::Value(*this, 0.f, 1.f, MoveDuration, slide).SetEase(Ease::OutQuad).OnComplete([from, onComplete] {
    from->SetState(false);
    if (onComplete) onComplete();
  });
}

void PanelManager::TransitionExternalToPanelScene(Ref<CameraPanel> from, const std::string& panel, int direction,
                                                  std::function<void()> onComplete) {
  CameraPanel* to = GetPanelCamera(panel);
  // For a panel that is not registered nothing happens, and `onComplete` is not called.
  if (!to) return;
  TransitionToExternalScene(std::move(from), to, direction, [this, panel, onComplete] {
    // Until this point the index still names the former strip panel. The jump brings it in line
    // with the one that slid in, and only then is the lock lifted.
    JumpToPanel(panel);
    RemoveBlocker(ExternalScene);
    if (onComplete) onComplete();
  });
}

void PanelManager::DisablePanelsForBlockerScene() {
  // Its own name keeps this lock independent: lifting it leaves an external scene's lock in place.
  _swipeBlockers.insert(BlockerScene);
  HidePanels(0, PanelCount());
}

void PanelManager::EnablePanelsBlockerScene(int index) {
  JumpToPanel(index);
  _swipeBlockers.erase(BlockerScene);
}

}  // namespace Kelvo::Lumora::Ui
