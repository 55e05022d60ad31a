/*
 * Sets up the engine, project and player services around a local server and gives tests the steps
 * they share. The outer scope is built at once, while `root` stays open for a test's own bindings
 * until `Start` builds it. `LogIn` needs `Start` first, and `Finish` and `Tap` move the host's
 * time on while they wait.
 */
#pragma once

#include "app/installers/player_installer.h"
#include "app/installers/project_installer.h"
#include "app/installers/web_installer.h"
#include "app/network/auth_web_command.h"
#include "app/player/auth_model.h"
#include "app/player/player_model.h"
#include "app/player/prepare_local_player_task.h"
#include "engine/assets/catalogue.h"
#include "engine/host/engine_installer.h"
#include "engine/host/headless_host.h"
#include "engine/scene/node.h"
#include "protocol/transport/user_credentials_model.h"
#include "server/local_server.h"
#include "tests/support/scene_test.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Services {

// The process's services on the desktop stand-ins, and the player's, against the real local server. A test binds what
// it examines in `root`, and then calls `Start`.
class ServicesTest : protected Testing::WithDataFolder, public Testing::RuntimeTest {
 protected:
  ServicesTest() {
    InstallEngine(scope, {.dataFolder = dataFolder.Path()});
    App::InstallProject(scope, dataFolder.Path(), server.BaseUrl());
    scope.Build();
    root->Bind<Ui::ViewHierarchyManager>();
    App::InstallPlayer(*root);
    App::InstallWebCommands(*root);
  }

  template <class T>
  T& Get() {
    return root->Resolve<T>();
  }
  Player::PlayerModel& Me() { return Get<Player::PlayerModel>(); }

  void Start() {
    root->Build();
    Get<Player::PrepareLocalPlayerTask>().Execute();
  }
  void LogIn(std::string deviceId = "first-device") {
    Get<Player::UserCredentialsModel>().SetDeviceId(std::move(deviceId));
    Get<Player::UserCredentialsModel>().SetIdToken("");
    // The request id is registered before the request that carries it is sent; each login takes a
    // new one, so a test may log in again as another device.
    Get<Player::AuthModel>().RegisterAuthRequest(++_logins);
    ASSERT_TRUE(Finish(Get<Network::AuthWebCommand>().Send({.requestId = _logins, .timeout = 10})).value());
    Get<Player::AuthModel>().SetState(Player::AuthState::Authenticated);
    host.RunFor(1);
  }

  template <class T>
  T Finish(const Task<T>& task) {
    // Runs frames until the task ends, for at most 30 seconds of the host's time.
    host.RunUntil([&task] { return task.IsDone(); }, 30);
    return task.Result();
  }
  void Tap(std::string_view button) {
    // A failed assertion leaves only this function, and the test that called it goes on.
    ASSERT_TRUE(host.RunUntil([&] { return host.FindVisible(button); }, 5)) << button << " does not appear";
    host.RunFor(1);
    // The button is looked up again after the extra second, so the tap lands where it is by then.
    host.Tap(host.FindVisible(button)->WorldRect().Center());
  }

  HeadlessHost host{runtime};
  // ServerOptions reads dataFolder while members are still being constructed; that works because
  // dataFolder belongs to a base class, and bases are constructed first.
  Server::LocalServer server{ServerOptions()};
  std::shared_ptr<Scope> root = scope.CreateChild("Root");

 private:
  Server::ServerOptions ServerOptions() const {
    Server::ServerOptions options;
    options.dataFolder = dataFolder.Path() / "server";
    options.tablesFolder = ContentLayout::BesideProgram().ServerFiles();
    options.assetsFolder = ContentLayout::BesideProgram().SecondaryCatalogue().parent_path();
    // From the game's own start, as the game's server keeps the game's time: the social network's stand-in signs its
    // tokens by that.
    options.clock = [start = std::chrono::steady_clock::now()] {
      return std::chrono::floor<std::chrono::milliseconds>(StartTime.time_since_epoch() +
                                                           (std::chrono::steady_clock::now() - start));
    };
    return options;
  }

  uint16_t _logins = 0;
};

}  // namespace Kelvo::Lumora::Services
