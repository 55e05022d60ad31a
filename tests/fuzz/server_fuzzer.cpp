// Random calls of the whole protocol into the server's request handling, by two players and strangers, while the clock
// moves: no call may crash or hang the server, be answered with an internal error or with bytes that are no message,
// or leave a player's record outside what the game can hold. Each call's fields are random but well formed, and often
// take the numbers and texts that the server's tables and earlier replies hold, so that calls meet real events,
// products and opponents.

#include <flatbuffers/minireflect.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/catalogue.h"
#include "protocol/messages.h"
#include "protocol/wire/envelope.h"
#include "server/core/backend.h"
#include "server/core/router.h"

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

// Numbers and texts worth sending: from the server's tables, and from what it has answered.
struct Values {
  void AddNumber(std::int64_t number) {
    if (numbers.size() < MostHeard) numbers.push_back(number);
  }
  void AddText(std::string_view text) {
    if (texts.size() < MostHeard && !text.empty() && text.size() <= MostTextSize * 4) texts.emplace_back(text);
  }

  std::vector<std::int64_t> numbers;
  std::vector<std::string> texts;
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
  void Long(std::int64_t value) override { _heard.AddNumber(value); }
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

  std::string Text() {
    switch (_input.ConsumeIntegralInRange(0, 4)) {
      case 0:
        if (!_heard.texts.empty()) return Pick(_heard.texts);
        [[fallthrough]];
      case 1:
        if (!_tables.texts.empty()) return Pick(_tables.texts);
        [[fallthrough]];
      case 2:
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

  static const TypeTable* MemberType(const TypeTable& unionType, std::uint8_t kind) {
    const std::int64_t index = flatbuffers::LookupEnum(kind, unionType.values, unionType.num_elems);
    if (index < 0 || static_cast<std::size_t>(index) >= unionType.num_elems) return nullptr;
    return Referred(unionType, unionType.type_codes[index]);
  }

  // An enumeration's field mostly holds one of its values.
  std::int64_t Scalar(const TypeTable& owner, TypeCode code) {
    if (code.base_type == flatbuffers::ET_BOOL) return _input.ConsumeBool();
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
};

// The limits within which the game holds a player (as the server's sync checks them).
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
  try {
    Wire::AuthResponseT login;
    login.player = std::move(player);
    Wire::PackResponse(std::move(login));
  } catch (const Wire::WireError& error) {
    Fault(fmt::format("player {} cannot be sent: {}", id, error.what()));
  }
}

// The folder of one run's database, emptied for each input so that a finding repeats.
const std::filesystem::path& DataFolder() {
  static const std::filesystem::path folder = [] {
    char name[] = "/dev/shm/pebblemoor-server-fuzz-XXXXXX";
    // In memory, as each input begins a database anew.
    if (!mkdtemp(name)) Fault("no temporary folder");
    std::atexit([] { std::filesystem::remove_all(DataFolder()); });
    return std::filesystem::path(name);
  }();
  return folder;
}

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

  void Play() {
    // Each player starts at a level that opens some of the features, or all of them.
    for (const std::string_view device : {"first", "second"}) {
      static constexpr int Levels[] = {1, 15, 40, 160};
      Reach(LogIn(device), Levels[_input.ConsumeIntegralInRange<std::size_t>(0, std::size(Levels) - 1)]);
    }
    for (int call = 0; call < MostCalls && _input.remaining_bytes() > 0; ++call) {
      if (_input.ConsumeIntegralInRange(0, 7) == 0) {
        static constexpr std::int64_t Steps[] = {1'000, 60'000, 3'600'000, 86'400'000, 7 * 86'400'000LL};
        _now += Steps[_input.ConsumeIntegralInRange<std::size_t>(0, std::size(Steps) - 1)] *
                _input.ConsumeIntegralInRange(1, 3);
        continue;
      }
      Send(*_routes[_input.ConsumeIntegralInRange<std::size_t>(0, _routes.size() - 1)]);
    }
  }

 private:
  ServerOptions Options() {
    std::filesystem::remove_all(DataFolder());
    return {.dataFolder = DataFolder(),
            .tablesFolder = _tablesFolder,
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
    Wire::SyncRequestT snapshot;
    snapshot.counter = 1;
    snapshot.level = level;
    snapshot.coin = 2000;
    snapshot.hammer = 30;
    snapshot.town = std::make_unique<Wire::TownT>(Wire::TownT{.town_id = 1, .items = {1, 0, 0, 0, 0}});
    Answer(_backend.Handle({.method = "POST", .path = "/sync", .bearer = bearer, .body = Packed(std::move(snapshot))}));
  }

  static std::string Packed(auto body) {
    const Wire::Buffer bytes = Wire::PackRequest(std::move(body));
    return {bytes.begin(), bytes.end()};
  }

  void Send(const Route& route) {
    Incoming request{.method = route.method, .path = route.path, .origin = "http://127.0.0.1:1"};
    if (route.path.ends_with('/')) request.path += _maker.Text();
    const int bearer = _input.ConsumeIntegralInRange(0, 7);
    request.bearer = bearer < 6 && !_bearers.empty() ? _bearers[bearer % _bearers.size()]
                     : bearer == 6                   ? _maker.Text()
                                                     : "";
    request.body = route.kind == Wire::WebRequestDataType::NONE || _input.ConsumeIntegralInRange(0, 15) == 0
                       ? _input.ConsumeRandomLengthString(256)
                       : _maker.Request(route.kind);
    Answer(_backend.Handle(request));
    for (const std::int64_t player : _players) CheckRecord(_backend, player);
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
  return 0;
}
