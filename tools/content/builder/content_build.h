#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/catalogue.h"
#include "tools/content/builder/picture_set.h"
#include "tools/content/builder/source_text.h"

namespace Kelvo::Tools {

enum class Delivery {
  Shipped,
  Downloadable,
  // Downloadable, and listed only by the secondary catalogue.
  Secondary,
};

// How the game finds an output.
struct Publication {
  std::string key;
  std::vector<std::string> labels;
  Delivery delivery = Delivery::Shipped;
  // The file that errors name; by default the job's name.
  std::string source;
  // For atlases whose sprites are found only through this name: their names may repeat another scope's, but never
  // those of everyone's sprites.
  std::string scope;
};

// A sprite still to be drawn. Its <svg> may use <picture>, `border` and `density`: see docs/content.md.
struct SpriteArt {
  std::string name;
  std::string svg;
  std::string source;
};

// Everything that a job's result depends on.
class Stamp {
 public:
  Stamp& Add(std::string_view text);
  // A file, or every file below a folder.
  Stamp& AddPath(const Path& path);
  const std::string& Digest() const { return _digest; }

 private:
  std::string _digest;
};

// Takes what one job makes.
class JobOutput {
 public:
  void Add(Publication publication, std::string_view bytes);
  // Draws and packs the sprites into atlases with the keys "<key>/0", "<key>/1", ...
  void AddSprites(Publication publication, const std::vector<SpriteArt>& sprites);

 private:
  friend class ContentBuild;
  JobOutput(std::string job, const Engine::ContentLayout& layout, const PictureSet& pictures)
      : _job(std::move(job)), _layout(layout), _pictures(pictures) {}
  Engine::CatalogueEntry& Store(Publication publication, std::string_view bytes);

  std::string _job;
  const Engine::ContentLayout& _layout;
  const PictureSet& _pictures;
  std::vector<Engine::CatalogueEntry> _main;
  std::vector<Engine::CatalogueEntry> _secondary;
};

// One run of the tool: steps plan jobs, and then those whose inputs have changed run side by side.
class ContentBuild {
 public:
  // The folders of content/ named in `leftOut` are not built.
  ContentBuild(const Path& project, const Path& output, std::set<std::string> leftOut = {});

  const Path& Project() const { return _project; }
  const Engine::ContentLayout& Layout() const { return _layout; }
  const PictureSet& Pictures() const { return _pictures; }
  // The folders of content/, but for content/server and those left out.
  std::vector<Path> Features() const;
  // As errors show it: relative to the project.
  std::string NameOf(const Path& file) const;
  // The key with the delivery and labels that the feature's publish.txt gives it.
  Publication Publish(const Path& feature, std::string key) const;

  // `make` runs on any thread, unless an earlier run had the same name and inputs. The calling step's source file,
  // the builder's own sources and the picture set count as inputs by themselves.
  void AddJob(std::string name, Stamp inputs, std::function<void(JobOutput&)> make,
              std::source_location step = std::source_location::current());
  // A job that publishes a file as it is, once `check` has not thrown.
  void AddCopy(Publication publication, const Path& file, std::function<void(const std::string&)> check = {});

  // Writes the catalogues and removes stale outputs. Returns how many jobs had to run; throws with every failure.
  int Run();

 private:
  struct Job {
    std::string stamp;
    std::function<void(JobOutput&)> make;
    JobOutput output;
    std::string failure;
  };

  Path RecordOf(const Job& job, std::string_view catalogue) const;
  bool Restore(Job& job) const;
  void Execute(Job& job) const;
  void WriteCatalogues() const;

  Path _project;
  Engine::ContentLayout _layout;
  std::set<std::string> _leftOut;
  PictureSet _pictures;
  Stamp _builderStamp;
  std::vector<Job> _jobs;
};

// A file in steps/ joins the tool with: const ContentStep Step("levels", PlanLevels);
class ContentStep {
 public:
  using Plan = void (*)(ContentBuild&);

  ContentStep(std::string name, Plan plan) { All()[std::move(name)] = plan; }
  static std::map<std::string, Plan>& All();
};

// These leave the time of an unchanged file alone, and nothing but `keep` below `folder`.
void WriteIfChanged(const Path& path, std::string_view bytes);
void RemoveAllBut(const Path& folder, const std::set<Path>& keep);

}  // namespace Kelvo::Tools
