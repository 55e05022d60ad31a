// Any text is either refused, or is a template whose nodes can be built and run.

#include "engine/assets/catalogue.h"
#include "engine/host/engine_installer.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/attributes.h"
#include "engine/scene/node.h"
#include "engine/scene/templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Kelvo::Engine;
  Runtime runtime({.seed = 1});
  Scope& scope = runtime.ProcessScope();
  InstallEngine(scope, {.dataFolder = std::filesystem::temp_directory_path() / "pebblemoor-template-fuzzer"});
  scope.Build();

  Templates& templates = scope.Resolve<Templates>();
  templates.Define("Fuzzed", {reinterpret_cast<const char*>(data), size});
  try {
    const Kelvo::Ref<Node> root = templates.Instantiate(scope, "Fuzzed", nullptr);
    runtime.Step(0.1f);
    root->Destroy();
  } catch (const TemplateError&) {
  } catch (const AssetError&) {
  } catch (const std::logic_error&) {
    // One of the game's views, whose services are not bound here.
  }
  return 0;
}
