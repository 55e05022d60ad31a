/*
 * Fills a scope with the engine's services, turning EngineOptions into their constructor
 * arguments, and ends with InstallMotion on the same scope. The widgets take another path: a
 * namespace-scope object registers them during static initialisation, with no call from
 * InstallEngine.
 */
#include "engine/host/engine_installer.h"

#include "engine/assets/asset_store.h"
#include "engine/audio/mixer.h"
#include "engine/graphics/picture_gate.h"
#include "engine/http/http_client.h"
#include "engine/motion/motion.h"
#include "engine/runtime/scope.h"
#include "engine/runtime/signal_bus.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/scene/templates.h"
#include "engine/storage/settings.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "engine/view.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_field.h"

namespace Kelvo::Engine {
namespace {

const ViewRegistration<HitArea, Button, Toggle, Slider, ScrollView, RecyclingList, TextField, Row, Column, Grid, Camera>
    Registration;

}  // namespace

void InstallEngine(Scope& scope, const EngineOptions& options) {
  scope.Bind<AppFolders>(options.dataFolder);
  // An empty path picks the constructor without a file, instead of being passed on as a path.
  if (options.settingsFile.empty()) {
    scope.Bind<Settings>();
  } else {
    scope.Bind<Settings>(options.settingsFile);
  }
  scope.Bind<SignalBus>();
  scope.Bind<HttpClient>();
  // Downloads go into a subfolder of the same folder that AppFolders hands out.
  scope.Bind<AssetStore>(ContentLayout::BesideProgram(), options.dataFolder / "downloads", options.mainCatalogue);
  scope.Bind<Terms>();
  scope.Bind<GlyphPredrawer>();
  // The option is false by default, so a caller has to ask for sound.
  scope.Bind<Mixer>(options.isAudible ? Mixer::Output::Device : Mixer::Output::Silent);
  scope.Bind<Stage>().Eager();
  scope.Bind<PictureGate>();
  scope.Bind<Templates>();
  scope.Bind<Input>().Eager();
  InstallMotion(scope);
}

}  // namespace Kelvo::Engine
