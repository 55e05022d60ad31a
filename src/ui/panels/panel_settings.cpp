/*
 * Reads the scene table from JSON once, at construction, and afterwards answers from memory. Each
 * kind of scene is a list of its own, so one name can be in several, such as an external scene
 * that is also remote.
 */
#include "ui/panels/panel_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Ui {
namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

}  // namespace

PanelSettings::PanelSettings() {
  const auto json = nlohmann::json::parse(GetScope().Resolve<AssetStore>().LoadText("PanelSettings"));
  // `at` throws for a missing key, so all five have to be present, even those whose list is empty.
  json.at("InitialPanelIndex").get_to(_table.initialPanelIndex);
  json.at("Panels").get_to(_table.panels);
  json.at("External").get_to(_table.external);
  json.at("RemoteScenes").get_to(_table.remoteScenes);
  json.at("Parents").get_to(_table.parents);
}

bool PanelSettings::IsPanel(std::string_view scene) const { return Contains(_table.panels, scene); }
bool PanelSettings::IsExternal(std::string_view scene) const { return Contains(_table.external, scene); }
bool PanelSettings::IsRemote(std::string_view scene) const { return Contains(_table.remoteScenes, scene); }

std::string PanelSettings::ParentOf(const std::string& scene) const {
  const auto parent = _table.parents.find(scene);
  return parent == _table.parents.end() ? std::string() : parent->second;
}

}  // namespace Kelvo::Lumora::Ui
