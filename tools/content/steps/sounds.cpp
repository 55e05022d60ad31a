// Each score in a feature's sounds/ becomes a WAV.
#include "tools/content/builder/content_build.h"
#include "tools/content/builder/synthesiser.h"

namespace Kelvo::Tools {
namespace {

// Plans one job for each file below a feature's sounds folder. The publication is worked out while
// planning and copied into the job, which reads and synthesises the score only when it runs.
void PlanSounds(ContentBuild& build) {
  for (const Path& feature : build.Features()) {
    for (const Path& file : FilesBelow(feature / "sounds")) {
      const Publication publication = build.Publish(feature, file.stem());
      build.AddJob(build.NameOf(file), Stamp().AddPath(file).AddPath(feature / "publish.txt"),
                   [=](JobOutput& output) { output.Add(publication, SynthesiseWav(ReadSourceLines(file))); });
    }
  }
}

const ContentStep Step("sounds", PlanSounds);

}  // namespace
}  // namespace Kelvo::Tools
