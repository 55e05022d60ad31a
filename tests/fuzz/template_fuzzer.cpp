// Any text is either refused, or is a template whose nodes can be built and run.
//
// The engine, with the atlases that it has decoded, is made once: each text gets templates of its own, in a scope of
// its own, so that a run costs the text's own work.

#include "engine/assets/catalogue.h"
#include "engine/host/engine_installer.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/attributes.h"
#include "engine/scene/node.h"
#include "engine/scene/templates.h"

namespace {

using namespace Kelvo::Engine;

Runtime& SharedRuntime() {
  static Runtime* const runtime = [] {
    auto* made = new Runtime({.seed = 1});
    Scope& scope = made->ProcessScope();
    InstallEngine(scope, {.dataFolder = std::filesystem::temp_directory_path() / "pebblemoor-template-fuzzer"});
    scope.Build();
    return made;
  }();
  return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Runtime& runtime = SharedRuntime();
  const std::shared_ptr<Scope> scope = runtime.ProcessScope().CreateChild("Fuzzed");
  scope->Bind<Templates>();
  scope->Build();

  Templates& templates = scope->Resolve<Templates>();
  templates.Define("Fuzzed", {reinterpret_cast<const char*>(data), size});
  try {
    const Kelvo::Ref<Node> root = templates.Instantiate(*scope, "Fuzzed", nullptr);
    runtime.Step(0.1f);
    root->Destroy();
  } catch (const TemplateError&) {
  } catch (const AssetError&) {
  } catch (const std::logic_error&) {
    // One of the game's views, whose services are not bound here.
  }
  scope->Close().RunSilent();
  runtime.Step(0);
  return 0;
}
