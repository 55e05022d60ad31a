#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace Kelvo::Engine {

class AssetStore;

// Builds nodes from the XML templates of the content. The format is described in docs/engine.md.
class Templates final : public Object {
 public:
  using Factory = Ref<Component> (*)(Node&);

  Templates();
  ~Templates() override;

  // Lets templates use `T` by its class name.
  template <class T>
  static void Register() {
    Register(TypeName<T>(), [](Node& node) -> Ref<Component> { return node.Attach<T>(); });
  }

  // The objects join `scope`. Throws TemplateError or AssetError, and then leaves nothing behind.
  Ref<Node> Instantiate(Scope& scope, std::string_view key, Node* parent);
  // Reads the template and applies its styles, as its first instantiation would, so that a caller can give that a
  // frame of its own. Returns whether it was yet to be done. Throws as `Instantiate` does.
  bool Prepare(std::string_view key);
  // Lets go of what reading the template kept, as once the popup built from it has closed: building it again reads it
  // again, as the first building did. The templates first read as it was, which it includes, go with it unless an open
  // scope has built one of them itself. A template built in a scope is let go so by itself once every scope that has
  // built it has closed: a scene's and those of the parts that its views build go with the scene.
  void Forget(std::string_view key);
  // How many times a template has been read ahead or built so far: a count that moved since the last frame tells
  // that a screen or a part of one is opening.
  uint64_t BuildCount() const { return _buildCount; }
  // Adds a template that is no asset, or replaces one that has not been used yet.
  void Define(std::string key, std::string xml) { _sources[std::move(key)] = std::move(xml); }

  std::optional<Color> FindColor(std::string_view name) const;
  Sprite FindSprite(std::string_view name);
  // The attributes of a named style, for components that change theirs at run time.
  Attributes GetStyle(std::string_view name);

 private:
  struct Built;
  template <class T>
  using ByName = std::map<std::string, T, std::less<>>;

  static ByName<Factory>& Factories();
  static void Register(std::string_view name, Factory factory);

  Element Read(std::string_view key);
  void LoadStyles();
  const Element& Expanded(std::string_view key);
  void Expand(Element& element);
  void Include(Element& element, const std::string& key);
  void ApplyStyles(Element& element);
  void Build(const Element& element, Node& node, std::vector<Built>& built);
  Element& Styled(std::string_view key);
  void HoldFor(Scope& scope, std::string_view key);
  // Forgets the one template alone.
  void Drop(std::string_view key);

  Inject<AssetStore> _assets{this};
  ByName<std::string> _sources;
  // With their includes expanded; null while that is under way.
  ByName<std::unique_ptr<Element>> _expanded;
  // With their styles applied too.
  ByName<std::unique_ptr<Element>> _styled;
  ByName<std::unique_ptr<Element>> _styles;
  ByName<Color> _palette;
  // The open scopes that have built each template, the templates that were first read as each was expanded, and where
  // those are gathered while one is.
  ByName<std::vector<const Scope*>> _builders;
  ByName<std::vector<std::string>> _firstIncluded;
  std::vector<std::string>* _includesRead = nullptr;
  bool _hasStyles = false;
  uint64_t _buildCount = 0;
};

// One of these in a view's .cpp file lets templates name the view: `const ViewRegistration<HeaderView> Registration;`.
template <class... Views>
struct ViewRegistration {
  ViewRegistration() { (Templates::Register<Views>(), ...); }
};

Ref<Node> InstantiateNode(const Object& owner, std::string_view key, Node* parent);

// Builds a template in the scope of `owner`, as the last child of `parent`, and returns its root or the root's `T`.
template <class T = Node>
Ref<T> Instantiate(const Object& owner, std::string_view key, Node* parent) {
  const Ref<Node> root = InstantiateNode(owner, key, parent);
  if (T* view = Detail::PartOf<T>(*root)) return view;
  root->Destroy();
  throw TemplateError("The root of template " + std::string(key) + " has no " + std::string(TypeName<T>()) + ".");
}
template <class T = Node>
Ref<T> Instantiate(const Object& owner, std::string_view key, Node& parent) {
  return Instantiate<T>(owner, key, &parent);
}

}  // namespace Kelvo::Engine
