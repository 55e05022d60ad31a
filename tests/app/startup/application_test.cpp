#include "app/startup/application.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>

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
