/*
 * Turns XML templates into live nodes by way of two caches. Expanded reads a template and merges
 * its includes, Styled copies the result and applies the styles, and Instantiate builds nodes and
 * components from that copy, binds and configures them, and only then attaches the root to its
 * parent. Styles and colours are loaded before the first template is styled. The scopes that build
 * a template are recorded, and when the last of them closes, its cached copies are dropped.
 */
#include "engine/scene/templates.h"

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"
#include "engine/scene/element.h"

namespace Kelvo::Engine {
namespace {

constexpr std::string_view StylesKey = "Styles";

Element& RequireNode(Element& root, std::string_view path, const Element& asker) {
  Element* node = root.FindNode(path);
  if (!node) asker.Fail(fmt::format("{} has no node \"{}\"", root.file, path));
  return *node;
}

// Components and styles add up; any other attribute is replaced.
void Override(Element& target, Element::Attribute attribute) {
  // Appending keeps what the target had: "a" overridden with "b" gives "a b". The order matters
  // for styles, where the later name wins.
  if (attribute.name == "with" || attribute.name == "style") {
    attribute.value = fmt::format("{} {}", target.ValueOf(attribute.name), attribute.value);
  }
  target.Set(std::move(attribute));
}

// Hands an attribute to the nodes that forward="term=Label.term ..." names for it, or else to the root itself.
void Forward(Element& root, const Element::Attribute& attribute, const Element& asker) {
  bool isForwarded = false;
  for (const std::string& rule : SplitWords(root.ValueOf("forward"))) {
    const size_t equals = rule.find('=');
    const size_t dot = rule.rfind('.');
    // For "text=Label.value" the equals sign is at 4 and the dot at 10, so the node path is the 5
    // characters "Label" and the attribute is "value". The last dot is the one that counts.
    if (equals == rule.npos || dot == rule.npos || dot < equals) root.Fail("forward needs name=Node.attribute");
    if (rule.substr(0, equals) != attribute.name) continue;
    Override(RequireNode(root, rule.substr(equals + 1, dot - equals - 1), asker),
             {rule.substr(dot + 1), attribute.value});
    // The loop goes on, since several rules may send one attribute to different nodes.
    isForwarded = true;
  }
  if (!isForwarded) Override(root, attribute);
}

// Lays the attributes and children of `changes` over an included node.
void Merge(Element& target, Element changes) {
  for (const Element::Attribute& attribute : changes.attributes) Forward(target, attribute, changes);
  for (Element& child : changes.children) {
    if (child.tag == "set") {
      // `node` is taken off before the merge, as it only picks the target and is no change to lay
      // over it.
      Element& node = RequireNode(target, child.Take("node"), child);
      Merge(node, std::move(child));
    } else {
      // Child nodes go to the node that the template names as its slot; other elements stay with
      // the target itself.
      Element& parent = child.IsNode() ? RequireNode(target, target.ValueOf("slot"), child) : target;
      parent.children.push_back(std::move(child));
    }
  }
}

void CheckAllRead(const Element& element) {
  for (const Element::Attribute& attribute : element.attributes) {
    if (!attribute.isRead) element.Fail(fmt::format("nothing reads the attribute {}", attribute.name));
  }
  for (const Element& child : element.children) {
    if (!child.IsNode() && !child.isRead) child.Fail("nothing reads this element");
    CheckAllRead(child);
  }
}

}  // namespace

struct Templates::Built {
  Ref<Component> component;
  const Element* element;
};

Templates::Templates() = default;
Templates::~Templates() = default;

Templates::ByName<Templates::Factory>& Templates::Factories() {
  // Registrations run from constants in other .cpp files, whose order of initialisation is not
  // fixed. A local static exists from its first use, whichever comes first.
  static ByName<Factory> factories;
  return factories;
}

void Templates::Register(std::string_view name, Factory factory) {
  const auto [entry, isNew] = Factories().emplace(name, factory);
  // Registering the same factory again does nothing; only a different one under the same name is
  // an error.
  if (!isNew && entry->second != factory) throw std::logic_error(fmt::format("Two views are named {}.", name));
}

Element Templates::Read(std::string_view key) {
  const auto source = _sources.find(key);
  // A source given to Define takes precedence over an asset with the same key.
  return Element::Parse(source != _sources.end() ? source->second : _assets->LoadText(key), std::string(key) + ".xml");
}

void Templates::LoadStyles() {
  if (std::exchange(_hasStyles, true) || !(_sources.contains(StylesKey) || _assets->IsKnown(StylesKey))) return;
  for (Element& entry : Read(StylesKey).children) {
    const std::string name = entry.Take("name");
    if (entry.tag == "color") {
      _palette[name] = Attributes(entry, *this).GetColor("value");
    } else {
      // Styles are stored in the order they are listed, so one can build only on those above it.
      ApplyStyles(entry);
      _styles[name] = std::make_unique<Element>(std::move(entry));
    }
  }
}

std::optional<Color> Templates::FindColor(std::string_view name) const {
  const auto color = _palette.find(name);
  return color == _palette.end() ? std::nullopt : std::optional(color->second);
}

Sprite Templates::FindSprite(std::string_view name) { return _assets->FindSprite(name); }

Attributes Templates::GetStyle(std::string_view name) {
  LoadStyles();
  const auto style = _styles.find(name);
  if (style == _styles.end()) throw TemplateError(fmt::format("There is no style \"{}\".", name));
  return {*style->second, *this};
}

const Element& Templates::Expanded(std::string_view key) {
  const auto [entry, isNew] = _expanded.try_emplace(std::string(key));
  // An entry that is still null is being expanded further up the call stack, as when A includes B
  // and B includes A.
  if (!isNew && !entry->second) throw TemplateError(fmt::format("{}.xml includes itself.", key));
  if (!isNew) return *entry->second;
  std::vector<std::string> includes;
  // Nested calls report to the list of the call around them. The old pointer must come back on
  // both ways out, because `includes` dies with this call.
  std::vector<std::string>* const outer = std::exchange(_includesRead, &includes);
  try {
    Element root = Read(key);
    if (!root.IsNode()) root.Fail("the root must be a node");
    Expand(root);
    if (!root.Find("name")) root.Set({"name", std::string(key)});
    entry->second = std::make_unique<Element>(std::move(root));
  } catch (...) {
    _includesRead = outer;
    // Without this the null entry would stay, and the next attempt would be taken for a template
    // that includes itself.
    _expanded.erase(entry);
    throw;
  }
  _includesRead = outer;
  if (outer) {
    // If A includes B and B includes C, B's list is {C} and A's becomes {B, C}. A template that
    // was already cached returns early above and joins no list, so it is not dropped along with A.
    outer->push_back(entry->first);
    outer->insert(outer->end(), includes.begin(), includes.end());
  }
  _firstIncluded[entry->first] = std::move(includes);
  return *entry->second;
}

void Templates::Expand(Element& element) {
  // Children come first, so what Include moves into the other template is already expanded. That
  // template comes expanded from the cache, so the result needs no second pass.
  for (Element& child : element.children) Expand(child);
  if (element.tag == "Include") {
    Include(element, element.Take("template"));
  } else if (element.IsNode() && element.tag != "Node" && !Factories().contains(element.tag)) {
    Include(element, std::string(element.tag));
  }
}

void Templates::Include(Element& element, const std::string& key) {
  if (!_sources.contains(key) && !_assets->IsKnown(key)) {
    element.Fail(fmt::format("\"{}\" is neither a registered view nor a template", key));
  }
  // This is a copy, because the merge changes it and the cached template serves other includes.
  Element included = Expanded(key);
  // A template built on another keeps that one's forwarding and adds its own.
  const std::string forward = fmt::format("{} {}", included.ValueOf("forward"), element.Take("forward"));
  const std::string slot = element.Take("slot");
  included.file = element.file;
  included.line = element.line;
  Merge(included, std::move(element));
  // Set after the merge, which has to route this element's attributes by the included template's
  // own rules. The joined rules are for whoever includes the result. The same goes for the slot,
  // which stays as it was if the element names none.
  included.Set({"forward", forward});
  if (!slot.empty()) included.Set({"slot", slot});
  element = std::move(included);
}

void Templates::ApplyStyles(Element& element) {
  // Both have done their work once the includes are expanded, so they are taken off before the
  // element is built.
  element.Take("forward");
  element.Take("slot");
  const std::vector<std::string> names = SplitWords(element.Take("style"));
  // Goes from the last name to the first and fills only gaps. With style="a b", b wins over a, and
  // what the element itself states wins over both.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const auto style = _styles.find(*name);
    if (style == _styles.end()) element.Fail(fmt::format("there is no style \"{}\"", *name));
    for (const Element::Attribute& attribute : style->second->attributes) {
      if (!element.Find(attribute.name)) element.Set({attribute.name, attribute.value, true});
    }
  }
  for (Element& child : element.children) ApplyStyles(child);
}

void Templates::Build(const Element& element, Node& node, std::vector<Built>& built) {
  const Attributes attributes(element, *this);
  node._name = attributes.GetText("name", element.tag);
  node._isActive = false;
  node.Configure(attributes);

  // Children are built before this node's own components, so `built` lists a child's components
  // ahead of its parent's, and Instantiate binds and configures them in that order.
  for (const Element& childElement : element.children) {
    if (!childElement.IsNode()) continue;
    Node& child = *node._children.emplace_back(node.Make<Node>());
    child._parent = &node;
    Build(childElement, child, built);
  }

  std::vector<std::string> types = attributes.GetWords("with");
  if (element.tag != "Node") types.insert(types.begin(), element.tag);
  for (const std::string& type : types) {
    const auto factory = Factories().find(type);
    if (factory == Factories().end()) element.Fail(fmt::format("\"{}\" is no registered view", type));
    const Ref<Component> component = factory->second(node);
    // `enabled` applies to the component named by the tag, not to those added through `with`.
    if (type == element.tag) component->_isEnabled = attributes.GetBool("enabled", true);
    node.Enlist(*component);
    built.push_back({component, &element});
  }
}

Element& Templates::Styled(std::string_view key) {
  LoadStyles();
  auto styled = _styled.find(key);
  if (styled == _styled.end()) {
    // Styles go on a copy, so that a template including this one still gets the names in `style`
    // and can add to them. A failure here leaves no half-styled entry in the cache.
    auto element = std::make_unique<Element>(Expanded(key));
    ApplyStyles(*element);
    styled = _styled.emplace(key, std::move(element)).first;
  }
  return *styled->second;
}

bool Templates::Prepare(std::string_view key) {
  if (_styled.contains(key)) return false;
  ++_buildCount;
  Styled(key);
  return true;
}

void Templates::Drop(std::string_view key) {
  if (const auto styled = _styled.find(key); styled != _styled.end()) _styled.erase(styled);
  // One being expanded, as when a template that includes it is, stays for that.
  if (const auto expanded = _expanded.find(key); expanded != _expanded.end() && expanded->second) {
    _expanded.erase(expanded);
    if (const auto included = _firstIncluded.find(key); included != _firstIncluded.end())
      _firstIncluded.erase(included);
  }
}

Ref<Node> Templates::Instantiate(Scope& scope, std::string_view key, Node* parent) {
  ++_buildCount;
  const Element& element = Styled(key);

  const Ref<Node> root = scope.Make<Node>();
  try {
    std::vector<Built> built;
    Build(element, *root, built);
    // All components are bound before the first is configured, so Configure can count on the
    // bindings of the whole template.
    for (const auto& [component, source] : built) {
      try {
        component->BindChildren();
      } catch (const TemplateError& error) {
        source->Fail(error.what());
      }
    }
    for (const auto& [component, source] : built) component->Configure(Attributes(*source, *this));
    // Attributes are marked as they are read, so the check makes sense only after everything is
    // configured. The mark on the root keeps later builds from repeating it.
    if (!element.isRead) CheckAllRead(element);
    element.isRead = true;
  } catch (...) {
    root->Destroy();
    throw;
  }
  // The parent is touched only now, so a failed build leaves it unchanged.
  root->SetParent(parent, Keep::LocalPose);
  root->RefreshActivity();
  HoldFor(scope, key);
  return root;
}

void Templates::HoldFor(Scope& scope, std::string_view key) {
  auto builders = _builders.find(key);
  if (builders == _builders.end()) builders = _builders.emplace(std::string(key), std::vector<const Scope*>()).first;
  // A scope is recorded once for a key, however often it builds the template, and so registers one
  // callback for it.
  if (std::ranges::find(builders->second, &scope) != builders->second.end()) return;
  builders->second.push_back(&scope);
  // The callback holds its own copy of the key, since the view may refer to text that is gone when
  // the scope closes.
  scope.OnClosing([this, &scope, key = std::string(key)] {
    const auto held = _builders.find(key);
    if (held == _builders.end()) return;
    std::erase(held->second, &scope);
    if (!held->second.empty()) return;
    _builders.erase(held);
    Forget(key);
  });
}

void Templates::Forget(std::string_view key) {
  const auto included = _firstIncluded.find(key);
  std::vector<std::string> includes;
  // The list is moved out first because Drop erases the entry that holds it.
  if (included != _firstIncluded.end()) includes = std::move(included->second);
  Drop(key);
  // What was first read for it goes too, unless an open scope has built it since.
  for (const std::string& include : includes) {
    if (!_builders.contains(include)) Drop(include);
  }
}

Ref<Node> InstantiateNode(const Object& owner, std::string_view key, Node* parent) {
  return owner.GetScope().Resolve<Templates>().Instantiate(owner.GetScope(), key, parent);
}

}  // namespace Kelvo::Engine
