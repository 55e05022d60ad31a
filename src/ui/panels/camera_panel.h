#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace Kelvo::Lumora::Ui {

class PanelManager;
class SceneManager;

enum class PanelType { Normal, Background, External, Slave, Initial };

// The part of a scene that the framework shows, hides and slides: its child "Content", seen through the nearest
// `Camera`. Every scene that is opened by name has one.
//
// Attribute: panel-type.
class CameraPanel : public Component {
 public:
  // A panel is shown only while it is less than this far off the centre.
  static constexpr float Limit = 0.998f;

  PanelType Type() const { return _type; }
  const std::string& SceneName() const;
  Node& Parent() const { return *_parent; }

  bool State() const { return _parent->IsActive(); }
  void SetState(bool state);
  // In screen widths; 0 is centred.
  virtual void MovePanel(float offset);

  Event<> OnPanelWillVisible;
  Event<> OnPanelDidVisible;
  Event<> OnPanelWillHide;
  Event<> OnPanelDidHide;
  Event<float> OnOffsetUpdated;

 protected:
  void Configure(const Attributes& attributes) override { _type = attributes.GetEnum<PanelType>("panel-type"); }
  void OnAwake() override;
  void OnDestroy() override;
  void ShiftCamera(float offset);

 private:
  Inject<PanelManager> _panelManager{this};
  Inject<SceneManager> _sceneManager{this};
  Child<Node> _parent{this, "Content"};
  PanelType _type = PanelType::Normal;
};

// A second camera of a scene, which follows the camera panel above it.
class CameraSlavePanel final : public CameraPanel {
 public:
  void MovePanel(float offset) override;

 private:
  void OnAwake() override;
};

// Fades its node in as the camera panel above it slides away.
//
// Attribute: max-opacity-distance (screen widths).
class BorderGradientHelper final : public Component {
 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;

  float _maxOpacityDistance = 1;
};

// Pans the `Camera` on its node over a background that is as wide as the whole strip, and starts at its origin.
class InterSceneCameraController final : public Component {
 private:
  void OnAwake() override;
  void Place(float position) { _camera->SetFocus({(position + 0.5f) * ScreenWidth, 0}); }

  Inject<PanelManager> _panelManager{this};
  Child<Camera> _camera{this};
};

}  // namespace Kelvo::Lumora::Ui
