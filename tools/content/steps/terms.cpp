// Every feature's terms.tsv is merged into one table for each language.
#include <nlohmann/json.hpp>

#include "tools/content/builder/content_build.h"

namespace Kelvo::Tools {
namespace {

// The columns after the key.
constexpr std::array Languages = {"English", "Japanese"};

// Builds one JSON object per language, from key to text. A key may recur, even in another
// feature's file, only if its whole line is the same; otherwise the later line fails and names the
// place of the first.
void MergeTerms(const std::vector<Path>& files, JobOutput& output) {
  std::map<std::string, SourceLine> terms;
  std::array<nlohmann::json, Languages.size()> tables;
  // A default json is null, so without this a build with no terms would write null rather than an
  // empty object.
  tables.fill(nlohmann::json::object());
  for (const Path& file : files) {
    for (const SourceLine& line : ReadSourceLines(file)) {
      const auto columns = Split(line.text, '\t');
      if (columns.size() != 1 + Languages.size()) line.Fail("expected a key, English and Japanese, parted by tabs");
      // emplace keeps an entry that is already there, so a new key is compared with itself and
      // passes.
      const SourceLine& first = terms.emplace(columns[0], line).first->second;
      if (first.text != line.text) line.Fail(fmt::format("'{}' has other texts in {}", columns[0], first.place));
      for (size_t index = 0; index < Languages.size(); ++index) {
        // A backslash and an n in the file become a real line break.
        tables[index][columns[0]] = ReplaceAll(columns[1 + index], "\\n", "\n");
      }
    }
  }
  for (size_t index = 0; index < Languages.size(); ++index) {
    output.Add({.key = fmt::format("terms/{}", Languages[index])}, tables[index].dump());
  }
}

void PlanTerms(ContentBuild& build) {
  std::vector<Path> files;
  Stamp inputs;
  for (const Path& feature : build.Features()) inputs.AddPath(files.emplace_back(feature / "terms.tsv"));
  build.AddJob("content/*/terms.tsv", inputs, [files](JobOutput& output) { MergeTerms(files, output); });
}

const ContentStep Step("terms", PlanTerms);

}  // namespace
}  // namespace Kelvo::Tools
