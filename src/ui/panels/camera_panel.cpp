/*
 * Shows, hides and slides the content of a scene as the panel strip moves. `MovePanel` takes an
 * offset, passes it on through `OnOffsetUpdated` to slave panels and gradients below the panel,
 * and then switches the content and shifts the camera. The background camera listens to the
 * strip's overall position instead.
 */
#include "ui/panels/camera_panel.h"

#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/scene_manager.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<CameraPanel, CameraSlavePanel, BorderGradientHelper, InterSceneCameraController> Registration;

CameraPanel& PanelAbove(const Node& node) {
  // The search starts at the parent because a slave is itself a `CameraPanel` and must not find
  // itself.
  CameraPanel* panel = node.Parent() ? node.Parent()->FindAbove<CameraPanel>() : nullptr;
  if (!panel) throw std::logic_error(node.Path() + " must lie below a CameraPanel.");
  return *panel;
}

}  // namespace

const std::string& CameraPanel::SceneName() const { return GetScope().Name(); }

void CameraPanel::OnAwake() {
  _panelManager->Register(*this);
  _sceneManager->Register(*this);
}

void CameraPanel::OnDestroy() { _panelManager->UnRegister(*this); }

void CameraPanel::SetState(bool state) {
  if (State() != state) {
    (state ? OnPanelWillVisible : OnPanelWillHide).Raise();
    _parent->SetActive(state);
    (state ? OnPanelDidVisible : OnPanelDidHide).Raise();
  }
  // Runs even if the panel was hidden already, so that it never comes back with an old offset.
  if (!state) ShiftCamera(0);
}

void CameraPanel::MovePanel(float offset) {
  // Raised before the range check, so followers also hear of the offset that takes the panel out
  // of view.
  OnOffsetUpdated.Raise(offset);
  const bool isInView = std::abs(offset) < Limit;
  SetState(isInView);
  if (isInView) ShiftCamera(offset);
}

void CameraPanel::ShiftCamera(float offset) {
  if (Camera* camera = GetNode().FindAbove<Camera>()) camera->SetViewportOffset({offset * ScreenWidth, 0});
}

void CameraSlavePanel::OnAwake() {
  CameraPanel::OnAwake();
  PanelAbove(GetNode()).OnOffsetUpdated.Subscribe(this, &CameraSlavePanel::MovePanel);
}

void CameraSlavePanel::MovePanel(float offset) {
  // It lies inside the panel that it follows, and so slides with it already.
  SetActive(std::abs(offset) < Limit);
}

void BorderGradientHelper::Configure(const Attributes& attributes) {
  _maxOpacityDistance = attributes.GetFloat("max-opacity-distance", _maxOpacityDistance);
}

void BorderGradientHelper::OnAwake() {
  GetNode().SetAlpha(0);
  PanelAbove(GetNode()).OnOffsetUpdated.Subscribe(
      this, [this](float offset) { GetNode().SetAlpha(std::min(1.f, std::abs(offset) / _maxOpacityDistance)); });
}

void InterSceneCameraController::OnAwake() {
  _panelManager->OnPositionUpdated.Subscribe(this, &InterSceneCameraController::Place);
  // Sets the view before the first event: position 0 focuses on 0.5 screen widths, the middle of
  // the first screen.
  Place(0);
}

}  // namespace Kelvo::Lumora::Ui
