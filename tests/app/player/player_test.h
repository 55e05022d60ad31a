#pragma once

#include <deque>

#include "app/player/player_model.h"
#include "app/services/assets/i_cache_manager.h"
#include "app/services/diagnostics/i_network_logger.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_basic_data_persistence.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "protocol/transport/i_flat_web_service.h"
#include "tests/support/content_folder.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Player {

// Everything around the player state, as one recorder that the test answers by hand.
struct Surroundings final : Object,
                            INetworkChecker,
                            Network::IFlatWebService,
                            Popups::IBadNetworkPopupController,
                            Services::ICacheManager,
                            Services::INetworkLogger {
  using Reply = Network::WebReply<Wire::ResponseDataUnion>;
  struct Call {
    Bytes body;
    Completion<Reply> reply;
  };

  void Init() override {}
  void UpdateToMaintenance() override {}
  NetworkStatus Status() const override { return status; }
  bool IsSlowConnection() const override { return false; }
  bool IsNotReachableToNetwork() const override { return status == NetworkStatus::NotReachable; }

  Task<Reply> Send(WebRequest request, Wire::ResponseData) override {
    return calls.emplace_back(Call{request.ToHttpClientRequest()->body, {}}).reply.GetTask();
  }
  Task<Network::WebResult> SendRaw(WebRequest) override {
    throw std::logic_error("The player state reads all replies");
  }

  Task<> ShowNoNetwork(bool, std::string) override { return Show("NoNetwork"); }
  Task<> ShowForLevel(bool) override { return Show("ForLevel"); }
  Task<> ShowForTown(bool) override { return Show("ForTown"); }
  Task<> ShowNoLevel() override { return Show("NoLevel"); }
  Task<> ShowTownNetwork() override { return Show("TownNetwork"); }
  Task<> Show(std::string name) {
    popup = std::move(name);
    return NextFrame();
  }

  void TurnOnAutoDownload() override { isDownloading = true; }
  void TurnOffAutoDownload() override { isDownloading = false; }
  void CacheOrder(std::string key, Services::PriorityLevel, std::function<void(Services::DownloadStatus)>) override {
    orders.push_back(std::move(key));
  }
  void CleanCache(std::string_view) override {}

  void LogNetworkMessage(std::string_view, int64_t) override {}
  void LogIntToLong(int64_t coin, int64_t) override { reportedCoins.push_back(coin); }

  NetworkStatus status = NetworkStatus::NotReachable;
  std::deque<Call> calls;
  std::string popup;
  bool isDownloading = false;
  std::vector<std::string> orders;
  std::vector<int64_t> reportedCoins;
};

// The player state as its installers build it, started offline as a new player.
class PlayerTest : public Testing::RuntimeTest {
 protected:
  PlayerTest();
  void SetUp() override { Restart(); }

  // Rebuilds all but the stored settings and the content, and prepares the local player.
  void Restart();
  // What a test adds to the root scope at each Restart.
  virtual void InstallRoot(Scope&) {}
  // Takes effect at the next Restart.
  void Ship(std::string key, std::string_view text) { _content.Add({.key = std::move(key)}, text); }
  // The same for an entry that is downloaded; returns its digest.
  std::string Offer(Engine::CatalogueEntry entry, std::string_view bytes) {
    entry.downloadable = true;
    return _content.Add(std::move(entry), bytes).digest;
  }
  // Moves the wall clock, and runs long enough for the one-second timers to notice.
  void Pass(std::chrono::seconds time);
  // Changes the saved record, and restarts with it.
  void RestartWith(const std::function<void(PlayerRecord&)>& change);
  // Applies a cached journey state with the gold pass.
  void GiveGoldPass();

  template <class T>
  T& Get() {
    return _root->Resolve<T>();
  }
  // One of the root scene's own, not bound there.
  template <class T>
  Ref<T> Make() {
    return _root->Make<T>();
  }
  PlayerModel& Me() { return Get<PlayerModel>(); }
  IBasicDataPersistence& Stored() { return scope.Resolve<IBasicDataPersistence>(); }

  TempFolder dataFolder;
  Ref<Surroundings> around = scope.Make<Surroundings>();

 private:
  Testing::ContentFolder _content;
  std::shared_ptr<Scope> _process;
  std::shared_ptr<Scope> _root;
};

}  // namespace Kelvo::Lumora::Player
