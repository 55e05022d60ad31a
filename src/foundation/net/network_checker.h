#pragma once

#include <string>

#include "engine/http/http_client.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/net/i_web_service.h"

namespace Kelvo::KelvoLib::inline Net {

// Pings the server every few seconds of game time. Checks overlap, and each is judged when its outcome arrives.
class NetworkChecker final : public Object, public INetworkChecker {
 public:
  explicit NetworkChecker(std::string pingUrl);

  void Init() override;
  void UpdateToMaintenance() override { SetStatus(NetworkStatus::Maintenance); }

  NetworkStatus Status() const override { return _networkStatus; }
  bool IsSlowConnection() const override { return _isSlowConnection; }
  bool IsNotReachableToNetwork() const override { return !_client->IsReachable(); }

 private:
  Task<> Check();
  void CountUnansweredPing();
  void OnAnswered(NetworkStatus status);
  void OnLost(NetworkStatus status);
  void SetStatus(NetworkStatus status);

  Inject<IWebService> _webService{this};
  Inject<HttpClient> _client{this};
  WebRequest _pingRequest;
  NetworkStatus _networkStatus = NetworkStatus::None;
  int _noResponseCount = 0;
  bool _isSlowConnection = false;
};

}  // namespace Kelvo::KelvoLib::inline Net
