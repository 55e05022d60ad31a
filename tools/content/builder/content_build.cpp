/*
 * Turns content sources into files named by their digest, listed in a main and a secondary
 * catalogue, and repeats only the work whose inputs have changed. Jobs are first queued, each with
 * a stamp of its inputs. Run then shares them out among threads, where each job is either restored
 * from the records of an earlier run or executed and recorded. Only once every job has succeeded
 * are names compared across jobs, the catalogues written and files no longer in use removed.
 */
#include "tools/content/builder/content_build.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/assets/files.h"
#include "tools/content/builder/atlas_packer.h"
#include "tools/content/builder/png_writer.h"
#include "tools/content/builder/svg.h"

namespace Kelvo::Tools {

using Engine::CatalogueEntry;
using Engine::ReadAssetFile;
namespace fs = std::filesystem;

namespace {

// The name comes from the bytes alone, so equal outputs within a folder share one file. Secondary
// entries count as downloadable here.
Path FileOf(const Engine::ContentLayout& layout, const CatalogueEntry& entry) {
  return (entry.downloadable ? layout.RemoteFiles() : layout.ShippedFiles()) / entry.digest;
}

Delivery ParseDelivery(const SourceLine& line, const std::string& word) {
  if (word == "shipped") return Delivery::Shipped;
  if (word == "downloadable") return Delivery::Downloadable;
  if (word == "secondary") return Delivery::Secondary;
  line.Fail("expected a key, then shipped, downloadable or secondary, then labels");
}

// Keys and sprite names are each global, but for the sprites of a scoped atlas, whose names are unique within their
// scope and apart from the global ones.
void RequireUniqueNames(const std::vector<CatalogueEntry>& entries) {
  // Keys and sprites share this map. The words "the key" or "the sprite" in front keep them apart
  // and also serve as the error's text.
  std::map<std::string, std::string> owners;
  const auto claim = [&](const std::string& name, const std::string& source) {
    const auto [owner, isNew] = owners.emplace(name, source);
    if (!isNew) throw ContentError(fmt::format("{}: {} is also made by {}", source, name, owner->second));
  };
  for (const auto& entry : entries) {
    claim(fmt::format("the key '{}'", entry.key), entry.source);
    if (!entry.scope.empty()) continue;
    for (const auto& sprite : entry.sprites) claim(fmt::format("the sprite '{}'", sprite.name), entry.source);
  }
  // A second pass, because a scoped sprite can be compared only once all the global ones are
  // known, whatever the order of the entries.
  for (const auto& entry : entries) {
    if (entry.scope.empty()) continue;
    for (const auto& sprite : entry.sprites) {
      const auto global = owners.find(fmt::format("the sprite '{}'", sprite.name));
      if (global != owners.end()) {
        throw ContentError(fmt::format("{}: the sprite '{}' of the scope '{}' is also made by {}", entry.source,
                                       sprite.name, entry.scope, global->second));
      }
      claim(fmt::format("the sprite '{}' of the scope '{}'", sprite.name, entry.scope), entry.source);
    }
  }
}

}  // namespace

Stamp& Stamp::Add(std::string_view text) {
  // Each text is digested before it is joined on, which keeps the boundaries: "ab" then "c" gives
  // another stamp than "a" then "bc". The order of the calls counts too.
  _digest = Engine::ContentDigest(_digest + Engine::ContentDigest(text));
  return *this;
}

// A single file adds only its bytes. A folder also adds each file's relative path, so renaming a
// file inside it changes the stamp.
Stamp& Stamp::AddPath(const Path& path) {
  if (fs::is_regular_file(path)) return Add(ReadAssetFile(path));
  for (const Path& file : FilesBelow(path)) Add(file.lexically_relative(path).string()).AddPath(file);
  return *this;
}

void JobOutput::Add(Publication publication, std::string_view bytes) { Store(std::move(publication), bytes); }

// One sprite that cannot be drawn fails the whole job, before any page is stored.
void JobOutput::AddSprites(Publication publication, const std::vector<SpriteArt>& sprites) {
  std::vector<DrawnSprite> drawn;
  for (const auto& [name, svg, source] : sprites) {
    try {
      drawn.push_back(DrawSprite(name, svg, _pictures));
    } catch (const std::exception& error) {
      throw ContentError(fmt::format("{}: sprite '{}': {}", source, name, error.what()));
    }
  }
  int index = 0;
  for (Atlas& atlas : PackAtlases(std::move(drawn))) {
    Publication page = publication;
    page.key = fmt::format("{}/{}", publication.key, index++);
    const std::vector<uint8_t> png = EncodeUnpredictedPng(atlas.pixels);
    // The reference is used up before the next page is stored, as adding to the list may move its
    // entries.
    CatalogueEntry& entry = Store(std::move(page), std::string(png.begin(), png.end()));
    entry.atlasSize = {atlas.pixels.width, atlas.pixels.height};
    entry.sprites = std::move(atlas.regions);
    entry.scope = publication.scope;
  }
}

CatalogueEntry& JobOutput::Store(Publication publication, std::string_view bytes) {
  // Only the key and the labels are moved out; the delivery is still read below to choose the
  // list.
  CatalogueEntry entry{.key = std::move(publication.key),
                       .labels = std::move(publication.labels),
                       .source = publication.source.empty() ? _job : publication.source,
                       .digest = Engine::ContentDigest(bytes),
                       .size = std::ssize(bytes),
                       .downloadable = publication.delivery != Delivery::Shipped};
  WriteIfChanged(FileOf(_layout, entry), bytes);
  return (publication.delivery == Delivery::Secondary ? _secondary : _main).emplace_back(std::move(entry));
}

ContentBuild::ContentBuild(const Path& project, const Path& output, std::set<std::string> leftOut)
    : _project(project),
      _layout{output},
      _leftOut(std::move(leftOut)),
      _pictures(project / "build/pictures/icons.json") {
  // Digested once and added to every job's stamp, so a change to the builder or to the pictures'
  // version makes all jobs run again.
  _builderStamp.AddPath(project / "tools/content/builder").AddPath(project / "build/pictures/version");
}

std::vector<Path> ContentBuild::Features() const {
  std::vector<Path> features;
  for (const auto& item : fs::directory_iterator(_project / "content")) {
    const std::string name = item.path().filename().string();
    if (item.is_directory() && name != "server" && !_leftOut.contains(name)) features.push_back(item.path());
  }
  // The directory iterator promises no order. Sorting gives steps that walk the features the same
  // order in each run.
  std::ranges::sort(features);
  return features;
}

std::string ContentBuild::NameOf(const Path& file) const { return file.lexically_proximate(_project).string(); }

// A key that publish.txt does not mention is shipped without labels; if several lines name it, the
// last one wins.
Publication ContentBuild::Publish(const Path& feature, std::string key) const {
  Publication publication{.key = std::move(key)};
  for (const SourceLine& line : ReadSourceLines(feature / "publish.txt")) {
    const auto words = line.Words();
    if (words[0] != publication.key) continue;
    publication.delivery = ParseDelivery(line, words.size() > 1 ? words[1] : "");
    // Two words are certain here, since a missing delivery is passed on as an empty word, which
    // ParseDelivery rejects.
    publication.labels.assign(words.begin() + 2, words.end());
  }
  return publication;
}

void ContentBuild::AddJob(std::string name, Stamp inputs, std::function<void(JobOutput&)> make,
                          std::source_location step) {
  // The name is an input because the recorded entries carry it as their source by default.
  inputs.Add(name).Add(_builderStamp.Digest());
  inputs.AddPath(_project / "tools/content/steps" / Path(step.file_name()).filename());
  // The output refers to this build's own layout and pictures, so the build must stay in place
  // while it holds jobs.
  _jobs.push_back({.stamp = inputs.Digest(), .make = std::move(make), .output = {name, _layout, _pictures}});
}

void ContentBuild::AddCopy(Publication publication, const Path& file, std::function<void(const std::string&)> check) {
  Stamp inputs;
  // Key, delivery and labels are stored in the recorded entries. Were they not inputs, a changed
  // label on an unchanged file would be restored with its old value.
  inputs.AddPath(file).Add(publication.key).Add(std::to_string(static_cast<int>(publication.delivery)));
  for (const auto& label : publication.labels) inputs.Add(label);
  // Captures by value, as the job runs long after this call has returned.
  AddJob(NameOf(file), inputs, [=](JobOutput& output) {
    const std::string bytes = ReadAssetFile(file);
    if (check) check(bytes);
    output.Add(publication, bytes);
  });
}

int ContentBuild::Run() {
  std::atomic<size_t> next = 0;
  std::atomic<int> jobsRun = 0;
  {
    // The hardware may report zero threads, hence at least one. Leaving the block joins the
    // workers, so everything below reads finished jobs.
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) {
      worker = std::jthread([&] {
        // Each increment hands an index to exactly one worker, so no two threads touch the same
        // job.
        for (size_t index = next++; index < _jobs.size(); index = next++) {
          if (Restore(_jobs[index])) continue;
          Execute(_jobs[index]);
          ++jobsRun;
        }
      });
    }
  }

  // Gathered in the order of the jobs, so the message does not depend on which thread ended first.
  std::string failures;
  for (const Job& job : _jobs) {
    if (!job.failure.empty()) failures += (failures.empty() ? "" : "\n") + job.failure;
  }
  // Throwing here leaves the earlier catalogues and outputs as they were. The jobs that succeeded
  // keep their records and can be restored next time.
  if (!failures.empty()) throw ContentError(failures);
  WriteCatalogues();
  return jobsRun;
}

Path ContentBuild::RecordOf(const Job& job, std::string_view catalogue) const {
  return _layout.root / "stamps" / fmt::format("{}.{}", job.stamp, catalogue);
}

bool ContentBuild::Restore(Job& job) const {
  const auto restore = [&](std::string_view catalogue) {
    auto entries = Engine::ParseCatalogue(ReadAssetFile(RecordOf(job, catalogue)), job.output._job);
    for (const auto& entry : entries) {
      if (!fs::exists(FileOf(_layout, entry))) throw Engine::AssetError(entry.key);
    }
    return entries;
  };
  try {
    // Both lists are read before either is assigned. If the second fails, the output is still
    // empty, and Execute does not add its entries to restored ones.
    auto main = restore("main");
    job.output._secondary = restore("secondary");
    job.output._main = std::move(main);
    return true;
  } catch (const Engine::AssetError&) {
    // Never made, or something of it has been lost.
    return false;
  }
}

// Records are written only after the job has succeeded, so a failed one runs again next time.
// Failures are kept as text because an exception that left a worker thread would end the program.
void ContentBuild::Execute(Job& job) const {
  try {
    job.make(job.output);
    Engine::WriteAssetFile(RecordOf(job, "main"), Engine::FormatCatalogue(job.output._main));
    Engine::WriteAssetFile(RecordOf(job, "secondary"), Engine::FormatCatalogue(job.output._secondary));
  } catch (const ContentError& error) {
    job.failure = error.what();
  } catch (const std::exception& error) {
    job.failure = fmt::format("{}: {}", job.output._job, error.what());
  }
}

void ContentBuild::WriteCatalogues() const {
  std::vector<CatalogueEntry> main;
  std::vector<CatalogueEntry> secondary;
  std::set<Path> inUse;
  // Follows the order of the jobs rather than that in which they finished, which keeps the
  // catalogues' bytes steady between runs.
  for (const Job& job : _jobs) {
    main.insert(main.end(), job.output._main.begin(), job.output._main.end());
    secondary.insert(secondary.end(), job.output._secondary.begin(), job.output._secondary.end());
    inUse.insert({RecordOf(job, "main"), RecordOf(job, "secondary")});
  }
  std::vector<CatalogueEntry> all = main;
  all.insert(all.end(), secondary.begin(), secondary.end());
  // Checked across both catalogues, and before anything is written or removed.
  RequireUniqueNames(all);

  WriteIfChanged(_layout.MainCatalogue(), Engine::FormatCatalogue(main));
  WriteIfChanged(_layout.SecondaryCatalogue(), Engine::FormatCatalogue(secondary));
  for (const auto& entry : all) inUse.insert(FileOf(_layout, entry));
  for (const Path& folder : {_layout.ShippedFiles(), _layout.RemoteFiles(), _layout.root / "stamps"}) {
    RemoveAllBut(folder, inUse);
  }
}

std::map<std::string, ContentStep::Plan>& ContentStep::All() {
  // Steps register from initialisers in several source files, whose order is not fixed. A local
  // static is made at first use, and the map sorts the steps by name.
  static std::map<std::string, Plan> steps;
  return steps;
}

void WriteIfChanged(const Path& path, std::string_view bytes) {
  if (!fs::exists(path) || ReadAssetFile(path) != bytes) Engine::WriteAssetFile(path, bytes);
}

void RemoveAllBut(const Path& folder, const std::set<Path>& keep) {
  for (const Path& file : FilesBelow(folder)) {
    if (!keep.contains(file)) fs::remove(file);
  }
}

}  // namespace Kelvo::Tools
