// Each feature's art/*.svg and pictures.txt become its atlases, and each folder atlases/<Scope>/ with the same two an
// atlas of its own.
#include <algorithm>
#include <map>

#include "engine/assets/files.h"
#include "tools/content/builder/content_build.h"
#include "tools/content/builder/svg.h"

namespace Kelvo::Tools {
namespace {

std::vector<SpriteArt> ReadArt(const ContentBuild& build, const Path& art, const Path& pictures) {
  std::vector<SpriteArt> sprites;
  for (const Path& file : FilesBelow(art, ".svg")) {
    const auto variants = ExpandVariants({file.stem(), Engine::ReadAssetFile(file), build.NameOf(file)});
    sprites.insert(sprites.end(), variants.begin(), variants.end());
  }
  for (const SourceLine& line : ReadSourceLines(pictures)) {
    const auto words = line.Words();
    if (words.size() != 3) line.Fail("expected a sprite name, a picture name and a size");
    sprites.push_back(PictureArt(words[0], words[1], line.Number(words[2]), line.place));
  }
  return sprites;
}

// A sprite named "Set[name]" belongs to the set's own atlases, which carry the set's name as a label, so that a game
// may download one set of pictures alone; the feature's other sprites share its atlases.
void AddArt(JobOutput& output, const Publication& feature, std::vector<SpriteArt> sprites) {
  std::map<std::string, std::vector<SpriteArt>> sets;
  std::vector<SpriteArt> shared;
  for (SpriteArt& sprite : sprites) {
    const size_t open = sprite.name.find('[');
    if (open == std::string::npos || open == 0 || !sprite.name.ends_with(']')) {
      shared.push_back(std::move(sprite));
      continue;
    }
    sets[sprite.name.substr(0, open)].push_back(std::move(sprite));
  }
  if (!shared.empty() || sets.empty()) output.AddSprites(feature, shared);
  for (auto& [set, members] : sets) {
    Publication publication = feature;
    publication.key = set;
    publication.labels.push_back(set);
    output.AddSprites(publication, members);
  }
}

// A view whose art is chosen by a key finds it through the scope, so that two scopes may each draw a "header". The
// scope is also a label of the atlas, by which it is downloaded; publish.txt gives its delivery under its name.
void PlanScopedArt(ContentBuild& build, const Path& feature) {
  if (!std::filesystem::is_directory(feature / "atlases")) return;
  std::vector<Path> folders;
  for (const auto& folder : std::filesystem::directory_iterator(feature / "atlases")) {
    if (folder.is_directory()) folders.push_back(folder.path());
  }
  std::ranges::sort(folders);
  for (const Path& path : folders) {
    const std::string scope = path.filename().string();
    Publication publication = build.Publish(feature, scope);
    publication.labels.push_back(scope);
    publication.scope = scope;
    build.AddJob(build.NameOf(path), Stamp().AddPath(path).AddPath(feature / "publish.txt"),
                 [=, &build](JobOutput& output) {
                   output.AddSprites(publication, ReadArt(build, path, path / "pictures.txt"));
                 });
  }
}

void PlanArt(ContentBuild& build) {
  for (const Path& feature : build.Features()) {
    Publication publication = build.Publish(feature, "art");
    publication.key = "art/" + feature.filename().string();
    build.AddJob(build.NameOf(feature / "art"),
                 Stamp().AddPath(feature / "art").AddPath(feature / "pictures.txt").AddPath(feature / "publish.txt"),
                 [=, &build](JobOutput& output) {
                   AddArt(output, publication, ReadArt(build, feature / "art", feature / "pictures.txt"));
                 });
    PlanScopedArt(build, feature);
  }
}

const ContentStep Step("art", PlanArt);

}  // namespace
}  // namespace Kelvo::Tools
