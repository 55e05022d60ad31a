/*
 * Tests web requests, the connection checker and the main-thread dispatcher together, with a
 * scripted server in place of the network. Each test sets the server's answers, plays time
 * forward, and then inspects the result or the text that the checker's events and the posted
 * actions have added to one string. Since that string keeps growing, it shows the order of events
 * and also the absence of repeats.
 */
#include "foundation/net/web_service.h"

#include "foundation/net/main_thread_dispatcher.h"
#include "foundation/net/network_checker.h"
#include "tests/support/http_test.h"
#include "tests/support/log_capture.h"

namespace Kelvo::Testing {
namespace {

class WebTest : public HttpTest {
 protected:
  WebTest() {
    scope.Bind<WebService, IWebService>();
    scope.Bind<NetworkChecker, INetworkChecker>(server.Url("/ping"));
    scope.Bind<MainThreadDispatcher, IThreadDispatcher>();
  }

  IWebService& Web() { return scope.Resolve<IWebService>(); }

  // Subscribes before Init so that the first status is heard as well. Playing on lets the first
  // ping be answered, so news already starts with "Connected ".
  INetworkChecker& StartChecker() {
    auto& checker = scope.Resolve<INetworkChecker>();
    checker.OnConnectionStatusChanged.Subscribe(probe.Get(),
                                                [this](NetworkStatus status) { news += EnumName(status) + " "; });
    checker.OnSlowConnection.Subscribe(probe.Get(), [this] { news += "slow "; });
    checker.Init();
    Play(1);
    return checker;
  }

  std::string news;
};

TEST(WebRequest, ComposesItsQueryAndBodyAndRefusesMisuse) {
  EXPECT_EQ(WebRequest("https://h/p//").AddUrlParameter("a", "b c").AddUrlParameter("d", "é&f").Build().Url(),
            "https://h/p?a=b%20c&d=%C3%A9&f");
  // The first body set wins over the later text.
  EXPECT_EQ(WebRequest("u").Body(Bytes{1}).Body("text").Build().ToHttpClientRequest()->body, Bytes{1});
  EXPECT_EQ(AsText(WebRequest("u").AddParameter("a", "b&c").Build().ToHttpClientRequest()->body), "a=b%26c");
  // Until Build has been called there is no client request to get.
  EXPECT_FALSE(WebRequest("u").ToHttpClientRequest());
  EXPECT_THROW(WebRequest("").Build(), std::invalid_argument);
  EXPECT_THROW(WebRequest("u").AddHeader("a", "1").AddHeader("a", "2"), std::invalid_argument);
}

TEST_F(WebTest, TheStatusDecidesBetweenResponseAndFailure) {
  const WebRequest request = WebRequest(server.Url("/a")).Build();
  // 304 counts as a response too. Header names match in any case, and repeated headers are joined
  // by a comma.
  for (const int status : {200, 204, 304}) {
    server.Answer("/a", {.status = status, .headers = {{"X-Tag", "a"}, {"X-Tag", "b"}}});
    EXPECT_EQ(std::get<WebResponse>(Answer(Web().Fetch(request))).Header("x-tag"), "a,b") << status;
  }
  server.Answer("/a", {.status = 403, .body = "no"});
  const auto failure = std::get<WebFailure>(Answer(Web().Fetch(request)));
  EXPECT_EQ(std::tie(failure.statusCode, failure.reason, failure.resultString), std::tuple(403, "Forbidden", "no"));
}

TEST_F(WebTest, ACallbackThatThrowsIsLoggedAndIsNoFailureOfTheRequest) {
  const LogCapture log;
  server.Answer("/a", {});
  Web().Send(
      WebRequest(server.Url("/a")).Build(), [](auto) { throw std::runtime_error("oops"); }, [](auto) { FAIL(); });
  Play(1);
  EXPECT_EQ(log.Count("ex: oops, request: " + server.Url("/a")), 1);
}

TEST_F(WebTest, TheCheckerFollowsThePingsAndTheDevice) {
  server.Answer("/ping", {});
  const INetworkChecker& checker = StartChecker();
  // One ping falls into each round. The first 200 and the second 503 repeat the known status and
  // add no news, and the 500 also marks the connection as slow.
  for (const int status : {200, 503, 503, 500, 200}) {
    server.Answer("/ping", {.status = status});
    Play(5);
    EXPECT_EQ(checker.IsSlowConnection(), status == 500);
  }
  http->SetReachable(false);
  Play(5);
  EXPECT_EQ(news, "Connected Maintenance Disconnected Connected NotReachable ");
  // One ping at the start and five in the loop: the unreachable device is noticed without sending
  // another.
  EXPECT_EQ(server.Requests("/ping").size(), 6u);
}

TEST_F(WebTest, ALatePingIsSlowAndOneBeyondTheDeadlineIsIgnored) {
  server.Answer("/ping", {});
  const INetworkChecker& checker = StartChecker();
  // Seven is late but still in time: the connection turns slow while the answer is awaited and
  // recovers when it comes, with no change of status.
  http->HoldPath("/ping", 7);
  Play(10);
  EXPECT_TRUE(checker.IsSlowConnection());
  Play(2);
  EXPECT_FALSE(checker.IsSlowConnection());
  EXPECT_EQ(news, "Connected slow ");

  // Eleven is too late. The answers still arrive while time plays on, but do not bring back
  // "Connected".
  http->HoldPath("/ping", 11);
  Play(30);
  EXPECT_EQ(news, "Connected slow slow Disconnected ");
}

TEST_F(WebTest, PostedActionsRunInOrderInOneFrameWhateverFails) {
  auto& dispatcher = scope.Resolve<IThreadDispatcher>();
  std::thread([&] {
    // The inner action joins the queue behind the other two, so "second" follows "first" although
    // its outer action ran before both. The exception between them stops neither, and one Step
    // runs them all.
    dispatcher.Post([&] { dispatcher.Post([&] { news += "second"; }); });
    dispatcher.Post([] { throw std::runtime_error("oops"); });
    dispatcher.Post([&] { news += "first "; });
  }).join();
  EXPECT_EQ(news, "");
  Step();
  EXPECT_EQ(news, "first second");
}

}  // namespace
}  // namespace Kelvo::Testing
