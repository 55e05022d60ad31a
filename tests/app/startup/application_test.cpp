#include "app/startup/application.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Kelvo::Lumora::App
