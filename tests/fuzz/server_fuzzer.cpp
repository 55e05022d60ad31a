// Random calls of the whole protocol into the server's request handling, by two players and strangers, while the clock
// moves: no call may crash or hang the server, be answered with an internal error or with bytes that are no message,
// or leave a player's record outside what the game can hold. Each call's fields are random but well formed, and often
// take the numbers and texts that the server's tables and earlier replies hold, so that calls meet real events,
// products and opponents. Between them, new players play the deeper features exactly as the game does, and every one
// of those calls must be taken: a limit of the server's that refuses what a real game sends fails here.

#include <flatbuffers/minireflect.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "board/core/headless_board.h"
#include "board/format/level_file.h"
#include "engine/assets/catalogue.h"
#include "engine/assets/files.h"
#include "engine/runtime/task.h"
#include "protocol/messages.h"
#include "protocol/wire/envelope.h"
#include "server/core/accounts.h"
#include "server/core/backend.h"
#include "server/core/goods.h"
#include "server/core/router.h"
#include "server/features/features.h"

namespace {

using namespace Kelvo;
using namespace Kelvo::Server;
using flatbuffers::ElementaryType;
using flatbuffers::TypeCode;
using flatbuffers::TypeTable;

constexpr int MostCalls = 48;
constexpr int MostDepth = 4;
constexpr int MostElements = 4;
constexpr std::size_t MostTextSize = 24;
constexpr std::size_t MostHeard = 512;

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "server fault: %s\n", what.c_str());
  std::abort();
}

// Numbers and texts worth sending: from the server's tables, and from what it has answered. Once full, a new value
// takes the place of the oldest, so that the ids of late replies are heard too. The 64-bit numbers, which are mostly
// ids of events, players and duels, are also kept apart.
struct Values {
  void AddNumber(std::int64_t number) { Add(numbers, number, numbersAdded); }
  void AddLong(std::int64_t number) {
    AddNumber(number);
    Add(longs, number, longsAdded);
    Add(latestLongs, number, latestLongsAdded, MostLatest);
    if (flowLongs.size() < MostHeard) flowLongs.push_back(number);
  }
  void AddText(std::string_view text) {
    if (text.empty() || text.size() > MostTextSize * 4) return;
    Add(texts, std::string(text), textsAdded);
    Add(latestTexts, std::string(text), latestAdded, MostLatest);
    if (flowTexts.size() < MostHeard) flowTexts.emplace_back(text);
  }
  void BeginFlow() {
    flowIds.clear();
    flowLongs.clear();
    flowTexts.clear();
    duelId.reset();
    duelLevel = 0;
    runningIds.clear();
    bundleIds.clear();
    tradeChoice.clear();
  }
  // A listing of events takes the place of the one before.
  void ListEvents(const std::vector<std::unique_ptr<Lumora::Wire::EventT>>& listed) {
    events.clear();
    runningIds.clear();
    for (const auto& event : listed) {
      events.emplace_back(event->event_type, event->event_id);
      if (event->eligible_to_join && event->event_duration_seconds > 0 && event->event_start_seconds <= 0) {
        runningIds.insert(event->event_id);
      }
    }
  }

  std::vector<std::int64_t> numbers;
  std::vector<std::int64_t> longs;
  std::vector<std::string> texts;
  // The last few texts heard, such as the id of a duel that has just been matched.
  std::vector<std::string> latestTexts;
  // The last few 64-bit numbers heard, such as the id of the lucky spin's round.
  std::vector<std::int64_t> latestLongs;
  // The kinds and ids of the events last listed.
  using EventEntry = std::pair<Lumora::Wire::EventType, std::int64_t>;
  std::vector<EventEntry> events;
  // Those of them that the flow's player may play now, as the flow's own listing said at the clock's time.
  std::set<std::int64_t> runningIds;
  // What the replies of the flow that runs have said: the ids that they named (the lucky spin's round), their other
  // numbers and their texts (the duel just matched).
  std::vector<std::int64_t> flowIds;
  std::vector<std::int64_t> flowLongs;
  std::vector<std::string> flowTexts;
  // The duel that the flow's matchmaking found, and its level.
  std::optional<std::string> duelId;
  int duelLevel = 0;
  // The avatar bundles on sale, and the duplicates that the trade corner proposed, as the flow heard them.
  std::vector<int> bundleIds;
  std::vector<std::unique_ptr<Lumora::Wire::SelectedCardT>> tradeChoice;

 private:
  static constexpr std::size_t MostLatest = 4;

  template <class Value>
  static void Add(std::vector<Value>& values, Value value, std::size_t& added, std::size_t most = MostHeard) {
    if (values.size() < most) {
      values.push_back(std::move(value));
    } else {
      values[added % most] = std::move(value);
    }
    ++added;
  }

  std::size_t numbersAdded = 0;
  std::size_t longsAdded = 0;
  std::size_t textsAdded = 0;
  std::size_t latestAdded = 0;
  std::size_t latestLongsAdded = 0;
};

void Gather(const nlohmann::json& value, Values& values) {
  if (value.is_string()) values.AddText(value.get_ref<const std::string&>());
  if (value.is_number_integer()) values.AddNumber(value.get<std::int64_t>());
  if (value.is_structured()) {
    for (const auto& child : value) Gather(child, values);
  }
}

const Values& TableValues(const std::filesystem::path& folder) {
  static const Values values = [&] {
    Values gathered;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream file(entry.path());
      Gather(nlohmann::json::parse(file, nullptr, false), gathered);
    }
    return gathered;
  }();
  return values;
}

class Listener final : public flatbuffers::IterationVisitor {
 public:
  explicit Listener(Values& heard) : _heard(heard) {}

  void Int(std::int32_t value, const char*) override { _heard.AddNumber(value); }
  void Long(std::int64_t value) override { _heard.AddLong(value); }
  void String(const flatbuffers::String* text) override { _heard.AddText(text->string_view()); }

 private:
  Values& _heard;
};

const TypeTable* Referred(const TypeTable& owner, TypeCode code) {
  return code.sequence_ref < 0 ? nullptr : owner.type_refs[code.sequence_ref]();
}

// Builds random messages of any type of the protocol from the fuzzer's bytes.
class MessageMaker {
 public:
  MessageMaker(FuzzedDataProvider& input, const Values& tables, const Values& heard)
      : _input(input), _tables(tables), _heard(heard) {}

  // The bytes of a request of this kind, as the game would send them.
  std::string Request(Wire::WebRequestDataType kind) {
    flatbuffers::FlatBufferBuilder builder;
    const TypeTable& kinds = *Wire::WebRequestDataTypeTypeTable();
    const auto body = Table(builder, *MemberType(kinds, static_cast<std::uint8_t>(kind)), 0);
    builder.FinishSizePrefixed(Wire::CreateRequest(builder, kind, body));
    // The envelope travels without its size prefix.
    const auto bytes = builder.GetBufferSpan().subspan(sizeof(flatbuffers::uoffset_t));
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }

  std::int64_t Number() {
    static constexpr std::int64_t Edges[] = {0,
                                             1,
                                             -1,
                                             2,
                                             std::numeric_limits<std::int32_t>::max(),
                                             std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int64_t>::max(),
                                             std::numeric_limits<std::int64_t>::min()};
    switch (_input.ConsumeIntegralInRange(0, 7)) {
      case 0:
      case 1:
        if (!_heard.numbers.empty()) return Pick(_heard.numbers);
        [[fallthrough]];
      case 2:
        if (!_tables.numbers.empty()) return Pick(_tables.numbers) + _input.ConsumeIntegralInRange(-1, 1);
        [[fallthrough]];
      case 3:
        return Edges[_input.ConsumeIntegralInRange<std::size_t>(0, std::size(Edges) - 1)];
      case 4:
      case 5:
        return _input.ConsumeIntegralInRange(0, 20);
      default:
        return _input.ConsumeIntegral<std::int64_t>();
    }
  }

  // Within a flow, what its replies have said, and the id of the listed event of its kind.
  void BeginFlow(std::optional<Wire::EventType> kind) {
    _isInFlow = true;
    _preferred = kind;
  }
  void EndFlow() { _isInFlow = false; }

  std::string Text() {
    if (_isInFlow && !_heard.flowTexts.empty() && _input.ConsumeIntegralInRange(0, 3) != 0) {
      return Pick(_heard.flowTexts);
    }
    switch (_input.ConsumeIntegralInRange(0, 5)) {
      case 0:
        if (!_heard.latestTexts.empty()) return Pick(_heard.latestTexts);
        [[fallthrough]];
      case 1:
        if (!_heard.texts.empty()) return Pick(_heard.texts);
        [[fallthrough]];
      case 2:
        if (!_tables.texts.empty()) return Pick(_tables.texts);
        [[fallthrough]];
      case 3:
        // The store stand-in's receipt, which names the product bought.
        if (!_tables.texts.empty()) return fmt::format(R"({{"productId": "{}"}})", Pick(_tables.texts));
        [[fallthrough]];
      default:
        return _input.ConsumeRandomLengthString(MostTextSize);
    }
  }

 private:
  template <class Value>
  const Value& Pick(const std::vector<Value>& values) {
    return values[_input.ConsumeIntegralInRange<std::size_t>(0, values.size() - 1)];
  }

  std::int64_t HeardLong() {
    if (_isInFlow) {
      std::vector<std::int64_t> preferred;
      for (const auto& [kind, id] : _heard.events) {
        if (kind == _preferred) preferred.push_back(id);
      }
      if (preferred.empty()) preferred = _heard.flowIds;
      if (preferred.empty()) preferred = _heard.flowLongs;
      if (!preferred.empty() && _input.ConsumeIntegralInRange(0, 3) != 0) return Pick(preferred);
    }
    switch (_input.ConsumeIntegralInRange(0, 2)) {
      case 0:
        if (!_heard.events.empty()) return Pick(_heard.events).second;
        [[fallthrough]];
      case 1:
        if (!_heard.latestLongs.empty()) return Pick(_heard.latestLongs);
        [[fallthrough]];
      default:
        return _heard.longs.empty() ? Number() : Pick(_heard.longs);
    }
  }

  static const TypeTable* MemberType(const TypeTable& unionType, std::uint8_t kind) {
    const std::int64_t index = flatbuffers::LookupEnum(kind, unionType.values, unionType.num_elems);
    if (index < 0 || static_cast<std::size_t>(index) >= unionType.num_elems) return nullptr;
    return Referred(unionType, unionType.type_codes[index]);
  }

  // An enumeration's field mostly holds one of its values; a 64-bit field, often a 64-bit number heard.
  std::int64_t Scalar(const TypeTable& owner, TypeCode code) {
    if (code.base_type == flatbuffers::ET_BOOL) return _input.ConsumeBool();
    const bool isLong = code.base_type == flatbuffers::ET_LONG || code.base_type == flatbuffers::ET_ULONG;
    if (isLong && _input.ConsumeBool()) return HeardLong();
    const TypeTable* type = Referred(owner, code);
    if (type && type->st == flatbuffers::ST_ENUM && type->num_elems > 0 && _input.ConsumeIntegralInRange(0, 7) != 0) {
      const auto index = _input.ConsumeIntegralInRange<std::size_t>(0, type->num_elems - 1);
      return type->values ? type->values[index] : static_cast<std::int64_t>(index);
    }
    return Number();
  }

  static void AddScalar(flatbuffers::FlatBufferBuilder& builder, flatbuffers::voffset_t field, ElementaryType type,
                        std::int64_t value) {
    switch (flatbuffers::InlineSize(type, nullptr)) {
      case 1:
        builder.AddElement<std::int8_t>(field, static_cast<std::int8_t>(value));
        break;
      case 2:
        builder.AddElement<std::int16_t>(field, static_cast<std::int16_t>(value));
        break;
      case 4:
        builder.AddElement<std::int32_t>(field, static_cast<std::int32_t>(value));
        break;
      default:
        builder.AddElement<std::int64_t>(field, value);
    }
  }

  template <class Element>
  flatbuffers::Offset<void> Vector(flatbuffers::FlatBufferBuilder& builder, std::vector<Element> elements,
                                   std::size_t size = sizeof(Element)) {
    builder.StartVector(elements.size(), size);
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) builder.PushElement(*element);
    return builder.EndVector(elements.size());
  }

  flatbuffers::Offset<void> ScalarVector(flatbuffers::FlatBufferBuilder& builder, const TypeTable& owner, TypeCode code,
                                         int count) {
    std::vector<std::int64_t> values(count);
    for (auto& value : values) value = Scalar(owner, code);
    const auto type = static_cast<ElementaryType>(code.base_type);
    switch (flatbuffers::InlineSize(type, nullptr)) {
      case 1:
        return Vector(builder, std::vector<std::int8_t>(values.begin(), values.end()));
      case 2:
        return Vector(builder, std::vector<std::int16_t>(values.begin(), values.end()));
      case 4:
        return Vector(builder, std::vector<std::int32_t>(values.begin(), values.end()));
      default:
        return Vector(builder, values);
    }
  }

  // A string, a table or a vector of either or of numbers.
  flatbuffers::Offset<void> Child(flatbuffers::FlatBufferBuilder& builder, const TypeTable& owner, TypeCode code,
                                  int depth) {
    const TypeTable* referred = Referred(owner, code);
    if (!code.is_repeating) {
      if (code.base_type == flatbuffers::ET_STRING) return builder.CreateString(Text()).Union();
      return Table(builder, *referred, depth + 1);
    }
    const int count = _input.ConsumeIntegralInRange(0, depth < MostDepth ? MostElements : 0);
    if (code.base_type != flatbuffers::ET_STRING && code.base_type != flatbuffers::ET_SEQUENCE) {
      return ScalarVector(builder, owner, code, count);
    }
    std::vector<flatbuffers::Offset<void>> children;
    for (int i = 0; i < count; ++i) {
      children.push_back(code.base_type == flatbuffers::ET_STRING ? builder.CreateString(Text()).Union()
                                                                  : Table(builder, *referred, depth + 1));
    }
    return Vector(builder, children, sizeof(flatbuffers::uoffset_t));
  }

  flatbuffers::Offset<void> Table(flatbuffers::FlatBufferBuilder& builder, const TypeTable& type, int depth) {
    struct Field {
      flatbuffers::voffset_t offset;
      ElementaryType type;
      std::int64_t scalar = 0;
      flatbuffers::Offset<void> child;
    };
    // What a table refers to is built before the table.
    std::vector<Field> fields;
    for (std::size_t id = 0; id < type.num_elems; ++id) {
      const TypeCode code = type.type_codes[id];
      const auto offset = flatbuffers::FieldIndexToOffset(static_cast<flatbuffers::voffset_t>(id));
      const auto base = static_cast<ElementaryType>(code.base_type);
      const TypeTable* referred = Referred(type, code);
      // A union's member is chosen with its kind, in the field before it.
      if (base == flatbuffers::ET_SEQUENCE && referred->st == flatbuffers::ST_UNION) continue;
      if (_input.ConsumeIntegralInRange(0, 5) == 0) continue;
      if (base == flatbuffers::ET_UTYPE) {
        const TypeTable& members = *Referred(type, type.type_codes[id + 1]);
        const auto index = _input.ConsumeIntegralInRange<std::size_t>(0, members.num_elems - 1);
        const auto kind = static_cast<std::uint8_t>(members.values ? members.values[index] : index);
        const TypeTable* member = MemberType(members, kind);
        if (!member || depth >= MostDepth) continue;
        fields.push_back({offset, base, kind, {}});
        fields.push_back({flatbuffers::FieldIndexToOffset(static_cast<flatbuffers::voffset_t>(id + 1)),
                          flatbuffers::ET_SEQUENCE, 0, Table(builder, *member, depth + 1)});
      } else if (code.is_repeating || base == flatbuffers::ET_STRING || base == flatbuffers::ET_SEQUENCE) {
        if (base == flatbuffers::ET_SEQUENCE && !code.is_repeating && depth >= MostDepth) continue;
        fields.push_back({offset, base, 0, Child(builder, type, code, depth)});
      } else {
        fields.push_back({offset, base, Scalar(type, code), {}});
      }
    }
    const auto start = builder.StartTable();
    for (const Field& field : fields) {
      if (field.child.IsNull()) {
        AddScalar(builder, field.offset, field.type, field.scalar);
      } else {
        builder.AddOffset(field.offset, field.child);
      }
    }
    return builder.EndTable(start);
  }

  FuzzedDataProvider& _input;
  const Values& _tables;
  const Values& _heard;
  bool _isInFlow = false;
  std::optional<Wire::EventType> _preferred;
};

// The updates of a long poll are messages within the message, which the iteration does not enter: the matches found
// there name the duel or the challenge that later calls go on with.
void HearUpdates(const Wire::GetRealtimeUpdatesResponseT& reply, Values& heard) {
  for (const auto& entry : reply.updates) {
    const std::optional<Wire::RealtimeEvent> event = Wire::UnpackRealtimeEvent(*entry);
    if (!event) continue;
    heard.AddLong(event->id);
    const auto* found = event->update.AsMatchFound();
    if (!found) continue;
    if (const auto* duel = found->match.AsInstantDuelMatch()) {
      heard.AddText(duel->duel_id);
      heard.duelId = duel->duel_id;
      heard.duelLevel = duel->level;
    }
    if (const auto* challenge = found->match.AsKnightsChallengeMatch()) heard.AddText(challenge->challenge_id);
  }
}

// What the committed content allows, from the server's copy of it: the steps in which a town's item is built, the
// avatar bundles that exist, the last level, and what one won level may score in each league.
struct ContentLimits {
  std::int64_t itemSteps = 0;
  std::set<int> bundles;
  std::int64_t maxLevel = 0;
  std::int64_t leaguePerLevel = 0;
  std::int64_t ladyBugPerLevel = 0;

  std::int64_t PerLevel(Wire::EventType league) const {
    return league == Wire::EventType::LADY_BUG_LEAGUE ? ladyBugPerLevel : leaguePerLevel;
  }
};

const ContentLimits& Limits() {
  static const ContentLimits limits = [] {
    const std::filesystem::path folder = Engine::ContentLayout::BesideProgram().ServerFiles();
    const auto table = [&](std::string_view name) {
      return nlohmann::json::parse(std::ifstream(folder / fmt::format("{}.json", name)));
    };
    ContentLimits read;
    const nlohmann::json configuration = table("configuration");
    read.itemSteps = configuration.at("item_steps");
    read.maxLevel = configuration.at("max_level");
    const nlohmann::json avatars = table("avatars");
    for (const auto& bundle : avatars.at("bundles")) read.bundles.insert(bundle.at("id").get<int>());
    read.leaguePerLevel = table("leagues").at("top_multiplier");
    read.ladyBugPerLevel =
        read.leaguePerLevel * table("events").at("LADY_BUG_LEAGUE").at("config").at("bug_limit_per_level").get<int>();
    return read;
  }();
  return limits;
}

// The taps that win each of the duel's levels, at its number less one: the solutions that come with the game's duel
// levels, played on the board by the game's own rules, so that each is known to empty its board.
const std::vector<std::vector<int>>& DuelWins() {
  static const std::vector<std::vector<int>> wins = [] {
    const Engine::ContentLayout content = Engine::ContentLayout::BesideProgram();
    std::map<std::string, Engine::CatalogueEntry, std::less<>> entries;
    for (Engine::CatalogueEntry& entry :
         Engine::ParseCatalogue(Engine::ReadAssetFile(content.MainCatalogue()), content.MainCatalogue().string())) {
      entries.emplace(entry.key, std::move(entry));
    }
    const auto load = [&](const std::string& key) {
      const auto entry = entries.find(key);
      if (entry == entries.end()) Fault(fmt::format("the game's content has no {}", key));
      return Engine::ReadAssetFile(content.ShippedFiles() / entry->second.digest);
    };
    std::vector<std::vector<int>> found;
    Lumora::Game::HeadlessBoard board;
    std::istringstream lines(load("Solutions/duel"));
    for (std::string name; lines >> name;) {
      std::string rest;
      std::getline(lines, rest);
      std::istringstream numbers(rest);
      const std::vector<int> taps{std::istream_iterator<int>(numbers), {}};
      const std::string bytes = load(name);
      board.Load(Lumora::Game::DecodeLevel({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name));
      for (const int cell : taps) {
        if (!board.Tap(cell)) Fault(fmt::format("the board of {} refuses the tap on {}", name, cell));
      }
      if (board.Outcome() != Lumora::Game::BoardOutcome::Won) Fault(fmt::format("{}'s solution does not win", name));
      const int number = std::stoi(name.substr(name.find('_') + 1));
      if (std::cmp_less(found.size(), number)) found.resize(number);
      found[number - 1] = taps;
    }
    if (found.empty()) Fault("the game's content has no duel levels");
    return found;
  }();
  return wins;
}

void CheckRecord(Backend& backend, std::int64_t id) {
  std::unique_ptr<Wire::PlayerT> player;
  try {
    player = backend.StoredPlayer(id);
  } catch (const std::exception& error) {
    Fault(fmt::format("player {} cannot be loaded: {}", id, error.what()));
  }
  if (!player) Fault(fmt::format("player {} is gone", id));
  constexpr std::int64_t Most16Bits = std::numeric_limits<std::uint16_t>::max();
  const auto require = [&](bool holds, std::string_view what, std::int64_t value) {
    if (!holds) Fault(fmt::format("player {} has {} {}", id, what, value));
  };
  require(player->level >= 1, "level", player->level);
  require(player->coin >= 0, "coins", player->coin);
  require(player->star >= 0 && player->star <= Most16Bits, "stars", player->star);
  require(player->hammer >= 0 && player->hammer <= Most16Bits, "hammers", player->hammer);
  require(player->life >= 0, "lives", player->life);
  for (const auto& booster : player->boosters) require(booster->amount >= 0, "a booster's amount", booster->amount);
  if (player->town) {
    require(player->town->items.size() <= TownItemCount, "town items", std::ssize(player->town->items));
    for (const std::int8_t step : player->town->items)
      require(step >= 0 && step <= Limits().itemSteps, "a build level", step);
  }
  for (const int bundle : player->avatar_bundle_ids)
    require(Limits().bundles.contains(bundle), "avatar bundle", bundle);
  try {
    Wire::AuthResponseT login;
    login.player = std::move(player);
    Wire::PackResponse(std::move(login));
  } catch (const Wire::WireError& error) {
    Fault(fmt::format("player {} cannot be sent: {}", id, error.what()));
  }
}

// The folder of one input's database, in memory, made anew for each input so that a finding repeats and removed after
// it, as the fuzzer may end without running what is left to do at exit. One that a crashed run of this name left
// behind goes at the start.
constexpr std::string_view FolderPrefix = "pebblemoor-server-fuzz-";

const std::filesystem::path& DataFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path shared = "/dev/shm";
    for (const auto& entry : std::filesystem::directory_iterator(shared)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with(FolderPrefix)) continue;
      const long pid = std::strtol(name.c_str() + FolderPrefix.size(), nullptr, 10);
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
      }
    }
    return shared / fmt::format("{}{}", FolderPrefix, getpid());
  }();
  return folder;
}

// With SERVER_FUZZER_TALLY set, every thousand sessions print their pace and, for each route, how many calls it had
// and how many it answered with success: the routes that random sessions never get through show there.
class Tally {
 public:
  static Tally& Get() {
    static Tally tally;
    return tally;
  }

  void Count(const std::string& path, int status) {
    if (!_isOn) return;
    auto& [calls, successes] = _routes[path];
    ++calls;
    successes += status >= 200 && status < 300;
  }

  void EndSession() {
    if (!_isOn || ++_sessions % 1000 != 0) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    std::fprintf(stderr, "%zu sessions, %.1f a second\n", _sessions, static_cast<double>(_sessions) / seconds);
    for (const auto& [path, counts] : _routes) {
      std::fprintf(stderr, "  %-40s %8d calls %8d answered with success\n", path.c_str(), counts.first, counts.second);
    }
  }

 private:
  bool _isOn = std::getenv("SERVER_FUZZER_TALLY") != nullptr;
  std::size_t _sessions = 0;
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
  std::map<std::string, std::pair<int, int>> _routes;
};

// The player furthest on sends a flow's calls, which mostly name the listed event of the flow's kind, or else what the
// flow's earlier replies named.
struct Flow {
  std::optional<Lumora::Wire::EventType> kind;
  std::vector<std::string_view> steps;
};

// What the game sends in turn for the deeper features, which random calls seldom line up: the journey's sync after
// the events' listing, a duel from its matchmaking to its end and the outcomes that follow, the lucky spin's sync
// after an ad, the stars' sync and a league's claim after its round has ended, a race from its start to its claim, a
// knights' challenge from its matchmaking through a level to its claim, a card trade of the duplicates that the corner
// proposes, and an avatar bundle's unlock after its ads ("+" lets a few days pass, "~" a few seconds of play).
const std::vector<Flow> Flows = {
    {Lumora::Wire::EventType::JOURNEY, {"/list-events", "/multiple-user-event-state", "/journey/user/sync"}},
    {std::nullopt,
     {"/start-matchmaking", "/get-realtime-updates", "/instant-duel-ready", "~", "/instant-duel-move", "~",
      "/instant-duel-move", "/instant-duel-end", "~", "/get-realtime-updates"}},
    {std::nullopt, {"/lucky-spin-state", "/ad-watched", "/lucky-spin-sync"}},
    {Lumora::Wire::EventType::LEAGUE,
     {"/leaderboard/sync/v2", "/list-events", "/league/sync", "+", "/league/leaderboard", "/league/claim-exit"}},
    {Lumora::Wire::EventType::LADY_BUG_LEAGUE,
     {"/leaderboard/sync/v2", "/list-events", "/league/sync", "+", "/league/leaderboard", "/league/claim-exit"}},
    {Lumora::Wire::EventType::CAR_RACE,
     {"/list-events", "/car-race-join", "~", "/car-race/sync", "+", "/car-race-exit", "/car-race-join"}},
    {Lumora::Wire::EventType::KNIGHTS_CHALLENGE,
     {"/list-events", "/start-matchmaking", "/get-realtime-updates", "/knights-challenge/start-progress", "~",
      "/knights-challenge/end-progress", "+", "/knights-challenge/claim"}},
    {std::nullopt, {"/card-trade-corner", "/start-card-trade-with-box", "/finish-card-trade-with-box"}},
    {std::nullopt,
     {"/get-unlock-able-avatar-bundles", "/ad-watched", "/ad-watched", "/ad-watched", "/unlock-avatar-bundle"}},
};

class Run {
 public:
  explicit Run(FuzzedDataProvider& input)
      : _input(input),
        _tablesFolder(Engine::ContentLayout::BesideProgram().ServerFiles()),
        _tables(TableValues(_tablesFolder)),
        _backend(Options()),
        _maker(input, _tables, _heard) {
    for (const Route& route : _backend.Routes()) _routes.push_back(&route);
  }

  ~Run() { Tally::Get().EndSession(); }

  void Play() {
    // Each player starts at a level that opens some of the features, or all of them.
    int highest = 0;
    for (const std::string_view device : {"first", "second"}) {
      static constexpr int Levels[] = {1, 15, 40, 160};
      const int level = Levels[_input.ConsumeIntegralInRange<std::size_t>(0, std::size(Levels) - 1)];
      const std::string bearer = LogIn(device);
      Reach(bearer, level);
      if (level > highest) std::tie(highest, _furthest) = std::pair(level, bearer);
    }
    TryLimits();
    for (int call = 0; call < MostCalls && _input.remaining_bytes() > 0; ++call) {
      switch (_input.ConsumeIntegralInRange(0, 8)) {
        case 0: {
          static constexpr std::int64_t Steps[] = {1'000, 60'000, 3'600'000, 86'400'000, 7 * 86'400'000LL};
          _now += Steps[_input.ConsumeIntegralInRange<std::size_t>(0, std::size(Steps) - 1)] *
                  _input.ConsumeIntegralInRange(1, 3);
          break;
        }
        case 1:
        case 2:
          call += PlayFlow(Flows[_input.ConsumeIntegralInRange<std::size_t>(0, Flows.size() - 1)]);
          break;
        case 3:
        case 4:
          call += PlayGame();
          break;
        default:
          Send(*_routes[_input.ConsumeIntegralInRange<std::size_t>(0, _routes.size() - 1)]);
      }
    }
  }

 private:
  ServerOptions Options() {
    std::filesystem::remove_all(DataFolder());
    return {.dataFolder = DataFolder(),
            .tablesFolder = _tablesFolder,
            // So that the downloads' route, which takes a path, is there as in the game.
            .assetsFolder = Engine::ContentLayout::BesideProgram().RemoteFiles().parent_path(),
            .developerCalls = true,
            .seed = 1,
            .pollHold = std::chrono::milliseconds(0),
            .clock = [this] { return std::chrono::milliseconds(_now); },
            .log = [this](std::string_view line) { _lastLog = line; }};
  }

  // The bearer.
  std::string LogIn(std::string_view device) {
    Wire::AuthRequestT login;
    login.device.assign(device.begin(), device.end());
    Answer(_backend.Handle({.method = "POST", .path = "/auth", .body = Packed(std::move(login))}));
    return _bearers.back();
  }

  void Reach(const std::string& bearer, int level) {
    Wire::SyncRequestT snapshot = FirstSnapshot(level);
    snapshot.counter = 1;
    const Reply reply =
        _backend.Handle({.method = "POST", .path = "/sync", .bearer = bearer, .body = Packed(std::move(snapshot))});
    Answer(reply);
    if (reply.status != Http::Ok) Fault(fmt::format("a snapshot that the game could hold was refused: {}", _lastLog));
  }

  // A player's first snapshot at a level.
  Wire::SyncRequestT FirstSnapshot(int level) {
    Wire::SyncRequestT snapshot;
    snapshot.level = level;
    snapshot.coin = 2000;
    snapshot.hammer = 30;
    snapshot.town = std::make_unique<Wire::TownT>(Wire::TownT{.town_id = 1, .items = {1, 0, 0, 0, 0}});
    // Copies of the first book's cards, of which the trade corner takes the duplicates.
    snapshot.should_update_cards = true;
    for (std::int16_t card = 1; card <= 9; ++card) {
      snapshot.cards.push_back(std::make_unique<Wire::CardSlimT>(
          Wire::CardSlimT{.card_id = card, .count = _input.ConsumeIntegralInRange<std::int16_t>(1, 6)}));
    }
    snapshot.should_update_avatar_bundle_ids = true;
    snapshot.avatar_bundle_ids = {1};
    return snapshot;
  }

  // Calls at the edges of what the server stores: taken, as the game's own are, up to each limit, and refused beyond
  // it. The sessions' two players made the first accounts of this address's hour.
  void TryLimits() {
    const bool beyond = _input.ConsumeBool();
    const auto expect = [&](const Reply& reply, std::string_view what) {
      Answer(reply);
      if ((reply.status == Http::Ok) == beyond) {
        Fault(fmt::format("{} {} was answered {}", beyond ? "beyond" : "within", what, reply.status));
      }
    };
    const auto sizeOf = [&](std::size_t most) {
      return beyond ? most + 1 : _input.ConsumeIntegralInRange<std::size_t>(1, most);
    };
    switch (_input.ConsumeIntegralInRange(0, 3)) {
      case 0: {
        const std::int64_t accounts =
            beyond ? MaxNewAccountsPerAddress - 1
                   : _input.ConsumeIntegralInRange<std::int64_t>(1, MaxNewAccountsPerAddress - 2);
        for (std::int64_t account = 1; account < accounts; ++account) LogIn(fmt::format("limits {}", account));
        Wire::AuthRequestT login;
        login.device = {'n', 'e', 'w'};
        expect(_backend.Handle({.method = "POST", .path = "/auth", .body = Packed(std::move(login))}), "a new account");
        break;
      }
      case 1: {
        Wire::UpdatePushCredentialsRequestT push;
        push.one_signal_id =
            std::string(beyond && _input.ConsumeBool() ? MaxPushIdSize + 1
                                                       : _input.ConsumeIntegralInRange<std::size_t>(1, MaxPushIdSize),
                        'i');
        push.push_token = std::string(sizeOf(MaxPushTokenSize), 't');
        if (beyond && push.one_signal_id.size() > MaxPushIdSize) push.push_token.resize(1);
        expect(_backend.Handle({.method = "POST",
                                .path = "/push-credentials",
                                .bearer = _bearers.front(),
                                .body = Packed(std::move(push))}),
               "push credentials");
        break;
      }
      case 2: {
        // The first player's record as it stands, with one mod, the most there is, and the town's five items.
        std::unique_ptr<Wire::PlayerT> player = _backend.StoredPlayer(_players.front());
        Wire::SyncRequestT snapshot;
        snapshot.counter = 2;
        snapshot.level = player->level;
        snapshot.coin = player->coin;
        snapshot.hammer = player->hammer;
        snapshot.town = std::move(player->town);
        snapshot.town->items.resize(beyond ? TownItemCount + 1 : TownItemCount);
        snapshot.mods.push_back(Boxed(InfiniteLifeMod(std::chrono::minutes(_input.ConsumeIntegralInRange(0, 60)))));
        expect(
            _backend.Handle(
                {.method = "POST", .path = "/sync", .bearer = _bearers.front(), .body = Packed(std::move(snapshot))}),
            "a town's items");
        break;
      }
      default: {
        Wire::ProcessPaymentRequestT payment;
        payment.transaction_id = std::string(sizeOf(MaxTransactionIdSize), 'x');
        payment.payload = R"({"productId": "mini_coin_pack_pm"})";
        expect(
            _backend.Handle(
                {.method = "POST", .path = "/payment", .bearer = _bearers.front(), .body = Packed(std::move(payment))}),
            "a transaction id");
      }
    }
  }

  // A player of the game's own, new on an address of its own so that no random call has touched it, plays one of the
  // deeper features as the game does: every call is one that the game sends at that point, made from what the earlier
  // replies said, and each must be answered with success. Returns how many calls it made.
  int PlayGame() {
    _gameCalls = 0;
    static constexpr int Levels[] = {15, 40, 160};
    NewGamer(Levels[_input.ConsumeIntegralInRange<std::size_t>(0, std::size(Levels) - 1)]);
    switch (_input.ConsumeIntegralInRange(0, 8)) {
      case 0:
        PlayJourney();
        break;
      case 1:
        PlayDuel();
        break;
      case 2:
        PlayLuckySpin();
        break;
      case 3:
        PlayLeague(Wire::EventType::LEAGUE);
        break;
      case 4:
        PlayLeague(Wire::EventType::LADY_BUG_LEAGUE);
        break;
      case 5:
        PlayRace();
        break;
      case 6:
        PlayChallenge();
        break;
      case 7:
        PlayTrade();
        break;
      default:
        PlayAvatarBundle();
    }
    return _gameCalls;
  }

  struct Gamer {
    std::string device;
    std::string address;
    std::string bearer;
    std::int64_t id = 0;
    std::int64_t counter = 0;
  };

  // Shown on a refusal: which of the game's runs it was, and where in it.
  void Step(std::string_view what) { _gameStep = what; }

  // One call of the game's run, which must be taken; answers the reply's message.
  Wire::ResponseDataUnion Game(std::string_view path, std::string body) {
    const Incoming request{.method = "POST",
                           .path = std::string(path),
                           .bearer = _gamer.bearer,
                           .address = _gamer.address,
                           .origin = "http://127.0.0.1:1",
                           .body = std::move(body)};
    const Reply reply = _backend.Handle(request);
    ++_gameCalls;
    Tally::Get().Count(request.path, reply.status);
    Tally::Get().Count(fmt::format("the game's {}", _gameStep), reply.status);
    Answer(reply);
    if (reply.status != Http::Ok) {
      Fault(fmt::format("the game's {} ({}) was answered {}: {}", path, _gameStep, reply.status, _lastLog));
    }
    for (const std::int64_t player : _players) CheckRecord(_backend, player);
    return Wire::UnpackResponse(
        Wire::BufferView(reinterpret_cast<const std::uint8_t*>(reply.body.data()), reply.body.size()));
  }

  void NewGamer(int level) {
    ++_gamers;
    _gamer = {.device = fmt::format("game {}", _gamers),
              .address = fmt::format("10.0.{}.{}", _gamers / 200, _gamers % 200)};
    Step("a new player's login");
    Wire::AuthRequestT login;
    login.device.assign(_gamer.device.begin(), _gamer.device.end());
    const Wire::ResponseDataUnion reply = Game("/auth", Packed(std::move(login)));
    _gamer.bearer = reply.AsAuthResponse()->token;
    _gamer.id = reply.AsAuthResponse()->player->user->user_id;
    Step("the first snapshot");
    Wire::SyncRequestT snapshot = FirstSnapshot(level);
    snapshot.counter = ++_gamer.counter;
    Game("/sync", Packed(std::move(snapshot)));
  }

  // A level played to its win, and the snapshot that follows.
  void WinLevel() {
    _now += _input.ConsumeIntegralInRange(30, 180) * 1'000LL;
    Step("the snapshot after a won level");
    std::unique_ptr<Wire::PlayerT> player = _backend.StoredPlayer(_gamer.id);
    Wire::SyncRequestT snapshot;
    snapshot.counter = ++_gamer.counter;
    snapshot.level = std::min<std::int64_t>(player->level + 1, Limits().maxLevel + 1);
    snapshot.coin = player->coin;
    snapshot.star = player->star;
    snapshot.hammer = player->hammer;
    snapshot.life = player->life;
    snapshot.town = std::move(player->town);
    Game("/sync", Packed(std::move(snapshot)));
  }

  int GamerLevel() { return static_cast<int>(_backend.StoredPlayer(_gamer.id)->level); }

  struct Listed {
    Wire::EventType type;
    std::int64_t id;
    bool isRunning;
    bool hasEnded;
    // A journey's road: the points that each step needs.
    std::vector<int> steps;
  };

  std::vector<Listed> ListEvents() {
    Step("the listing of events");
    const Wire::ResponseDataUnion reply = Game("/list-events", Packed(Wire::ListEventRequestT{}));
    std::vector<Listed> listed;
    for (const auto& event : reply.AsListEventResponse()->events) {
      Listed& entry = listed.emplace_back(Listed{
          .type = event->event_type,
          .id = event->event_id,
          .isRunning = event->eligible_to_join && event->event_duration_seconds > 0 && event->event_start_seconds <= 0,
          .hasEnded = event->eligible_to_join && event->event_duration_seconds == 0});
      if (const auto* road = event->config.AsJourneyEventConfig()) {
        for (const auto& step : road->steps) entry.steps.push_back(step->points);
      }
    }
    return listed;
  }

  static std::optional<Listed> Find(const std::vector<Listed>& listed, Wire::EventType type) {
    const auto found = std::ranges::find(listed, type, &Listed::type);
    return found == listed.end() ? std::nullopt : std::optional(*found);
  }

  // The player's states in the listed events, as the game asks for them after each listing.
  std::vector<Wire::UserEventStateDataUnion> States(const std::vector<Listed>& listed) {
    Step("the states in the listed events");
    Wire::MultipleUserEventStateRequestT request;
    for (const Listed& event : listed) request.event_ids.push_back(event.id);
    Wire::ResponseDataUnion reply = Game("/multiple-user-event-state", Packed(std::move(request)));
    return std::move(reply.AsMultipleUserEventStateResponse()->event_state);
  }

  template <class State>
  static const State* StateIn(const std::vector<Wire::UserEventStateDataUnion>& states) {
    for (const auto& state : states) {
      if (state.type == Wire::UserEventStateDataUnionTraits<State>::enum_value)
        return static_cast<const State*>(state.value);
    }
    return nullptr;
  }

  // Levels won, each a point on the journey's road, the progress synced as it stands, and the rewards that it has won
  // claimed now and then.
  void PlayJourney() {
    const std::vector<Listed> listed = ListEvents();
    const std::optional<Listed> journey = Find(listed, Wire::EventType::JOURNEY);
    const auto states = States(listed);
    const auto* state = StateIn<Wire::JourneyUserEventStateT>(states);
    if (!journey || !journey->isRunning || !state || journey->steps.empty()) return;
    Wire::JourneySyncRequestT sync{.event_id = journey->id,
                                   .step = std::max(state->current_step, 1),
                                   .points = state->current_points,
                                   .claimed_reward_ids = state->claimed_reward_ids};
    const int levels = _input.ConsumeIntegralInRange(0, 6);
    for (int level = 0; level < levels; ++level) {
      WinLevel();
      ++sync.points;
      // A step's points move the player on to the next, up to the last.
      if (std::cmp_less(sync.step, journey->steps.size()) && sync.points >= journey->steps[sync.step]) {
        sync.points -= journey->steps[sync.step];
        ++sync.step;
      }
    }
    Step("the journey's sync");
    Wire::ResponseDataUnion reply = Game("/journey/user/sync", Packed(Wire::JourneySyncRequestT(sync)));
    const auto* synced = reply.AsJourneyUserStateResponse()->user_state.get();
    if (!synced || synced->claimable_reward_ids.empty() || !_input.ConsumeBool()) return;
    for (const int id : synced->claimable_reward_ids) sync.claimed_reward_ids.push_back(id);
    Step("the journey's claim");
    Game("/journey/user/sync", Packed(std::move(sync)));
  }

  // A duel played to its end: the taps that empty the duel's board, sent a few at a time while the game listens to
  // the bot's, and the end with all of them. A WIN that the bot has not beaten is the player's, as the updates say.
  void PlayDuel() {
    const std::optional<Listed> duel = Find(ListEvents(), Wire::EventType::INSTANT_DUEL);
    if (!duel || !duel->isRunning) return;
    Step("the duel's matchmaking");
    Game("/start-matchmaking", Packed(Wire::StartMatchmakingRequestT{.type = Wire::MatchmakingType::INSTANT_DUEL}));
    DuelNews news = ListenToDuel({});
    if (!news.match) Fault("the duel's matchmaking found no match");
    const Wire::InstantDuelMatchT match = *news.match;
    if (match.level < 1 || std::cmp_greater(match.level, DuelWins().size())) {
      Fault(fmt::format("the duel's level {} is none of the game's", match.level));
    }
    const std::vector<int>& taps = DuelWins()[match.level - 1];
    Step("the duel's start");
    Game("/instant-duel-ready", Packed(Wire::InstantDuelReadyRequestT{.duel_id = match.duel_id}));
    std::vector<int> played;
    const int calls = _input.ConsumeIntegralInRange(0, 3);
    for (int call = 1; call <= calls && !news.playerEnd; ++call) {
      _now += _input.ConsumeIntegralInRange(1, 8) * 1'000LL;
      news = ListenToDuel(match.duel_id);
      if (news.playerEnd) break;
      played.assign(taps.begin(), taps.begin() + static_cast<std::ptrdiff_t>(taps.size() * call / (calls + 1)));
      Step("a duel's moves");
      Game("/instant-duel-move", Packed(Wire::InstantDuelMoveRequestT{.duel_id = match.duel_id, .moves = played}));
    }
    _now += _input.ConsumeIntegralInRange(1, 8) * 1'000LL;
    news = ListenToDuel(match.duel_id);
    // The game ends a duel that the bot has not ended for it: mostly by emptying the board, or else by giving up.
    if (news.playerEnd) return;
    static constexpr Wire::InstantDuelEndStatus Ends[] = {
        Wire::InstantDuelEndStatus::WIN,  Wire::InstantDuelEndStatus::WIN,  Wire::InstantDuelEndStatus::WIN,
        Wire::InstantDuelEndStatus::EXIT, Wire::InstantDuelEndStatus::FAIL, Wire::InstantDuelEndStatus::TIMEOUT};
    const Wire::InstantDuelEndStatus status = Ends[_input.ConsumeIntegralInRange<std::size_t>(0, std::size(Ends) - 1)];
    Wire::InstantDuelEndRequestT end;
    end.duel_id = match.duel_id;
    end.status = status;
    end.replay = std::make_unique<Wire::InstantDuelReplayT>();
    const std::size_t tapped = status == Wire::InstantDuelEndStatus::WIN ? taps.size() : played.size();
    for (std::size_t tap = 0; tap < tapped; ++tap) {
      end.replay->actions.push_back(std::make_unique<Wire::InstantDuelActionT>(
          Wire::InstantDuelActionT{.offset_ms = static_cast<int>(tap) * 700, .tile = taps[tap]}));
    }
    Step("the duel's end");
    Game("/instant-duel-end", Packed(std::move(end)));
    _now += _input.ConsumeIntegralInRange(0, 5) * 1'000LL;
    news = ListenToDuel(match.duel_id);
    if (news.playerEnd != status) {
      Fault(fmt::format("the duel's end {} was heard as {}", Wire::EnumNameInstantDuelEndStatus(status),
                        news.playerEnd ? Wire::EnumNameInstantDuelEndStatus(*news.playerEnd) : "nothing"));
    }
  }

  struct DuelNews {
    std::optional<Wire::InstantDuelMatchT> match;
    // The player's end, as the server told it.
    std::optional<Wire::InstantDuelEndStatus> playerEnd;
  };

  // A long poll from the first update, as the game's.
  DuelNews ListenToDuel(const std::string& duelId) {
    Step("a long poll");
    const Wire::ResponseDataUnion reply = Game("/get-realtime-updates", Packed(Wire::GetRealtimeUpdatesRequestT{}));
    DuelNews news;
    for (const auto& entry : reply.AsGetRealtimeUpdatesResponse()->updates) {
      const std::optional<Wire::RealtimeEvent> event = Wire::UnpackRealtimeEvent(*entry);
      if (!event) continue;
      if (const auto* found = event->update.AsMatchFound()) {
        if (const auto* match = found->match.AsInstantDuelMatch()) news.match = *match;
      }
      if (const auto* end = event->update.AsInstantDuelEnd();
          end && end->duel_id == duelId && end->player_id == _gamer.id) {
        news.playerEnd = end->status;
      }
    }
    return news;
  }

  void PlayLuckySpin() {
    Step("the lucky spin's state");
    Wire::ResponseDataUnion reply = Game("/lucky-spin-state", Packed(Wire::LuckySpinStateRequestT{}));
    const auto* state = reply.AsLuckySpinStateResponse();
    if (!state->eligible) return;
    int total = 0;
    for (const auto& stage : state->stages) total += stage->spin_limit;
    if (state->spins >= total) return;
    Step("the lucky spin's ad");
    Wire::AdMonSeenRequestT ad;
    ad.placement_type = Wire::PlacementType::LUCKY_SPIN;
    Game("/ad-watched", Packed(std::move(ad)));
    Step("the lucky spin's sync");
    Game("/lucky-spin-sync",
         Packed(Wire::LuckySpinSyncRequestT{.event_id = state->event_id,
                                            .spins = _input.ConsumeIntegralInRange(state->spins + 1, total)}));
  }

  // The stars' sync, levels won with a league's score after each, and once the league has ended its board and claim.
  void PlayLeague(Wire::EventType kind) {
    Step("the stars' sync");
    Game("/leaderboard/sync/v2",
         Packed(Wire::LeaderboardSyncRequestT{
             .score = _input.ConsumeIntegralInRange<std::int64_t>(0, std::numeric_limits<std::uint16_t>::max())}));
    const std::vector<Listed> listed = ListEvents();
    const std::optional<Listed> league = Find(listed, kind);
    const auto states = States(listed);
    const auto* state = StateIn<Wire::UserLeagueEventStateT>(states);
    if (!league || !league->isRunning || !state) return;
    std::int64_t score = state->score;
    const int levels = _input.ConsumeIntegralInRange(1, 3);
    for (int level = 0; level < levels; ++level) {
      // The game may send the score of the level just won before the snapshot that holds it.
      const bool isScoreFirst = _input.ConsumeBool();
      if (!isScoreFirst) WinLevel();
      score += _input.ConsumeIntegralInRange<std::int64_t>(1, Limits().PerLevel(kind));
      Step("a league's score");
      Game("/league/sync",
           Packed(Wire::LeagueSyncRequestT{.league_event_id = league->id, .score = static_cast<std::int32_t>(score)}));
      if (isScoreFirst) WinLevel();
    }
    _now += _input.ConsumeIntegralInRange(1, 4) * 86'400'000LL;
    const std::vector<Listed> relisted = ListEvents();
    const std::optional<Listed> later = Find(relisted, kind);
    const auto endedStates = States(relisted);
    const auto* ended = StateIn<Wire::UserLeagueEventStateT>(endedStates);
    if (!later || later->id != league->id || !later->hasEnded || !ended || ended->leader_board_id == 0) return;
    Step("an ended league's board");
    Game("/league/leaderboard", Packed(Wire::LeagueLeaderBoardRequestT{.league_event_id = league->id}));
    Step("an ended league's claim");
    Game("/league/claim-exit", Packed(Wire::LeagueClaimAndExitRequestT{.league_event_id = league->id}));
  }

  // A race joined, a point for each level won, its claim once it is decided, and the next race joined.
  void PlayRace() {
    std::vector<Listed> listed = ListEvents();
    std::optional<Listed> race = Find(listed, Wire::EventType::CAR_RACE);
    if (!race || !race->isRunning) return;
    Step("a race's start");
    Game("/car-race-join", Packed(Wire::CarRaceStartRequestT{}));
    const int levels = _input.ConsumeIntegralInRange(1, 4);
    for (int level = 1; level <= levels; ++level) {
      const bool isScoreFirst = _input.ConsumeBool();
      if (!isScoreFirst) WinLevel();
      Step("a race's score");
      Game("/car-race/sync", Packed(Wire::CarRaceSyncRequestT{.car_race_event_id = race->id, .score = level}));
      if (isScoreFirst) WinLevel();
    }
    _now += _input.ConsumeIntegralInRange(1, 4) * 86'400'000LL;
    listed = ListEvents();
    const std::optional<Listed> later = Find(listed, Wire::EventType::CAR_RACE);
    const auto states = States(listed);
    const auto* state = StateIn<Wire::UserCarRaceEventStateT>(states);
    if (!later || later->id != race->id || !state || !state->race || state->race->claimed ||
        state->race->state == Wire::RaceState::ACTIVE) {
      return;
    }
    Step("a decided race's claim");
    Game("/car-race-exit", Packed(Wire::CarRaceClaimExitRequestT{}));
    race = Find(ListEvents(), Wire::EventType::CAR_RACE);
    if (!race || !race->isRunning) return;
    Step("the next race's start");
    Game("/car-race-join", Packed(Wire::CarRaceStartRequestT{}));
  }

  // A challenge found, the player's next levels started and won in it, and its claim once it is over.
  void PlayChallenge() {
    const std::optional<Listed> challenge = Find(ListEvents(), Wire::EventType::KNIGHTS_CHALLENGE);
    if (!challenge || !challenge->isRunning) return;
    Step("the challenge's matchmaking");
    Game("/start-matchmaking",
         Packed(Wire::StartMatchmakingRequestT{.type = Wire::MatchmakingType::KNIGHTS_CHALLENGE}));
    Step("a long poll");
    const Wire::ResponseDataUnion updates = Game("/get-realtime-updates", Packed(Wire::GetRealtimeUpdatesRequestT{}));
    std::optional<std::int64_t> deadline;
    for (const auto& entry : updates.AsGetRealtimeUpdatesResponse()->updates) {
      const std::optional<Wire::RealtimeEvent> event = Wire::UnpackRealtimeEvent(*entry);
      const auto* found = event ? event->update.AsMatchFound() : nullptr;
      if (const auto* match = found ? found->match.AsKnightsChallengeMatch() : nullptr) {
        deadline = _now + match->challenge_duration_seconds * 1'000LL;
      }
    }
    if (!deadline) Fault("the challenge's matchmaking found no match");
    const int levels = _input.ConsumeIntegralInRange(1, 3);
    // Levels are played while the challenge runs; one that ends later scores nothing.
    for (int level = 0; level < levels && _now < *deadline; ++level) {
      // The failed tries before the win.
      const int tries = _input.ConsumeIntegralInRange(0, 2);
      const int next = GamerLevel();
      for (int attempt = 0; attempt <= tries; ++attempt) {
        Step("a challenge level's start");
        Game("/knights-challenge/start-progress",
             Packed(Wire::KnightsChallengeStartProgressRequestT{.level = next, .retry_count = attempt}));
        _now += _input.ConsumeIntegralInRange(30, 180) * 1'000LL;
      }
      if (_now >= *deadline) break;
      // The level's snapshot may come before its end or after it.
      const bool isEndFirst = _input.ConsumeBool();
      if (!isEndFirst) {
        WinLevel();
        if (_now >= *deadline) break;
      }
      Step("a challenge level's win");
      Game("/knights-challenge/end-progress",
           Packed(Wire::KnightsChallengeEndProgressRequestT{.level = next, .retry_count = tries}));
      if (isEndFirst) WinLevel();
    }
    _now += _input.ConsumeIntegralInRange(1, 4) * 86'400'000LL;
    const std::vector<Listed> listed = ListEvents();
    const std::optional<Listed> later = Find(listed, Wire::EventType::KNIGHTS_CHALLENGE);
    const auto states = States(listed);
    const auto* state = StateIn<Wire::KnightsChallengeUserEventStateT>(states);
    if (!later || later->id != challenge->id || !state || state->claimed ||
        state->state == Wire::KnightsChallengeVersusState::NONE ||
        state->state == Wire::KnightsChallengeVersusState::IN_PROGRESS) {
      return;
    }
    Step("an ended challenge's claim");
    Game("/knights-challenge/claim", Packed(Wire::KnightsChallengeClaimRequestT{}));
  }

  // The duplicates that the corner proposes for a box that the player can pay, traded for it.
  void PlayTrade() {
    Step("the trade corner");
    Wire::ResponseDataUnion reply = Game("/card-trade-corner", Packed(Wire::CardTradeCornerRequestT{}));
    const auto* corner = reply.AsCardTradeCornerResponse();
    std::vector<std::int8_t> affordable;
    for (std::size_t box = 0; box < corner->trade_box.size(); ++box) {
      const auto* active = corner->trade_box[box]->state.AsActiveTradeBox();
      if (active && active->star <= corner->star_count) affordable.push_back(static_cast<std::int8_t>(box));
    }
    if (affordable.empty()) return;
    const std::int8_t box = affordable[_input.ConsumeIntegralInRange<std::size_t>(0, affordable.size() - 1)];
    Step("a trade's start");
    Wire::ResponseDataUnion started =
        Game("/start-card-trade-with-box", Packed(Wire::StartCardTradeWithBoxRequestT{.trade_box = box}));
    Wire::FinishCardTradeWithBoxRequestT finish;
    finish.trade_box = box;
    finish.selected_cards = std::move(started.AsStartCardTradeWithBoxResponse()->auto_selected_cards);
    Step("a trade's finish");
    Game("/finish-card-trade-with-box", Packed(std::move(finish)));
  }

  // A bundle on sale for ads, its ads watched and the bundle unlocked; or one for coins that the player has.
  void PlayAvatarBundle() {
    Step("the bundles on sale");
    Wire::ResponseDataUnion reply =
        Game("/get-unlock-able-avatar-bundles", Packed(Wire::GetUnlockableAvatarBundlesRequestT{}));
    const std::int64_t coins = _backend.StoredPlayer(_gamer.id)->coin;
    std::vector<const Wire::UnlockableAvatarBundleT*> payable;
    for (const auto& bundle : reply.AsGetUnlockableAvatarBundlesResponse()->avatar_bundles) {
      const Wire::CostDataUnion& cost = bundle->cost->cost_data;
      const auto* price = cost.AsItemCost();
      const auto* coin = price && price->item ? price->item->data.AsCoin() : nullptr;
      if (cost.AsAdCost() || (coin && coin->amount <= coins)) payable.push_back(bundle.get());
    }
    if (payable.empty()) return;
    const Wire::UnlockableAvatarBundleT& bundle =
        *payable[_input.ConsumeIntegralInRange<std::size_t>(0, payable.size() - 1)];
    if (const auto* ads = bundle.cost->cost_data.AsAdCost()) {
      for (int ad = ads->watched_ad_count; ad < ads->required_ad_watch_count; ++ad) {
        Step("a bundle's ad");
        Wire::AdMonSeenRequestT seen;
        seen.placement_type = Wire::PlacementType::AVATAR_BUNDLE;
        seen.extra_data =
            std::make_unique<Wire::PlacementExtraDataT>(Wire::PlacementExtraDataT{.bundle_id = bundle.bundle_id});
        Game("/ad-watched", Packed(std::move(seen)));
      }
    }
    Step("a bundle's unlock");
    Game("/unlock-avatar-bundle", Packed(Wire::UnlockAvatarBundleRequestT{.bundle_id = bundle.bundle_id}));
  }

  static std::string Packed(auto body) {
    const Wire::Buffer bytes = Wire::PackRequest(std::move(body));
    return {bytes.begin(), bytes.end()};
  }

  // Returns how many calls it made.
  int PlayFlow(const Flow& flow) {
    int calls = 0;
    _flowBearer = _furthest;
    _flowKind = flow.kind;
    _heard.BeginFlow();
    _duelMoves.clear();
    _flowLevel = _input.ConsumeIntegralInRange(1, 200);
    _tradeBox = _input.ConsumeIntegralInRange<std::int8_t>(0, 2);
    _maker.BeginFlow(flow.kind);
    const Engine::Finally ended([this] {
      _flowBearer.reset();
      _flowKind.reset();
      _maker.EndFlow();
    });
    for (const std::string_view step : flow.steps) {
      if (step == "+") {
        _now += _input.ConsumeIntegralInRange(1, 4) * 86'400'000LL;
        _heard.runningIds.clear();
        continue;
      }
      if (step == "~") {
        _now += _input.ConsumeIntegralInRange(1, 40) * 1'000LL;
        _heard.runningIds.clear();
        continue;
      }
      const auto route = std::ranges::find_if(_routes, [&](const Route* candidate) { return candidate->path == step; });
      if (route == _routes.end()) Fault(fmt::format("there is no route {}", step));
      Send(**route);
      ++calls;
    }
    return calls;
  }

  void Send(const Route& route) {
    Incoming request{.method = route.method, .path = route.path, .origin = "http://127.0.0.1:1"};
    if (route.path.ends_with('/')) request.path += _maker.Text();
    const int bearer = _input.ConsumeIntegralInRange(0, 7);
    request.bearer = _flowBearer                       ? *_flowBearer
                     : bearer < 6 && !_bearers.empty() ? _bearers[bearer % _bearers.size()]
                     : bearer == 6                     ? _maker.Text()
                                                       : "";
    _mustAccept = false;
    if (std::optional<std::string> played = FlowCall(route.path)) {
      request.body = std::move(*played);
    } else {
      request.body = route.kind == Wire::WebRequestDataType::NONE || _input.ConsumeIntegralInRange(0, 15) == 0
                         ? _input.ConsumeRandomLengthString(256)
                         : _maker.Request(route.kind);
    }
    const Reply reply = _backend.Handle(request);
    Tally::Get().Count(route.path, reply.status);
    Answer(reply);
    if (_mustAccept && reply.status != Http::Ok) {
      Fault(fmt::format("{} was refused though the game could have sent it: {}", route.path, _lastLog));
    }
    for (const std::int64_t player : _players) CheckRecord(_backend, player);
  }

  // Within a flow, the calls are mostly the game's own: the duel or challenge that was found, moves on the board's
  // cells and an end that the game may send, so that a duel is played to its end and its outcome heard; the listed
  // race, the level of a challenge, the corner's proposal and a bundle on sale. Now and then a call is as random as
  // any other.
  std::optional<std::string> FlowCall(std::string_view path) {
    if (!_flowBearer || _input.ConsumeIntegralInRange(0, 4) == 4) return std::nullopt;
    if (path == "/start-matchmaking") {
      const bool isChallenge = _flowKind == Wire::EventType::KNIGHTS_CHALLENGE;
      return Packed(Wire::StartMatchmakingRequestT{.type = isChallenge ? Wire::MatchmakingType::KNIGHTS_CHALLENGE
                                                                       : Wire::MatchmakingType::INSTANT_DUEL});
    }
    // From the first update, as a game that has just started to listen.
    if (path == "/get-realtime-updates") return Packed(Wire::GetRealtimeUpdatesRequestT{.last_seen_id = 0});
    if (std::optional<std::string> body = ChallengeCall(path)) return body;
    if (std::optional<std::string> body = ScoreCall(path)) return body;
    if (std::optional<std::string> body = CollectionCall(path)) return body;
    if (path == "/car-race/sync") {
      const auto race = std::ranges::find(_heard.events, Wire::EventType::CAR_RACE, &Values::EventEntry::first);
      return Packed(Wire::CarRaceSyncRequestT{.car_race_event_id = race == _heard.events.end() ? 0 : race->second,
                                              .score = _input.ConsumeIntegralInRange(0, 40)});
    }
    if (path == "/car-race-exit") {
      return Packed(Wire::CarRaceClaimExitRequestT{.retry_with_ad = _input.ConsumeIntegralInRange(0, 3) == 0,
                                                   .repeat = _input.ConsumeIntegralInRange(0, 3) == 0});
    }
    return DuelCall(path);
  }

  std::optional<std::string> DuelCall(std::string_view path) {
    if (!_heard.duelId) return std::nullopt;
    const std::string& duel = *_heard.duelId;
    if (path == "/instant-duel-ready") return Packed(Wire::InstantDuelReadyRequestT{.duel_id = duel});
    // Mostly the taps that win the duel's level, a few more with each call; now and then any cells.
    const std::vector<int>* wins = _heard.duelLevel >= 1 && std::cmp_less_equal(_heard.duelLevel, DuelWins().size())
                                       ? &DuelWins()[_heard.duelLevel - 1]
                                       : nullptr;
    if (path == "/instant-duel-move") {
      // Every call holds all of the moves so far.
      const int count = _input.ConsumeIntegralInRange(1, 20);
      for (int i = 0; i < count; ++i) {
        _duelMoves.push_back(wins && _input.ConsumeIntegralInRange(0, 3) != 0 && _duelMoves.size() < wins->size()
                                 ? (*wins)[_duelMoves.size()]
                                 : _input.ConsumeIntegralInRange(0, 200));
      }
      return Packed(Wire::InstantDuelMoveRequestT{.duel_id = duel, .moves = _duelMoves});
    }
    if (path == "/instant-duel-end") {
      static constexpr Wire::InstantDuelEndStatus Ends[] = {
          Wire::InstantDuelEndStatus::WIN, Wire::InstantDuelEndStatus::TIMEOUT, Wire::InstantDuelEndStatus::FAIL,
          Wire::InstantDuelEndStatus::EXIT, Wire::InstantDuelEndStatus::LOSE};
      Wire::InstantDuelEndRequestT end;
      end.duel_id = duel;
      end.status = Ends[_input.ConsumeIntegralInRange<std::size_t>(0, std::size(Ends) - 1)];
      end.replay = std::make_unique<Wire::InstantDuelReplayT>();
      if (wins && end.status == Wire::InstantDuelEndStatus::WIN && _input.ConsumeBool()) _duelMoves = *wins;
      for (const int tile : _duelMoves) {
        end.replay->actions.push_back(std::make_unique<Wire::InstantDuelActionT>(
            Wire::InstantDuelActionT{.offset_ms = _input.ConsumeIntegralInRange(0, 60'000), .tile = tile}));
      }
      return Packed(std::move(end));
    }
    return std::nullopt;
  }

  // Stars that the game can hold, and a league's score of one level won, each at the top of the ladder, which are
  // never refused: the stars always, the score while the league that the listing has just named runs for the player.
  std::optional<std::string> ScoreCall(std::string_view path) {
    if (path == "/leaderboard/sync/v2") {
      _mustAccept = true;
      return Packed(Wire::LeaderboardSyncRequestT{.score = _input.ConsumeIntegralInRange<std::int64_t>(0, 65535)});
    }
    if (path != "/league/sync") return std::nullopt;
    const auto league = std::ranges::find(_heard.events, *_flowKind, &Values::EventEntry::first);
    if (league == _heard.events.end()) return std::nullopt;
    _mustAccept = _heard.runningIds.contains(league->second);
    return Packed(Wire::LeagueSyncRequestT{
        .league_event_id = league->second,
        .score =
            static_cast<std::int32_t>(_input.ConsumeIntegralInRange<std::int64_t>(0, Limits().PerLevel(*_flowKind)))});
  }

  // A level of the challenge, started and won, and its claim after the challenge's end.
  std::optional<std::string> ChallengeCall(std::string_view path) {
    if (path == "/knights-challenge/start-progress") {
      return Packed(Wire::KnightsChallengeStartProgressRequestT{.level = _flowLevel,
                                                                .retry_count = _input.ConsumeIntegralInRange(0, 3)});
    }
    if (path == "/knights-challenge/end-progress") {
      return Packed(Wire::KnightsChallengeEndProgressRequestT{.level = _flowLevel,
                                                              .retry_count = _input.ConsumeIntegralInRange(0, 3)});
    }
    if (path == "/knights-challenge/claim") {
      return Packed(Wire::KnightsChallengeClaimRequestT{.repeat = _input.ConsumeIntegralInRange(0, 3) == 0});
    }
    return std::nullopt;
  }

  // A trade of the duplicates that the corner proposed for its box, and the ads and the unlock of a bundle on sale.
  std::optional<std::string> CollectionCall(std::string_view path) {
    if (path == "/start-card-trade-with-box")
      return Packed(Wire::StartCardTradeWithBoxRequestT{.trade_box = _tradeBox});
    if (path == "/finish-card-trade-with-box") {
      Wire::FinishCardTradeWithBoxRequestT finish;
      finish.trade_box = _tradeBox;
      for (const auto& card : _heard.tradeChoice)
        finish.selected_cards.push_back(std::make_unique<Wire::SelectedCardT>(*card));
      return Packed(std::move(finish));
    }
    if (_heard.bundleIds.empty()) return std::nullopt;
    const int bundle = _heard.bundleIds[_input.ConsumeIntegralInRange<std::size_t>(0, _heard.bundleIds.size() - 1)];
    if (path == "/ad-watched") {
      Wire::AdMonSeenRequestT ad;
      ad.placement_type = Wire::PlacementType::AVATAR_BUNDLE;
      ad.extra_data = std::make_unique<Wire::PlacementExtraDataT>(Wire::PlacementExtraDataT{.bundle_id = bundle});
      return Packed(std::move(ad));
    }
    if (path == "/unlock-avatar-bundle") return Packed(Wire::UnlockAvatarBundleRequestT{.bundle_id = bundle});
    return std::nullopt;
  }

  void Answer(const Reply& reply) {
    if (reply.status == Http::InternalError) Fault(_lastLog);
    if (reply.contentType != MessageContentType) return;
    const Wire::BufferView bytes(reinterpret_cast<const std::uint8_t*>(reply.body.data()), reply.body.size());
    Wire::ResponseDataUnion response;
    try {
      response = Wire::UnpackResponse(bytes);
    } catch (const Wire::WireError& error) {
      Fault(fmt::format("a reply of status {} is no message: {}", reply.status, error.what()));
    }
    Listener listener(_heard);
    flatbuffers::IterateFlatBuffer(bytes.data(), Wire::ResponseTypeTable(), &listener);
    if (const auto* listing = response.AsListEventResponse()) _heard.ListEvents(listing->events);
    if (const auto* spin = response.AsLuckySpinStateResponse()) _heard.flowIds.push_back(spin->event_id);
    if (const auto* updates = response.AsGetRealtimeUpdatesResponse()) HearUpdates(*updates, _heard);
    if (const auto* trade = response.AsStartCardTradeWithBoxResponse()) {
      _heard.tradeChoice.clear();
      for (const auto& card : trade->auto_selected_cards)
        _heard.tradeChoice.push_back(std::make_unique<Wire::SelectedCardT>(*card));
    }
    if (const auto* bundles = response.AsGetUnlockableAvatarBundlesResponse()) {
      for (const auto& bundle : bundles->avatar_bundles) _heard.bundleIds.push_back(bundle->bundle_id);
    }
    if (const auto* login = response.AsAuthResponse()) {
      if (std::ranges::find(_bearers, login->token) == _bearers.end()) _bearers.push_back(login->token);
      const std::int64_t id = login->player->user->user_id;
      if (std::ranges::find(_players, id) == _players.end()) _players.push_back(id);
    }
  }

  FuzzedDataProvider& _input;
  std::filesystem::path _tablesFolder;
  const Values& _tables;
  Values _heard;
  std::vector<std::string> _bearers;
  std::optional<std::string> _flowBearer;
  std::optional<Wire::EventType> _flowKind;
  // The moves of the duel that the flow plays, the level of its challenge and the box of its trade.
  std::vector<int> _duelMoves;
  // The call just made is one that the game could have sent within the server's limits.
  bool _mustAccept = false;
  int _flowLevel = 1;
  // The player of the game's own run, how many there have been, and the step of the run that is being played.
  Gamer _gamer;
  int _gamers = 0;
  int _gameCalls = 0;
  std::string_view _gameStep;
  std::int8_t _tradeBox = 0;
  std::string _furthest;
  std::vector<std::int64_t> _players;
  std::string _lastLog;
  std::atomic<std::int64_t> _now = 1'768'478'400'000;
  Backend _backend;
  MessageMaker _maker;
  std::vector<const Route*> _routes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Run(input).Play();
  std::filesystem::remove_all(DataFolder());
  return 0;
}
