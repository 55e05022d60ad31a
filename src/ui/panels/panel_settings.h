#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core.h"

namespace Kelvo::Lumora::Ui {

// Which scenes there are and how they are shown: the table "PanelSettings".
class PanelSettings final : public Object {
 public:
  struct Table {
    int initialPanelIndex = 0;
    // The strip, from left to right.
    std::vector<std::string> panels;
    // Shown one at a time in place of the strip.
    std::vector<std::string> external;
    // Downloaded before they are loaded.
    std::vector<std::string> remoteScenes;
    // The scene in whose scope another's lies. A scene without one lies in the process scope.
    std::map<std::string, std::string> parents;
  };

  PanelSettings();
  explicit PanelSettings(Table table) : _table(std::move(table)) {}

  int InitialPanelIndex() const { return _table.initialPanelIndex; }
  const std::vector<std::string>& Panels() const { return _table.panels; }
  bool IsPanel(std::string_view scene) const;
  bool IsExternal(std::string_view scene) const;
  bool IsRemote(std::string_view scene) const;
  // Empty if it has none.
  std::string ParentOf(const std::string& scene) const;

 private:
  Table _table;
};

}  // namespace Kelvo::Lumora::Ui
