#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace Kelvo::Engine {

// The view at the root of a scene's template that fills the scene's scope. It reaches the scene's views as children.
class SceneInstaller : public Component {
 public:
  virtual void InstallBindings(Scope& scope) = 0;
};

// A template that fills the screen beside the other open scenes, together with a scope of its own. Copies are handles
// to the same scene.
class Scene {
 public:
  // Builds the scene's nodes in a child of `parent`, but holds them inactive.
  static Scene Load(Scope& parent, const std::string& key);

  // Installs the bindings, wakes the views, and then builds the scope, which initialises its services.
  void Activate() const;
  // Closes the scope at the end of the frame.
  Task<> Unload() const;

  const std::string& Name() const;
  bool IsLoaded() const;
  Scope& GetScope() const { return *_scope; }
  // The parent of the template's root. It has the scene's `Camera`.
  Node& Root() const { return *_root; }

 private:
  Scene(std::shared_ptr<Scope> scope, Ref<Node> root) : _scope(std::move(scope)), _root(std::move(root)) {}

  std::shared_ptr<Scope> _scope;
  Ref<Node> _root;
};

// Shows the nodes below it as through a movable, zooming window. It does so by moving its own node, so the world
// positions below it remain positions on the screen.
class Camera final : public Component {
 public:
  // The local point that is shown at the centre.
  Vec2 Focus() const { return _focus; }
  void SetFocus(Vec2 focus);
  // 2 shows everything twice as large.
  float Zoom() const { return _zoom; }
  void SetZoom(float zoom);
  // Slides the whole picture across the screen, and cuts it off at the edges of the node.
  Vec2 ViewportOffset() const { return _viewportOffset; }
  void SetViewportOffset(Vec2 offset);

 private:
  void Apply();

  Vec2 _focus{0, 0};
  Vec2 _viewportOffset{0, 0};
  float _zoom = 1;
};

}  // namespace Kelvo::Engine
