/*
 * Opens a scene in two steps, Load and then Activate, and closes it through its scope. Load keeps
 * the root inactive while the template is built under it, and closes the new scope again if that
 * throws. Camera turns focus, zoom and offset into the pose of its own node.
 */
#include "engine/scene/scene.h"

#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"
#include "engine/scene/templates.h"

namespace Kelvo::Engine {

Scene Scene::Load(Scope& parent, const std::string& key) {
  const std::shared_ptr<Scope> scope = parent.CreateChild(key);
  const Ref<Node> root = parent.Resolve<Stage>().AddRoot(*scope, key + "Scene");
  root->SetActive(false);
  root->Add<Camera>();
  try {
    Instantiate(*root, key, *root);
  } catch (...) {
    scope->Close().RunSilent();
    throw;
  }
  return {scope, root};
}

void Scene::Activate() const {
  for (const Ref<SceneInstaller>& installer : _root->FindAll<SceneInstaller>(true)) installer->InstallBindings(*_scope);
  _root->SetActive(true);
  _scope->Build();
}

Task<> Scene::Unload() const { return _scope->Close(); }
const std::string& Scene::Name() const { return _scope->Name(); }
bool Scene::IsLoaded() const { return _scope->IsOpen(); }

void Camera::SetFocus(Vec2 focus) {
  _focus = focus;
  Apply();
}

void Camera::SetZoom(float zoom) {
  _zoom = zoom;
  Apply();
}

void Camera::SetViewportOffset(Vec2 offset) {
  _viewportOffset = offset;
  Apply();
}

void Camera::Apply() {
  GetNode().SetScale(_zoom);
  // With focus (100, 0), zoom 2 and no offset the node moves to (-200, 0), so the local point 100
  // lands at -200 + 2 * 100 = 0.
  GetNode().SetAnchoredPosition(_viewportOffset - _focus * _zoom);
  GetNode().SetClips(_viewportOffset != Vec2(0, 0));
}

}  // namespace Kelvo::Engine
