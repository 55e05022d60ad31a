#include "app/startup/application.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/texture.h"
#include "engine/http/http_client.h"
#include "engine/runtime/scope.h"
#include "engine/storage/files.h"
#include "tests/support/temp_folder.h"

namespace Kelvo::Lumora::App {
namespace {

// As on a full disk, where its database cannot be made.
TEST(Application, PlaysOfflineWhenItsOwnServerCannotRun) {
  TempFolder folder;
  WriteFileAtomically(folder.Path() / "server", AsBytes(std::string_view("in the way of the server's folder")));
  Application game({.dataFolder = folder.Path(), .isAudible = false, .runtime = {.seed = 1}});
  EXPECT_EQ(game.GetLocalServer(), nullptr);
  EXPECT_FALSE(game.GetRuntime().ProcessScope().Resolve<HttpClient>().IsReachable());
}

// The town shows for as long as a session lasts, and holds in the driver only the pages that its frames draw: the
// loading screen's tiles and the rays, once kept there all session long, are decoded again when a screen shows them,
// which waits for them as it does for its other pictures.
TEST(Application, KeepsNoPageInTheDriverWhileNoScreenDrawsIt) {
  TempFolder folder;
  Application game({.dataFolder = folder.Path(), .isAudible = false, .runtime = {.seed = 1}});
  AssetStore& assets = game.GetRuntime().ProcessScope().Resolve<AssetStore>();
  std::vector<std::string> kept;
  for (const std::string& key : assets.AllKeys()) {
    const CatalogueEntry* entry = assets.FindEntry(key);
    if (entry->sprites.empty()) continue;
    const Sprite sprite = assets.FindSprite(entry->sprites.front().name);
    if (sprite && sprite.texture->IsKeptDrawn()) kept.push_back(key);
  }
  EXPECT_EQ(kept, std::vector<std::string>{});
}

// Glibc, left to itself, keeps a large block in its arenas once one as large was freed, and the process's memory then
// holds the largest that it ever had freed. Under the address sanitizer, blocks come from the sanitizer's own
// allocator.
#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
TEST(Application, GivesLargeBlocksBackAsTheyAreFreed) {
  TempFolder folder;
  const LumoraStartService started(folder.Path());
  constexpr size_t Bytes = 4 << 20;
  for (int block = 0; block < 3; ++block) {
    const size_t mappedBefore = mallinfo2().hblkhd;
    auto* bytes = static_cast<volatile char*>(std::malloc(Bytes));
    bytes[Bytes - 1] = 1;
    EXPECT_GE(mallinfo2().hblkhd - mappedBefore, Bytes) << "block " << block;
    std::free(const_cast<char*>(bytes));
  }
}
#endif

}  // namespace
}  // namespace Kelvo::Lumora::App
