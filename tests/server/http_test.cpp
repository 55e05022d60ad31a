/*
 * Runs a server inside the test program and sends it requests, some of them as raw bytes on
 * sockets, to check its transport, failure switches, long polls, uploads, feedback limits and
 * files. Tests that need other options build a new server in `_server`, and they look behind the
 * replies through stored players, request counts and the data folder. Advance moves the time that
 * the server's rules go by, while waits for threads and sockets use the steady clock. The tests of
 * a full disk rely on a static initialiser that gains the right to mount before any test runs.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <thread>

#include "protocol/messages.h"
#include "server/core/backend.h"
#include "server/core/files.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

class ServerHttp : public ServerTest {
 protected:
  // The server holds this call while it has nothing newer than `after`, so a test that expects a
  // wait runs it on another thread. An entry that can't be unpacked throws from value().
  std::vector<RealtimeEvent> Poll(const std::string& bearer, std::int64_t after) {
    std::vector<RealtimeEvent> events;
    const auto reply = Ask<GetRealtimeUpdatesResponseT>("/get-realtime-updates",
                                                        GetRealtimeUpdatesRequestT{.last_seen_id = after}, bearer);
    for (const auto& entry : reply.updates) events.push_back(UnpackRealtimeEvent(*entry).value());
    return events;
  }

  // Returns only the ticket. The match itself comes as a realtime update, which Poll reads.
  std::string FindDuel(const std::string& bearer) {
    return Ask<StartMatchmakingResponseT>("/start-matchmaking",
                                          StartMatchmakingRequestT{.type = MatchmakingType::INSTANT_DUEL}, bearer)
        .ticket_id;
  }
};

TEST_F(ServerHttp, BadRequestsGetAnErrorResponse) {
  const std::string bearer = PlayerAt(3);
  for (const char* wrong : {"", "guess"}) {
    EXPECT_EQ(ErrorOf(Post("/sync", Snapshot(2, 9), wrong)), Outcome(Http::Forbidden, ErrorType::INVALID_TOKEN));
  }
  // Three ways to be invalid: bytes that are no message, no body at all, and a well-formed message
  // of a type that the call doesn't take.
  EXPECT_EQ(ErrorOf(Send("POST", "/sync", "not a message at all", bearer)), Invalid);
  EXPECT_EQ(ErrorOf(Send("POST", "/auth")), Invalid);
  EXPECT_EQ(ErrorOf(Post("/sync", FetchGameConfigRequestT(), bearer)), Invalid);
  EXPECT_EQ(Send("POST", "/sync", std::string(2 << 20, 'x'), bearer).status, Http::TooLarge);
  EXPECT_EQ(Post("/nowhere", Snapshot(2, 9), bearer).status, Http::NotFound);
  EXPECT_EQ(Send("DELETE", "/ping").status, Http::NotFound);
  // The refused snapshots named level 9, so level 3 shows that none of them was applied.
  EXPECT_EQ(_server->StoredPlayer(1)->level, 3);
  EXPECT_EQ(Ask<FetchGameConfigResponseT>("/fetch-game-config", FetchGameConfigRequestT(), "").booster_costs.size(),
            5u);
}

TEST_F(ServerHttp, StartingFailsClearly) {
  ServerOptions options = Options();
  // The fixture's server still listens on this port, so a second one can't have it.
  options.port = _server->Port();
  EXPECT_THROW(LocalServer{options}, std::runtime_error);

  // Port 0 lets the system choose a free port, so that only the broken table can stop this start.
  options.port = 0;
  options.tablesFolder = _folder.Path() / "tables";
  // The tables are copied first, so that the broken file replaces a copy and not the one that
  // other tests read.
  std::filesystem::copy(Options().tablesFolder, options.tablesFolder);
  WriteWhole(options.tablesFolder / "social.json", R"({"link_reward": {"GEMS": 1}})");
  try {
    LocalServer server(options);
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(std::string_view(error.what()).ends_with("social.json: unknown name \"GEMS\"")) << error.what();
  }
}

// The game starts its local server beside its window's opening: the workers start as requests come, and stay.
TEST_F(ServerHttp, StartsItsWorkersAsRequestsCome) {
  // Linux lists one entry in this folder for each thread of the process.
  const auto threads = [] {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
  };
  // The fixture's server has to be gone before the first count, or its threads would be taken as
  // part of the baseline.
  _server.reset();
  const auto before = threads();
  Restart();
  // Its listening thread and the gate's reader.
  EXPECT_LE(threads() - before, 2);
  const std::string bearer = PlayerAt(40);
  // This poll stays open while the calls below need answers, so the server has to serve several
  // requests at once. The other player's search is no news for it; the player's own is.
  auto waiting = std::async(std::launch::async, [&] { return Poll(bearer, 0); });
  FindDuel(PlayerAt(40, "other"));
  FindDuel(bearer);
  EXPECT_FALSE(waiting.get().empty());
}

TEST_F(ServerHttp, SwitchesMakeItMisbehaveUntilTurnedOff) {
  const std::string bearer = PlayerAt(3);
  int counter = 1;
  // Each lambda has a type of its own; std::function gives them one, so that the rows below can
  // share a tuple type.
  const std::function<Reply()> ping = [&] { return Send("GET", "/ping"); };
  const std::function<Reply()> login = [&] { return Post("/auth", AuthRequestT{.device = {1}}, ""); };
  // Each call sends a higher counter, since the loop syncs twice for a switch, once misbehaving
  // and once back to normal.
  const std::function<Reply()> sync = [&] { return Post("/sync", Snapshot(++counter, 3), bearer); };
  for (const auto& [name, value, request, status] : {std::tuple("running", "off", ping, 0),
                                                     {"maintenance", "on", ping, 503},
                                                     {"force-update", "on", login, 426},
                                                     {"duplicate-session", "on", sync, 409},
                                                     {"error", "/sync=INVALID_TOKEN", sync, 403},
                                                     {"error", "/p*=500", ping, 500}}) {
    _server->SetSwitch(name, value);
    EXPECT_EQ(request().status, status) << name;
    // `running` is the one switch whose normal position is on; the others go back to normal with
    // off.
    _server->SetSwitch(name, std::string_view(name) == "running" ? "on" : "off");
    EXPECT_EQ(request().status, Http::Ok) << name;
  }
  // 200 is no failure, so the error switch refuses it as a value, just as an unknown switch is
  // refused.
  EXPECT_THROW(_server->SetSwitch("error", "/sync=200"), std::invalid_argument);
  EXPECT_THROW(_server->SetSwitch("weather", "on"), std::invalid_argument);

  _server->SetSwitch("lose-reply", "/sync=on");
  Advance(1min);
  // The sync is carried out and only its answer is lost: the caller gets BadGateway, yet level 8
  // is stored.
  EXPECT_EQ(Post("/sync", Snapshot(99, 8), bearer).status, Http::BadGateway);
  EXPECT_EQ(_server->StoredPlayer(1)->level, 8);

  // The 3000 are milliseconds of the server's clock, so Advance(3s) ends the delay without a real
  // wait of that length.
  _server->SetSwitch("delay", "/ping=3000");
  auto delayed = std::async(std::launch::async, ping);
  const auto given = std::chrono::steady_clock::now() + 10s;
  while (_server->RequestsDelayed() == 0 && std::chrono::steady_clock::now() < given) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(_server->RequestsDelayed(), 1);
  // Only the path named in the switch is held; a login goes through meanwhile.
  EXPECT_EQ(login().status, Http::Ok);
  EXPECT_EQ(delayed.wait_for(50ms), std::future_status::timeout);
  // Over as soon as the clock passes its end, before its wait looks again.
  Advance(3s);
  EXPECT_EQ(_server->RequestsDelayed(), 0);
  EXPECT_EQ(delayed.get().status, Http::Ok);
}

// What a scripted run waits for before a request leaves: the long polls that the server has taken up, waiting for news
// or held back by a delay, and no other request that a delay holds, which the game has already given up on.
TEST_F(ServerHttp, CountsTheLongPollsInHandAndNoOtherRequest) {
  const std::string bearer = PlayerAt(3);
  // Gives up after ten real seconds without failing, so an ASSERT on the same count has to follow
  // each use.
  const auto until = [](const std::function<bool()>& isDone) {
    const auto given = std::chrono::steady_clock::now() + 10s;
    while (!isDone() && std::chrono::steady_clock::now() < given) std::this_thread::sleep_for(5ms);
  };
  const auto poll = [&] { return Post("/get-realtime-updates", GetRealtimeUpdatesRequestT{}, bearer); };
  // A minute of the server's clock, which nothing here moves on, so the sync is held until the
  // server stops.
  _server->SetSwitch("delay", "/sync=60000");
  auto sync = std::async(std::launch::async, [&] { return Post("/sync", Snapshot(2, 3), bearer); });
  until([&] { return _server->RequestsDelayed() == 1; });
  ASSERT_EQ(_server->RequestsDelayed(), 1);
  EXPECT_EQ(_server->PollsInHand(), 0) << "the delayed sync counts as a poll";

  auto waiting = std::async(std::launch::async, poll);
  until([&] { return _server->WaitingPolls() == 1; });
  ASSERT_EQ(_server->WaitingPolls(), 1);
  EXPECT_EQ(_server->PollsInHand(), 1);

  // The new setting doesn't let go of the sync already held: the count of delayed requests goes to
  // 2, the sync and the new poll. The polls in hand are also 2, but these are the waiting poll and
  // the delayed one.
  _server->SetSwitch("delay", "/get-realtime-updates=60000");
  auto delayed = std::async(std::launch::async, poll);
  until([&] { return _server->RequestsDelayed() == 2; });
  ASSERT_EQ(_server->RequestsDelayed(), 2);
  EXPECT_EQ(_server->PollsInHand(), 2) << "the delayed poll is not counted";

  // Stopping has to let go of all three requests, or the waits below would not return.
  _server->Stop();
  for (auto* reply : {&sync, &waiting, &delayed}) reply->wait();
  EXPECT_EQ(_server->PollsInHand(), 0);
}

TEST_F(ServerHttp, APollWaitsForItsMatchAndIdsRiseAcrossRestarts) {
  // The duel's event is open from this level.
  const std::string bearer = PlayerAt(40);
  auto waiting = std::async(std::launch::async, [&] { return Poll(bearer, 0); });
  FindDuel(PlayerAt(40, "other"));
  // The search of another player must not wake this poll.
  EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
  const std::string ticket = FindDuel(bearer);
  // The event is copied out of the temporary list, so `found`, which refers into `first`, stays
  // valid.
  const RealtimeEvent first = waiting.get().at(0);
  const MatchFoundT& found = *first.update.AsMatchFound();
  EXPECT_EQ(found.ticket_id, ticket);
  EXPECT_LT(found.opponents.at(0)->user_id, 0);
  EXPECT_TRUE(found.match.AsInstantDuelMatch());

  // Five minutes are enough for the first match to expire, so it is not sent again after the
  // restart.
  Advance(5min);
  Restart();
  // The inner FindDuel runs first, and its ticket is cancelled at once. Only the search after it
  // should leave a match to poll.
  EXPECT_TRUE(Ask<CancelMatchmakingResponseT>("/cancel-matchmaking",
                                              CancelMatchmakingRequestT{.ticket_id = FindDuel(bearer)}, bearer)
                  .success);
  FindDuel(bearer);
  const std::vector<RealtimeEvent> later = Poll(bearer, 0);
  ASSERT_EQ(later.size(), 1u) << "neither the expired nor the cancelled match";
  EXPECT_GT(later[0].id, first.id);

  // Asks for news after the last event, so there is none and the poll is still held when the
  // server stops. Post leaves the reply undecoded, whatever the stop answers with.
  auto held = std::async(std::launch::async, [&] {
    return Post("/get-realtime-updates", GetRealtimeUpdatesRequestT{.last_seen_id = later[0].id}, bearer);
  });
  EXPECT_EQ(held.wait_for(50ms), std::future_status::timeout);
  const auto start = std::chrono::steady_clock::now();
  _server->Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// A game that reads its replies as they come sees what a call queued no later than the call's own reply.
TEST_F(ServerHttp, AWaitingPollIsAnsweredBeforeTheCallThatGaveItNews) {
  const std::string bearer = PlayerAt(40);
  const RawClient poll("127.0.0.1", _server->Port());
  const Wire::Buffer body = PackRequest(GetRealtimeUpdatesRequestT{});
  // Written out by hand to go over a raw socket. The body is copied by its range and not as a C
  // string, so zero bytes in it are kept and Content-Length stays right.
  const std::string request = fmt::format(
      "POST /get-realtime-updates HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer {}\r\n"
      "Content-Length: {}\r\n\r\n{}",
      bearer, body.size(), std::string(body.begin(), body.end()));
  ASSERT_TRUE(poll.Send(request));
  // Until the poll has reached the server and waits there, however slow the machine.
  const auto given = std::chrono::steady_clock::now() + 20s;
  while (_server->WaitingPolls() == 0 && std::chrono::steady_clock::now() < given) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(_server->WaitingPolls(), 1) << "the poll did not reach the server";
  // Nothing may have come yet; otherwise the bytes read below would not prove that the match
  // caused them.
  EXPECT_EQ(poll.Received(), "") << "the poll waits for news";

  // Returns once its own reply is in, so a poll answered first has its bytes on the socket by
  // then.
  FindDuel(bearer);
  const std::string answer = poll.Received();
  ASSERT_NE(answer, "") << "the match was not sent before the call's reply";
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 40);
}

// Connections that send their requests' headers or bodies a byte at a time take no worker: another player's syncs are
// answered as fast as ever while 200 of them wait, 20 from each of ten addresses.
TEST_F(ServerHttp, SlowClientsHoldUpNobodyElse) {
  const std::string bearer = PlayerAt(3);
  int counter = 1;
  const auto syncTime = [&] {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Post("/sync", Snapshot(++counter, 3), bearer).status, Http::Ok);
    return std::chrono::steady_clock::now() - start;
  };
  // The slowest of ten syncs without slow clients is the measure for those below.
  std::chrono::steady_clock::duration usual{};
  for (int sync = 0; sync < 10; ++sync) usual = std::max(usual, syncTime());

  std::vector<RawClient> slow;
  for (int index = 0; index < 200; ++index) {
    slow.emplace_back(fmt::format("127.0.0.{}", 2 + index / 20).c_str(), _server->Port());
    // Half of them trickle a header, half a body.
    slow.back().Send(index % 2 == 0 ? "POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "
                                    : "POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 9000\r\n\r\n");
  }
  std::atomic<bool> done = false;
  std::thread trickle([&] {
    // At most 100 bytes go to each client, far fewer than the 9000 announced, so no request is
    // completed. The rounds end by themselves after about ten seconds, or sooner once `done` is
    // set.
    for (int round = 0; round < 100 && !done; ++round) {
      for (const RawClient& client : slow) client.Send("x");
      std::this_thread::sleep_for(100ms);
    }
  });
  _readTimeout = 3s;
  // The limit never falls below 500ms: with a usual time of 2ms, ten times that would be 20ms,
  // which a busy machine could pass by chance.
  for (int sync = 0; sync < 20; ++sync)
    EXPECT_LT(syncTime(), std::max<std::chrono::steady_clock::duration>(10 * usual, 500ms));
  // The thread uses `slow` and `done`, so it has to be stopped and joined before they go out of
  // scope.
  done = true;
  trickle.join();
  for (const RawClient& client : slow) EXPECT_FALSE(client.Ending(0ms).first) << "a slow client was turned away";
}

// A request must arrive whole in time, and one address holds no more than its share of connections.
TEST_F(ServerHttp, TurnsAwayLateRequestsAndAnAddressBeyondItsShare) {
  ServerOptions options = Options();
  options.requestArrival = 300ms;
  // Replacing the server this way destroys the old one before the new one starts, so the two never
  // use the data folder together.
  _server.emplace(options);
  // The first stops inside its headers; the second announces 50 bytes of body and sends two.
  for (const char* partial : {"POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\n",
                              "POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 50\r\n\r\n{}"}) {
    const RawClient late("127.0.0.1", _server->Port());
    late.Send(partial);
    const auto [closed, said] = late.Ending(5s);
    EXPECT_TRUE(closed) << partial;
    EXPECT_TRUE(said.starts_with("HTTP/1.1 408")) << said;
  }

  options.requestArrival = 10s;
  _server.emplace(options);
  // A body sent in chunks is read to its last.
  const RawClient chunked("127.0.0.1", _server->Port());
  // The chunks of five and two bytes make {"a":1}. The second comes in a separate send, so the
  // server has to go on reading after the first.
  chunked.Send("POST /diagnostics HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n{\"a\":\r\n");
  chunked.Send("2\r\n1}\r\n0\r\n\r\n");
  EXPECT_TRUE(chunked.Ending(5s).second.starts_with("HTTP/1.1 200"));
  EXPECT_EQ(ReadWhole(_folder.Path() / "data/diagnostics.jsonl"), "{\"a\":1}\n");

  std::vector<RawClient> held;
  // These 64 fill the address's share, so the next connection from it is closed. The ping after
  // that shows that the share is counted by address and not for the whole server.
  for (int index = 0; index < 64; ++index) held.emplace_back("127.0.0.2", _server->Port());
  const RawClient beyond("127.0.0.2", _server->Port());
  EXPECT_TRUE(beyond.Ending(2s).first);
  EXPECT_EQ(Send("GET", "/ping").status, Http::Ok);
  for (const RawClient& client : held) EXPECT_FALSE(client.Ending(0ms).first);
  // The share comes back as soon as the server has seen a connection close, which on a busy machine may take a while.
  held.pop_back();
  std::string answer;
  for (const auto given = std::chrono::steady_clock::now() + 10s;
       !answer.starts_with("HTTP/1.1 200") && std::chrono::steady_clock::now() < given;
       std::this_thread::sleep_for(20ms)) {
    const RawClient again("127.0.0.2", _server->Port());
    again.Send("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    answer = again.Ending(5s).second;
  }
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
}

TEST_F(ServerHttp, AnUploadAddressTakesOneFile) {
  // The byte \xff is not valid UTF-8; the report must be taken and written all the same.
  const auto reply =
      Ask<FeedbackResponseT>("/feedback", FeedbackRequestT{.message = "Lovely \xff", .picture_count = 1}, PlayerAt(3));
  EXPECT_EQ(Send("PUT", "/uploads/guess", "x").status, Http::NotFound);
  const std::string log(100'000, 'l');
  EXPECT_EQ(Send("PUT", reply.log_url, log).status, Http::Ok);
  // An address is spent by the file it took, so a second upload to it finds nothing.
  EXPECT_EQ(Send("PUT", reply.log_url, "again").status, Http::NotFound);
  EXPECT_EQ(Send("PUT", reply.picture_urls.at(0), std::string(Backend::MaxBodySize + 1, 'p')).status, Http::TooLarge);
  Advance(2h);
  EXPECT_EQ(Send("PUT", reply.picture_urls.at(0), "late").status, Http::NotFound);

  // The names hold the player's id, the number of the player's report and, for a picture, its
  // place counted from 1.
  EXPECT_EQ(ReadWhole(_folder.Path() / "data/feedback/1-1.log"), log);
  EXPECT_FALSE(ReadWhole(_folder.Path() / "data/feedback/1-1-1.jpg"));
  EXPECT_NE(ReadWhole(_folder.Path() / "data/feedback/1-1.json").value().find("Lovely"), std::string::npos);
}

TEST_F(ServerHttp, FeedbackIsLimitedForEachPlayerAndKeptPrivate) {
  const std::string bearer = PlayerAt(3);
  const auto ask = [&] { return Post("/feedback", FeedbackRequestT{.message = "Hi", .picture_count = 3}, bearer); };
  const auto first = Decode<FeedbackResponseT>(ask());
  const std::string big(Backend::MaxBodySize, 'l');
  EXPECT_EQ(Send("PUT", first.log_url, big).status, Http::Ok);
  EXPECT_EQ(Send("PUT", first.picture_urls.at(0), big.substr(4096)).status, Http::Ok);
  // The first two files come to 4096 bytes less than twice MaxBodySize, so 8192 more go 4096 past
  // it.
  EXPECT_EQ(ErrorOf(Send("PUT", first.picture_urls.at(1), std::string(8192, 'p'))).second, ErrorType::TOO_MANY_REQUESTS)
      << "past the bytes of a day";
  EXPECT_FALSE(ReadWhole(_folder.Path() / "data/feedback/1-1-2.jpg"));
  // With the one above these make five reports, and the sixth of the day is refused.
  for (int report = 2; report <= 5; ++report) EXPECT_EQ(ask().status, Http::Ok) << report;
  EXPECT_EQ(ErrorOf(ask()).second, ErrorType::TOO_MANY_REQUESTS) << "past the reports of a day";
  EXPECT_EQ(Post("/feedback", FeedbackRequestT(), PlayerAt(2, "tablet")).status, Http::Ok) << "another player";
  Advance(1min);
  // Having used up the feedback allowance doesn't keep the player from syncing.
  Sync(bearer, 2, 4);

  Advance(24h);
  const auto nextDay = Decode<FeedbackResponseT>(ask());
  EXPECT_EQ(Send("PUT", nextDay.log_url, "log").status, Http::Ok);
  using std::filesystem::perms;
  // The number is 6 although a sixth report was refused the day before: a refused report uses up
  // no number, nor does another player's.
  for (const char* file : {"data/feedback/1-6.json", "data/feedback/1-6.log"}) {
    EXPECT_EQ(std::filesystem::status(_folder.Path() / file).permissions() & perms::all,
              perms::owner_read | perms::owner_write)
        << file;
  }
  EXPECT_EQ(std::filesystem::status(_folder.Path() / "data/feedback").permissions() & perms::all, perms::owner_all);
}

TEST_F(ServerHttp, FeedbackStopsAtTheCeilingOfAllStoredUploads) {
  const std::string bearer = PlayerAt(3);
  // Made while there is still room, so that an upload address exists when the ceiling is reached.
  const auto first = Decode<FeedbackResponseT>(Post("/feedback", FeedbackRequestT{.message = "Hi"}, bearer));
  // Others' uploads, which take no room on the disk.
  const std::filesystem::path others = _folder.Path() / "data/feedback/others.log";
  WriteWhole(others, "");
  // Growing the file sets its size to 256 MiB without writing data. The ceiling goes by the sizes
  // of files, so even the three bytes below are too many.
  std::filesystem::resize_file(others, std::uintmax_t{256} << 20);
  EXPECT_EQ(ErrorOf(Send("PUT", first.log_url, "log")).second, ErrorType::RETRY_REQUEST);
  EXPECT_FALSE(ReadWhole(_folder.Path() / "data/feedback/1-1.log"));
  EXPECT_EQ(ErrorOf(Post("/feedback", FeedbackRequestT{.message = "Again"}, bearer)).second, ErrorType::RETRY_REQUEST);

  // With 1 MiB of room again the next report is taken, so the server notices a file that was
  // changed behind its back.
  std::filesystem::resize_file(others, (std::uintmax_t{256} << 20) - (1 << 20));
  EXPECT_EQ(Post("/feedback", FeedbackRequestT{.message = "Again"}, bearer).status, Http::Ok);
  Advance(1min);
  Sync(bearer, 2, 4);
}

TEST_F(ServerHttp, FeedbackLeavesTheLastOfTheDiskToTheDatabase) {
  constexpr std::uintmax_t Reserve = std::uintmax_t{64} << 20;
  // The free space starts at 65 MiB: 2 MiB more would leave 63, under the reserve of 64, while 512
  // KiB leave 64.5. The count is atomic because the server may read it on its own threads.
  const auto free = std::make_shared<std::atomic<std::uintmax_t>>(Reserve + (1 << 20));
  ServerOptions options = Options();
  // The shared pointer is captured by value, so the count lives as long as any copy of the
  // options.
  options.freeSpace = [free](const std::filesystem::path&) { return free->load(); };
  _server.emplace(options);
  const std::string bearer = PlayerAt(3);
  const auto first = Decode<FeedbackResponseT>(Post("/feedback", FeedbackRequestT{.message = "Hi"}, bearer));
  EXPECT_EQ(ErrorOf(Send("PUT", first.log_url, std::string(2 << 20, 'l'))), Outcome(507, ErrorType::RETRY_REQUEST));
  EXPECT_FALSE(ReadWhole(_folder.Path() / "data/feedback/1-1.log"));
  // The same address still works, since an upload refused for lack of room doesn't spend it.
  EXPECT_EQ(Send("PUT", first.log_url, std::string(512 << 10, 'l')).status, Http::Ok);

  // One byte under the reserve is enough to refuse even a report without files.
  free->store(Reserve - 1);
  EXPECT_EQ(ErrorOf(Post("/feedback", FeedbackRequestT{.message = "Again"}, bearer)),
            Outcome(507, ErrorType::RETRY_REQUEST));
  // The database still takes what the players send.
  Advance(1min);
  Sync(bearer, 2, 4);
  EXPECT_EQ(_server->StoredPlayer(1)->level, 4);
  EXPECT_FALSE(LogIn("tablet").token.empty());
}

// The tests of a full disk mount a small one of their own. A user who may not mount is given, as the program starts
// and before it has a second thread, namespaces of its own in which it may; the files it makes stay its own outside.
[[maybe_unused]] const bool MayMount = [] {
  if (geteuid() == 0) return true;
  // Read before unshare, because in the new user namespace the ids are unmapped until the maps are
  // written.
  const uid_t user = geteuid();
  const gid_t group = getegid();
  // Asked for together, the user namespace is made first and owns the mount namespace, which is
  // what allows mounting there.
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // The text is buffered, so a refusal by the kernel may show only when the file is closed; both
  // results count.
  const auto write = [](const char* path, const std::string& text) {
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) return false;
    const bool isWritten = std::fputs(text.c_str(), file) >= 0;
    return std::fclose(file) == 0 && isWritten;
  };
  // The order matters: without privileges the kernel takes a gid_map only after setgroups is
  // denied. For user 1000 the line is "0 1000 1", one id, root inside and 1000 outside.
  return write("/proc/self/setgroups", "deny") && write("/proc/self/uid_map", fmt::format("0 {} 1", user)) &&
         write("/proc/self/gid_map", fmt::format("0 {} 1", group));
}();

// A small disk of its own.
class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path folder) : _folder(std::move(folder)) {
    std::filesystem::create_directories(_folder);
    // If this fails the constructor throws, so the destructor doesn't run and nothing is
    // unmounted.
    if (mount("pebblemoor-test", _folder.c_str(), "tmpfs", 0, "size=32m") != 0) {
      throw std::runtime_error(fmt::format("No small disk could be mounted: {}", std::strerror(errno)));
    }
  }
  // A copy would unmount the same folder a second time.
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  // Detaching works even while files are open. That is needed, as the disk is local to a test and
  // goes before the fixture's server, which still has its data there.
  ~SmallDisk() { umount2(_folder.c_str(), MNT_DETACH); }

  // The server's options with its data on this disk.
  ServerOptions Holding(ServerOptions options) const {
    options.dataFolder = _folder / "data";
    return options;
  }
  // Takes every byte that is left, but for `leave`.
  void Fill(std::uintmax_t leave = 0) {
    const std::filesystem::path file = _folder / fmt::format("filler-{}", ++_fillers);
    std::FILE* filler = std::fopen(file.c_str(), "wb");
    const std::string block(4096, 'f');
    // Each block is flushed at once, so that a full disk ends the loop here and isn't hidden by
    // the buffer.
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
    // Cut only after closing, when nothing more can be written. `leave` has to be no larger than
    // the file.
    if (leave > 0) std::filesystem::resize_file(file, std::filesystem::file_size(file) - leave);
  }
  void Free() {
    // Counts down to 0, so the names match those that Fill gave and the next Fill starts again at
    // 1.
    for (; _fillers > 0; --_fillers) std::filesystem::remove(_folder / fmt::format("filler-{}", _fillers));
  }

 private:
  std::filesystem::path _folder;
  int _fillers = 0;
};

// The players that the server knows go on logging in and syncing when the disk is full, after a restart too; a new
// player, for whom there may be no room, is told to try again later.
TEST_F(ServerHttp, KnownPlayersPlayOnWhenTheDiskIsFull) {
  SmallDisk disk(_folder.Path() / "disk");
  const ServerOptions options = disk.Holding(Options());
  _server.emplace(options);
  PlayerAt(3);
  // Two rounds, with counters 2 and 4 and levels 5 and 7.
  for (int counter = 2; counter < 6; counter += 2) {
    // Whatever a stop gives back goes too.
    _server.reset();
    disk.Fill();
    // The start itself has to succeed on the full disk.
    _server.emplace(options);
    Advance(1min);
    Sync(LogIn("phone").token, counter, counter + 3);
    EXPECT_EQ(_server->StoredPlayer(1)->level, counter + 3);
    // The counter is part of the device, so each round brings a player whom the server hasn't met.
    const Reply stranger =
        Post("/auth", AuthRequestT{.device = {'n', 'e', 'w', static_cast<std::int8_t>(counter)}}, "");
    // A new player may still fit into space that the database has left, so success is allowed too;
    // a refusal has to be this one.
    if (stranger.status != Http::Ok) EXPECT_EQ(ErrorOf(stranger), Outcome(507, ErrorType::RETRY_REQUEST));
  }
}

// A report that finds no room is answered as any change is then, and leaves no part of itself in its journal.
TEST_F(ServerHttp, AJournalThatFindsNoRoomKeepsOnlyWholeRecords) {
  SmallDisk disk(_folder.Path() / "disk");
  const ServerOptions options = disk.Holding(Options());
  _server.emplace(options);
  const std::string bearer = PlayerAt(3);
  EXPECT_EQ(Send("POST", _server->DiagnosticsUrl(), "{\"step\": 1}").status, Http::Ok);
  EXPECT_EQ(Post("/send-failed-level-replay", SendReplayRequestT{.level = 3, .log = "moves"}, bearer).status, Http::Ok);
  // Room for a part of a record.
  disk.Fill(8 << 10);
  const std::string large(12 << 10, 'x');
  EXPECT_EQ(ErrorOf(Send("POST", _server->DiagnosticsUrl(), fmt::format("{{\"log\": \"{}\"}}", large))),
            Outcome(507, ErrorType::RETRY_REQUEST));
  EXPECT_EQ(ErrorOf(Post("/send-failed-level-replay", SendReplayRequestT{.level = 3, .log = large}, bearer)),
            Outcome(507, ErrorType::RETRY_REQUEST));
  // Once there is room, the next record must follow the first directly, with no trace of the
  // refused one between them.
  disk.Free();
  EXPECT_EQ(Send("POST", _server->DiagnosticsUrl(), "{\"step\": 2}").status, Http::Ok);
  EXPECT_TRUE(ReadWhole(options.dataFolder / "diagnostics.jsonl") == "{\"step\": 1}\n{\"step\": 2}\n")
      << "a part of the refused record is kept";
  const std::optional<std::string> replays = ReadWhole(options.dataFolder / "replays.jsonl");
  ASSERT_TRUE(replays);
  EXPECT_EQ(std::ranges::count(*replays, '\n'), 1);
  EXPECT_TRUE(replays->ends_with("}\n"));
}

TEST_F(ServerHttp, ListensBeyondLoopbackOnlyWhenToldWhatThatOpens) {
  ServerOptions options = Options();
  // This address listens on every interface, so the server refuses to start unless the option
  // below is set.
  options.host = "0.0.0.0";
  EXPECT_THROW(LocalServer{options}, std::runtime_error);
  options.allowForgedLogins = true;
  EXPECT_NO_THROW(LocalServer{options});
}

TEST_F(ServerHttp, ServesAssetsAndNothingBesideThem) {
  WriteWhole(_folder.Path() / "remote/secondary.json", "[]");
  WriteWhole(_folder.Path() / "remote/files/ab12", "bytes");
  // Answered from remote/secondary.json, whose name has neither the 1.0 nor the 7 of the request.
  EXPECT_EQ(Send("GET", "/assets/1.0/Android/Secondary/catalog_7.json").body, "[]");
  EXPECT_EQ(Send("GET", "/assets/files/ab12").body, "bytes");
  // A missing file, an empty name, and two paths that climb out of the assets to the database are
  // all answered alike.
  for (const char* path : {"files/cd34", "files/", "files/../../data/server.sqlite", "../data/server.sqlite"}) {
    EXPECT_EQ(Send("GET", std::string("/assets/") + path).status, Http::NotFound) << path;
  }
}

TEST_F(ServerHttp, KeepsOneDiagnosticRecordALine) {
  // The line break inside the object is dropped, since each record must stay on one line; the
  // unfinished "{" adds nothing to the file.
  EXPECT_EQ(Send("POST", _server->DiagnosticsUrl(), "{\n\"step\": 1}").status, Http::Ok);
  EXPECT_EQ(ErrorOf(Send("POST", _server->DiagnosticsUrl(), "{")), Invalid);
  EXPECT_EQ(ReadWhole(_folder.Path() / "data/diagnostics.jsonl"), "{\"step\": 1}\n");
}

}  // namespace
}  // namespace Kelvo::Server
