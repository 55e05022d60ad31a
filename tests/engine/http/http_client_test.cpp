#include "engine/http/http_client.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/http/http_transfer.h"
#include "tests/support/http_test.h"
#include "tests/support/own_process.h"

namespace Kelvo::Testing {
namespace {

// Linked, the HTTP library brought its own 23 libraries, which the loader mapped and relocated before `main`, on the
// way to the first picture: the program starts without it and loads it once asked.
TEST(HttpLibrary, IsLoadedOnlyOnceAskedFor) {
  CheckInAProcessOfTheirOwn([] {
    const auto isLoaded = [] { return dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD) != nullptr; };
    EXPECT_FALSE(isLoaded());
    LoadHttpLibraryAhead();
    const std::optional<UrlParts> url = UrlParts::Parse("http://127.0.0.1:8080/claim");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->Origin(), "http://127.0.0.1:8080");
    EXPECT_EQ(url->path, "/claim");
    EXPECT_TRUE(isLoaded());
  });
}

class HttpClientTest : public HttpTest {
 protected:
  HttpReply Get(const std::string& url, HttpHeaders headers = {}) {
    HttpRequest request;
    request.url = url;
    request.headers = std::move(headers);
    return Answer(http->Fetch(request));
  }

  void Send(const std::string& path, bool isLongPoll = false) {
    HttpRequest request;
    request.url = server.Url(path);
    request.isLongPoll = isLongPoll;
    http->Send(request, [this, path](const HttpReply&) { answered += path; });
  }

  void Redirect(const std::string& path, const std::string& target) {
    server.Answer(path, {.status = 302, .headers = {{"Location", target}}});
  }

  std::string answered;
};

TEST_F(HttpClientTest, AddsNothingToAPutAndKeepsTheBodyOfAFailure) {
  server.Answer("/up", {.status = 503, .body = "later", .headers = {{"Retry-After", "3"}}});
  HttpRequest request;
  request.url = server.Url("/up");
  request.method = HttpMethod::Put;
  request.body.assign(2 << 20, 0);
  const HttpReply reply = Answer(http->Fetch(request));

  EXPECT_FALSE(reply.IsSuccess());
  EXPECT_EQ(reply.message, "Service Unavailable");
  EXPECT_EQ(std::string(reply.body.begin(), reply.body.end()), "later");
  EXPECT_EQ(std::ranges::count(reply.headers, HttpHeaders::value_type("Retry-After", "3")), 1);
  const auto sent = server.Requests("/up").at(0);
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(sent.body.size(), request.body.size());
  EXPECT_EQ(sent.Header("Content-Type") + sent.Header("Expect"), "");
}

TEST_F(HttpClientTest, RefusesWhatIsUnsafeAtOnceOrAfterARedirect) {
  LoopbackServer selfSigned(LoopbackServer::Security::SelfSigned);
  selfSigned.Answer("/ok", {});
  server.Answer("/ok", {});
  server.Answer("/huge", {.body = std::string(HttpReply::MaxBodyBytes + 1, 'x')});
  Redirect("/loop", "/loop");
  // Reaches this machine, but is no loopback address.
  const std::string foreign = "http://0.0.0.0" + server.Url("/ok").substr(server.Url().rfind(':'));

  for (const std::string& url : {std::string("file:///etc/hostname"), foreign, selfSigned.Url("/ok"),
                                 server.Url("/huge"), server.Url("/loop")}) {
    Redirect("/hop", url);
    for (const HttpReply& reply : {Get(url), Get(server.Url("/hop"))}) {
      EXPECT_EQ(reply.state, HttpState::Error) << url;
      EXPECT_EQ(reply.status, 0) << url;
    }
  }
  EXPECT_EQ(Get(server.Url("/ok"), {{"Authorization", "a\r\nX-Forged: b"}}).status, 0);
  EXPECT_TRUE(server.Requests("/ok").empty());
  EXPECT_NE(Get(selfSigned.Url("/ok")).message.find("certificate"), std::string::npos);
}

TEST_F(HttpClientTest, ARedirectToAnotherOriginLosesTheCredentials) {
  LoopbackServer other;
  other.Answer("/end", {});
  Redirect("/start", "/next");
  Redirect("/next", other.Url("/end"));
  EXPECT_TRUE(Get(server.Url("/start"), {{"Authorization", "secret"}}).IsSuccess());
  EXPECT_EQ(server.Requests("/next").at(0).Header("Authorization"), "secret");
  EXPECT_EQ(other.Requests("/end").at(0).Header("Authorization"), "");
}

TEST_F(HttpClientTest, FramesGoOnWhileOneRequestHangsAndAnotherOvertakesIt) {
  server.Park("/slow");
  Send("/slow");
  Send("/quick");
  ASSERT_TRUE(PumpUntil([this] { return answered == "/quick"; }));
  server.Release("/slow", {});
  EXPECT_TRUE(PumpUntil([this] { return answered == "/quick/slow"; }));
}

// While its requests are on their way the client asks for no frame, so that a screen at rest with a long poll out
// steps at the pace of what it shows; an answer wakes the loop from the network thread and is delivered in the frame
// that comes, without waiting for one that something else asks for. A request still to leave, or one on its way when
// the network goes, asks for the next frame.
TEST_F(HttpClientTest, AsksForNoFrameWhileItsRequestsAreOnTheirWayAndWakesTheLoopForAnAnswer) {
  // The network thread may wake the loop until the client has gone.
  const auto wakes = std::make_shared<std::atomic<int>>(0);
  runtime.SetWaker([wakes] { ++*wakes; });
  server.Park("/poll");
  server.Park("/slow");
  Send("/poll", /*isLongPoll=*/true);
  Send("/slow");
  EXPECT_EQ(runtime.SecondsUntilDue(), 0) << "sent, and still to leave";
  Step();
  // Stepped as the window's loop steps a screen that waits: its longest wait, a third of a second.
  int steps = 0;
  for (const double end = runtime.Time(Clock::Unscaled) + 2; runtime.Time(Clock::Unscaled) < end; ++steps) {
    runtime.Step(static_cast<float>(std::clamp(runtime.SecondsUntilDue(), double{FrameSeconds}, 1.0)));
  }
  EXPECT_LE(steps, 8) << "steps in 2 s with two requests on their way";
  EXPECT_EQ(*wakes, 0);

  server.Release("/slow", {});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (*wakes == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(*wakes, 1) << "the answer did not wake the loop";
  EXPECT_EQ(runtime.SecondsUntilDue(), 0);
  Step();
  EXPECT_EQ(answered, "/slow");

  http->SetReachable(false);
  EXPECT_EQ(runtime.SecondsUntilDue(), 0) << "on its way as the network went";
  Step();
  EXPECT_EQ(answered, "/slow/poll");
}

// The frame only hands a request over: connecting, each hop and the reading of the answer go on between frames.
TEST_F(HttpClientTest, ARequestRunsThroughItsRedirectsWhileNoFrameComes) {
  Redirect("/start", "/next");
  Redirect("/next", "/end");
  server.Answer("/end", {});
  Send("/start");
  Step();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server.Requests("/end").empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(server.Requests("/end").size(), 1u);
  EXPECT_TRUE(PumpUntil([this] { return answered == "/start"; }));
}

TEST_F(HttpClientTest, AScriptedRunGetsItsAnswersInOrderInTheNextFrame) {
  server.Park("/poll");
  http->HoldPath("/held", 2);
  Send("/poll", /*isLongPoll=*/true);
  for (const char* path : {"/a", "/held", "/b"}) Send(path);
  http->WaitUntilIdle();
  EXPECT_EQ(answered, "");
  Step();
  EXPECT_EQ(answered, "/a/b");
  RunFor(1.9f);
  EXPECT_EQ(answered, "/a/b");
  RunFor(0.2f);
  EXPECT_EQ(answered, "/a/b/held");
}

// A poll that is slow to reach the server is held there before a request that may give it news leaves, so that the news
// cannot pass it by.
TEST_F(HttpClientTest, AScriptedRunSendsNoRequestUntilTheServerHoldsItsLongPolls) {
  std::mutex mutex;
  std::condition_variable changed;
  bool isHeld = false;
  bool hasNews = false;
  bool isPollAnswered = false;
  std::optional<bool> wasHeldForNews;
  server.Handle("/poll", [&](const LoopbackServer::Request&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::unique_lock lock(mutex);
    isHeld = true;
    changed.wait_for(lock, std::chrono::seconds(5), [&] { return hasNews; });
    isPollAnswered = true;
    changed.notify_all();
    return LoopbackServer::Reply{};
  });
  server.Handle("/news", [&](const LoopbackServer::Request&) {
    const std::lock_guard lock(mutex);
    wasHeldForNews = isHeld;
    hasNews = true;
    changed.notify_all();
    return LoopbackServer::Reply{};
  });
  http->SetHeldPolls([&] {
    const std::lock_guard lock(mutex);
    return isHeld ? 1 : 0;
  });
  Send("/poll", /*isLongPoll=*/true);
  Step();
  Send("/news");
  http->WaitUntilIdle();
  std::unique_lock lock(mutex);
  EXPECT_EQ(wasHeldForNews, true);
  // The poll's handler uses what this test holds, so the test ends only once the handler has.
  changed.wait_for(lock, std::chrono::seconds(10), [&] { return isPollAnswered; });
}

// A server whose delays count game time cannot answer while a scripted run waits between frames, since the clock stands
// still: the request that it delays fails at once as timed out, not at the transfer's limit, and those after it are
// answered as ever.
TEST_F(HttpClientTest, AScriptedRunGivesUpAtOnceOnARequestThatTheServerDelays) {
  // The handler may outlive the test's body.
  struct Delays {
    std::mutex mutex;
    std::condition_variable changed;
    int held = 0;
    bool isOver = false;
  };
  const auto delays = std::make_shared<Delays>();
  const std::shared_ptr<void> release(nullptr, [delays](void*) {
    const std::lock_guard lock(delays->mutex);
    delays->isOver = true;
    delays->changed.notify_all();
  });
  server.Handle("/late", [delays](const LoopbackServer::Request&) {
    std::unique_lock lock(delays->mutex);
    ++delays->held;
    delays->changed.wait_for(lock, std::chrono::seconds(10), [&] { return delays->isOver; });
    return LoopbackServer::Reply{};
  });
  server.Answer("/after", {});
  http->SetDelayedRequests([delays] {
    const std::lock_guard lock(delays->mutex);
    return delays->held;
  });
  std::optional<HttpReply> late;
  http->Send({.url = server.Url("/late")}, [&](HttpReply reply) {
    late = std::move(reply);
    answered += "/late";
  });
  Send("/after");
  const auto start = std::chrono::steady_clock::now();
  http->WaitUntilIdle();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  Step();
  EXPECT_EQ(answered, "/late/after");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->state, HttpState::TimedOut);
  EXPECT_EQ(late->status, 0);
}

TEST_F(HttpClientTest, AHeldPatternHoldsEveryPathThatBeginsSoAfterAPathsOwnHold) {
  http->HoldPath("/slow*", 2);
  http->HoldPath("/slow/own", 0.5f);
  for (const char* path : {"/slow/a", "/slow/own", "/fast"}) Send(path);
  http->WaitUntilIdle();
  Step();
  EXPECT_EQ(answered, "/fast");
  RunFor(0.6f);
  EXPECT_EQ(answered, "/fast/slow/own");
  RunFor(1.5f);
  EXPECT_EQ(answered, "/fast/slow/own/slow/a");
}

// Where a game that dies at a request stops: as it is sent, nothing reaches the server; as it is answered, the server
// has it and the game hears nothing. Nothing leaves or is delivered after.
TEST_F(HttpClientTest, AStopAsARequestIsSentKeepsItAndAllAfterFromTheServer) {
  http->StopAt("/claim*", HttpClient::Moment::Sent);
  Send("/before");
  Send("/claim/now");
  EXPECT_TRUE(http->HasStopped());
  Play(0.5f);
  EXPECT_EQ(answered, "");
  EXPECT_TRUE(server.Requests("/before").empty());
  EXPECT_TRUE(server.Requests("/claim/now").empty());
}

TEST_F(HttpClientTest, AStopAsARequestIsAnsweredLetsTheServerActAndTellsNobody) {
  http->StopAt("/claim", HttpClient::Moment::Answered);
  Send("/before");
  Send("/claim");
  EXPECT_FALSE(http->HasStopped());
  Play(0.5f);
  EXPECT_TRUE(http->HasStopped());
  EXPECT_EQ(answered, "/before");
  EXPECT_EQ(server.Requests("/claim").size(), 1u);
  Send("/after");
  Play(0.5f);
  EXPECT_EQ(answered, "/before");
  EXPECT_TRUE(server.Requests("/after").empty());
}

TEST_F(HttpClientTest, OfflineAndRefusedRequestsFailOnceInTheNextFrameAndNeverInsideTheSend) {
  http->SetReachable(false);
  Send("/a");
  EXPECT_EQ(answered, "");
  Step(3);
  EXPECT_EQ(answered, "/a");
  EXPECT_EQ(Get(server.Url("/a")).status, 0);
  EXPECT_TRUE(server.Requests("/a").empty());
  // Nor does one refused for its address wait for the network.
  http->SetReachable(true);
  http->Send({.url = "file:///etc/hostname"}, [this](const HttpReply&) { answered += "/refused"; });
  Step();
  EXPECT_EQ(answered, "/a/refused");
}

TEST_F(HttpClientTest, AFlowWhoseScopeClosesNeverHearsOfItsReply) {
  struct Caller final : Object {
    Task<> Call(HttpRequest request) {
      co_await client->Fetch(request);
      ADD_FAILURE() << "The flow outlived its scope";
    }
    Inject<HttpClient> client{this};
  };
  const auto scene = scope.CreateChild("scene");
  scene->Build();
  HttpRequest request;
  request.url = server.Url("/a");
  http->HoldPath("/a", 1);
  const Task<> flow = scene->Make<Caller>()->Call(request);
  Await(scene->Close());
  Play(2);
  EXPECT_EQ(server.Requests("/a").size(), 1u);
  EXPECT_THROW(flow.Result(), Cancelled);
}

}  // namespace
}  // namespace Kelvo::Testing
