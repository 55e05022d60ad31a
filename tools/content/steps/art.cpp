// Each feature's art/*.svg and pictures.txt become its atlases.
#include <map>

#include "engine/assets/files.h"
#include "tools/content/builder/content_build.h"
#include "tools/content/builder/svg.h"

namespace Kelvo::Tools {
namespace {

std::vector<SpriteArt> ReadArt(const ContentBuild& build, const Path& feature) {
  std::vector<SpriteArt> sprites;
  for (const Path& file : FilesBelow(feature / "art", ".svg")) {
    const auto variants = ExpandVariants({file.stem(), Engine::ReadAssetFile(file), build.NameOf(file)});
    sprites.insert(sprites.end(), variants.begin(), variants.end());
  }
  for (const SourceLine& line : ReadSourceLines(feature / "pictures.txt")) {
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

void PlanArt(ContentBuild& build) {
  for (const Path& feature : build.Features()) {
    Publication publication = build.Publish(feature, "art");
    publication.key = "art/" + feature.filename().string();
    build.AddJob(build.NameOf(feature / "art"),
                 Stamp().AddPath(feature / "art").AddPath(feature / "pictures.txt").AddPath(feature / "publish.txt"),
                 [=, &build](JobOutput& output) { AddArt(output, publication, ReadArt(build, feature)); });
  }
}

const ContentStep Step("art", PlanArt);

}  // namespace
}  // namespace Kelvo::Tools
