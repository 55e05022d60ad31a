// Each feature's art/*.svg and pictures.txt become its atlases, split by its pages.txt, and each folder
// atlases/<Scope>/ with the same two an atlas of its own.
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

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

// A line of pages.txt, "page sprite...": the page's sprites share atlases of their own, so that a screen that draws
// only those, such as the town with its header and footer, holds none of the feature's other pictures.
struct Page {
  SourceLine line;
  std::string name;
  std::vector<std::string> sprites;
};

std::vector<Page> ReadPages(const Path& feature) {
  std::vector<Page> pages;
  std::set<std::string> named;
  for (const SourceLine& line : ReadSourceLines(feature / "pages.txt")) {
    std::vector<std::string> words = line.Words();
    if (words.size() < 2) line.Fail("expected a page's name and its sprites");
    for (auto sprite = words.begin() + 1; sprite != words.end(); ++sprite) {
      if (!named.insert(*sprite).second) line.Fail(fmt::format("the sprite '{}' is on two pages", *sprite));
    }
    pages.push_back({line, words[0], {words.begin() + 1, words.end()}});
  }
  return pages;
}

// Moves each page's sprites out of the others.
std::vector<std::pair<std::string, std::vector<SpriteArt>>> TakePages(std::vector<SpriteArt>& sprites,
                                                                      const std::vector<Page>& pages) {
  std::vector<std::pair<std::string, std::vector<SpriteArt>>> taken;
  for (const Page& page : pages) {
    auto& members = taken.emplace_back(page.name, std::vector<SpriteArt>{}).second;
    for (const std::string& name : page.sprites) {
      const auto found = std::ranges::find(sprites, name, &SpriteArt::name);
      if (found == sprites.end()) page.line.Fail(fmt::format("the feature has no sprite '{}' outside a set", name));
      members.push_back(std::move(*found));
      sprites.erase(found);
    }
  }
  return taken;
}

// A sprite named "Set[name]" belongs to the set's own atlases, which carry the set's name as a label, so that a game
// may download one set of pictures alone; the feature's other sprites share its atlases.
void AddArt(JobOutput& output, const Publication& feature, std::vector<SpriteArt> sprites,
            const std::vector<Page>& pages) {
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
  for (auto& [page, members] : TakePages(shared, pages)) {
    Publication publication = feature;
    publication.key += "/" + page;
    output.AddSprites(publication, members);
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
                 Stamp()
                     .AddPath(feature / "art")
                     .AddPath(feature / "pictures.txt")
                     .AddPath(feature / "pages.txt")
                     .AddPath(feature / "publish.txt"),
                 [=, &build](JobOutput& output) {
                   AddArt(output, publication, ReadArt(build, feature / "art", feature / "pictures.txt"),
                          ReadPages(feature));
                 });
    PlanScopedArt(build, feature);
  }
}

const ContentStep Step("art", PlanArt);

}  // namespace
}  // namespace Kelvo::Tools
