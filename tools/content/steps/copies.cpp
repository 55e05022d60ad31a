// What the programs read as it was written: templates, tables and the server's files.
#include <nlohmann/json.hpp>

#include "engine/assets/files.h"
#include "tools/content/builder/content_build.h"
#include "tools/content/builder/svg.h"

namespace Kelvo::Tools {
namespace {

void CheckJson(std::string_view text) { std::ignore = nlohmann::json::parse(text); }

struct CopiedKind {
  // Also a label of every file in it.
  const char* folder;
  const char* extension;
  void (*check)(std::string_view);
  // Whether subfolders are part of the key, as in "Build/GooglePlayBuild".
  bool keyHasFolders;
};

constexpr CopiedKind CopiedKinds[] = {
    {"templates", ".xml", CheckXml, true},
    {"tables", ".json", CheckJson, true},
};

void CopyServerFiles(const ContentBuild& build) {
  const Path from = build.Project() / "content/server";
  std::set<Path> copies;
  for (const Path& file : FilesBelow(from)) {
    const Path copy = build.Layout().ServerFiles() / file.lexically_relative(from);
    WriteIfChanged(copy, Engine::ReadAssetFile(file));
    copies.insert(copy);
  }
  RemoveAllBut(build.Layout().ServerFiles(), copies);
}

void PlanCopies(ContentBuild& build) {
  for (const Path& feature : build.Features()) {
    for (const auto& [folder, extension, check, keyHasFolders] : CopiedKinds) {
      for (const Path& file : FilesBelow(feature / folder, extension)) {
        const Path key = keyHasFolders ? file.lexically_relative(feature / folder).replace_extension() : file.stem();
        Publication publication = build.Publish(feature, key);
        publication.labels.emplace_back(folder);
        build.AddCopy(std::move(publication), file, check);
      }
    }
  }
  CopyServerFiles(build);
}

const ContentStep Step("copies", PlanCopies);

}  // namespace
}  // namespace Kelvo::Tools
