#include "engine/assets/asset_store.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/assets/files.h"
#include "engine/http/http_client.h"
#include "engine/storage/bytes.h"
#include "tests/support/console_errors.h"
#include "tests/support/content_folder.h"
#include "tests/support/loopback_server.h"
#include "tests/support/resident_memory.h"
#include "tests/support/runtime_test.h"
#include "tests/support/thread_cpu.h"

namespace Kelvo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class AssetStoreTest : public RuntimeTest {
 protected:
  AssetStoreTest() {
    scope.Bind<HttpClient>();
    scope.Build();
  }

  Ref<AssetStore> Open() {
    auto store = scope.Make<AssetStore>(content.Layout(), content.CacheFolder());
    store->SetHostAddress(host.Url());
    return store;
  }

  // Returns the path at which the host serves it.
  std::string Host(std::string key, std::string bytes) {
    const auto path = "/files/" + content.Add({.key = key, .labels = {"Levels"}, .downloadable = true}, bytes).digest;
    host.Answer(path, {.body = bytes});
    return path;
  }

  void Finish(const Task<>& task) {
    RunUntil([&] {
      scope.Resolve<HttpClient>().WaitUntilIdle();
      return task.IsDone();
    });
    task.Result();
  }

  ContentFolder content;
  LoopbackServer host;
};

TEST_F(AssetStoreTest, DownloadsALabelOnceAndKeepsItForTheNextRun) {
  const std::string first = Host("Level1", "one");
  Host("Level2", "second");
  const auto store = Open();
  EXPECT_THAT(store->Keys("Levels"), ElementsAre("Level1", "Level2"));
  EXPECT_EQ(store->DownloadSize("Levels"), 9);
  EXPECT_THROW(store->LoadText("Level1"), AssetError);

  Finish(WhenAll(store->Download("Level1"), store->Download("Levels")));
  EXPECT_EQ(host.Requests(first).size(), 1u);
  EXPECT_EQ(Open()->LoadText("Level2"), "second");

  store->ClearDownloads("Level1");
  EXPECT_EQ(store->DownloadSize("Levels"), 3);
  EXPECT_THROW(store->DownloadSize("../Level1"), AssetError);
}

TEST_F(AssetStoreTest, ABadDownloadNeverEntersTheCache) {
  const std::string path = Host("Level", "right");
  const auto store = Open();
  for (const LoopbackServer::Reply& reply : {LoopbackServer::Reply{200, "wrong"}, {200, "rig"}, {500, "right"}}) {
    host.Answer(path, reply);
    EXPECT_THROW(Finish(store->Download("Level")), AssetError);
    EXPECT_FALSE(store->IsPresent("Level"));
  }
  host.Answer(path, {.body = "right"});
  Finish(store->Download("Level"));
  EXPECT_TRUE(store->IsPresent("Level"));

  WriteAssetFile(content.CacheFolder() / ContentDigest("right"), "rotty");
  EXPECT_THROW(store->LoadText("Level"), AssetError);
  EXPECT_FALSE(store->IsPresent("Level"));
}

TEST_F(AssetStoreTest, ALabelWhoseFilesAllFailFailsOnceAndLeavesNoFailureUnhandled) {
  const std::vector<std::string> paths{Host("Level1", "one"), Host("Level2", "two"), Host("Level3", "three")};
  for (const std::string& path : paths) host.Answer(path, {503, "down"});
  const ConsoleErrors errors;
  {
    const auto store = Open();
    EXPECT_THROW(Finish(store->Download("Levels")), AssetError);
  }
  RunFor(0.1f);
  EXPECT_TRUE(errors.lines.empty()) << "unhandled: " << errors.lines.front();
}

TEST_F(AssetStoreTest, ASecondCatalogueIsAddedWholeOrNotAtAll) {
  content.Add({.key = "Table"}, "shipped");
  const auto store = Open();
  const CatalogueEntry extra{.key = "Extra", .digest = ContentDigest("x"), .size = 1, .downloadable = true};
  CatalogueEntry escaping = extra;
  escaping.digest.replace(0, 3, "../");
  CatalogueEntry overflowing = extra;
  overflowing.atlasSize = {4, 4};
  overflowing.sprites = {{.name = "big", .position = {2, 2}, .extent = {4, 4}}};
  for (const std::string& bad : {std::string("<html>"), std::string(R"({"entries":[7]})"),
                                 FormatCatalogue({{extra, escaping}}), FormatCatalogue({{extra, overflowing}})}) {
    EXPECT_THAT([&] { store->AddCatalogue(bad, "second.json"); }, ThrowsMessage<AssetError>(HasSubstr("second.json")));
    EXPECT_FALSE(store->IsKnown("Extra"));
  }

  CatalogueEntry repeated = extra;
  repeated.key = "Table";
  host.Answer("/second.json", {.body = FormatCatalogue({{extra, repeated}})});
  Finish(store->DownloadCatalogue(host.Url("/second.json")));
  EXPECT_TRUE(store->IsKnown("Extra"));
  EXPECT_EQ(store->LoadText("Table"), "shipped");
}

// A catalogue as large as the game's is read in pieces side by side, which must come to what reading it whole would.
TEST(CatalogueTest, ALargeCatalogueReadsAsAWholeOne) {
  std::vector<CatalogueEntry> entries;
  for (int index = 0; index < 3000; ++index) {
    entries.push_back({.key = fmt::format("art/{}", index),
                       .labels = {fmt::format("Label{}", index % 7)},
                       .source = "content/art",
                       .digest = ContentDigest(std::to_string(index)),
                       .size = index,
                       .atlasSize = {64, 64},
                       .sprites = {{.name = fmt::format("sprite_{}", index), .extent = {8, 8}, .size = {8, 8}}}});
  }
  const std::string text = FormatCatalogue(entries);
  ASSERT_GT(text.size(), 512u << 10);
  EXPECT_EQ(FormatCatalogue(ParseCatalogue(text, "catalogue.json")), text);

  // Laid out otherwise, it reads all the same.
  std::string oneLine = text;
  std::erase(oneLine, '\n');
  EXPECT_EQ(FormatCatalogue(ParseCatalogue(oneLine, "catalogue.json")), text);

  // A flaw anywhere spoils all of it: a bad entry near the end, an entry left empty, a stray comma at the end.
  std::string escaping = text;
  escaping.replace(escaping.rfind(entries.back().digest), 3, "../");
  std::string emptied = text;
  emptied.insert(emptied.find("},\n", emptied.size() / 2) + 3, ",\n");
  std::string trailing = text;
  trailing.insert(trailing.rfind("\n]}"), ",");
  for (const std::string& bad : {escaping, emptied, trailing}) {
    EXPECT_THAT([&] { ParseCatalogue(bad, "catalogue.json"); }, ThrowsMessage<AssetError>(HasSubstr("catalogue.json")));
  }
}

// Read ahead while the window opens, a catalogue goes to the first store alone; the next reads its layout's own.
TEST_F(AssetStoreTest, TakesTheMainCatalogueReadAheadOnce) {
  content.Add({.key = "Table"}, "shipped");
  const std::filesystem::path ahead = content.CacheFolder() / "ahead.json";
  WriteAssetFile(ahead,
                 FormatCatalogue({{{.key = "Ahead", .labels = {"early"}, .digest = ContentDigest("a"), .size = 1},
                                   {.key = "Later", .labels = {"early"}, .digest = ContentDigest("b"), .size = 1}}}));
  const CatalogueReading reading(ahead);
  const auto first = scope.Make<AssetStore>(content.Layout(), content.CacheFolder(), reading);
  // Indexed on the reading's thread, the entries are found through the store's own.
  EXPECT_THAT(first->Keys("early"), ElementsAre("Ahead", "Later"));
  EXPECT_EQ(first->FindEntry("Later")->digest, ContentDigest("b"));
  EXPECT_FALSE(first->IsKnown("Table"));
  const auto second = scope.Make<AssetStore>(content.Layout(), content.CacheFolder(), reading);
  EXPECT_TRUE(second->IsKnown("Table"));
  EXPECT_FALSE(second->IsKnown("Ahead"));

  for (const std::string bad : {"missing.json", "bad.json"}) {
    if (bad == "bad.json") WriteAssetFile(content.CacheFolder() / bad, R"({"entries":[7]})");
    const CatalogueReading failing(content.CacheFolder() / bad);
    EXPECT_THAT([&] { scope.Make<AssetStore>(content.Layout(), content.CacheFolder(), failing); },
                ThrowsMessage<AssetError>(HasSubstr(bad)));
  }
}

TEST_F(AssetStoreTest, SpritesShareAnAtlasThatIsDecodedOnlyToDraw) {
  content.Add({.key = "Atlas",
               .source = "content/kit/art",
               .atlasSize = {8, 4},
               .sprites = {{.name = "a", .extent = {2, 2}}, {.name = "b", .position = {4, 1}, .extent = {2, 2}}}},
              "not a picture");
  const auto store = Open();
  {
    const Sprite sprite = store->GetSprite("b");
    EXPECT_EQ(sprite.texture, store->GetSprite("a").texture);
    EXPECT_EQ(sprite.uvMin, glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(sprite.uvMax, glm::vec2(0.75f, 0.75f));
    EXPECT_EQ(store->UseCount("Atlas"), 1);
    EXPECT_THAT([&] { sprite.texture->Decode(); }, ThrowsMessage<AssetError>(HasSubstr("content/kit/art")));
  }
  EXPECT_EQ(store->UseCount("Atlas"), 0);
  EXPECT_FALSE(store->FindSprite("c"));
  store->SetDecodingAhead(true);
  EXPECT_THAT([&] { store->GetSprite("a").texture->Decode(); }, ThrowsMessage<AssetError>(HasSubstr("content/kit/art")))
      << "decoded ahead";
}

// Two views whose art is chosen by a key each find their own "header", and everyone's sprites besides.
TEST_F(AssetStoreTest, ScopedAtlasesKeepTheirSpriteNamesToThemselves) {
  const auto scoped = [](std::string scope, bool downloadable) {
    return CatalogueEntry{.key = scope + "/0",
                          .labels = {scope},
                          .downloadable = downloadable,
                          .atlasSize = {8, 4},
                          .sprites = {{.name = "header", .extent = {2, 2}}},
                          .scope = scope};
  };
  content.Add(scoped("Meadow", false), "meadow");
  content.Add(scoped("Rainbow", false), "rainbow");
  content.Add(scoped("Sunset", true), "sunset");
  content.Add({.key = "Common", .atlasSize = {8, 4}, .sprites = {{.name = "question", .extent = {2, 2}}}}, "common");
  const auto store = Open();

  {
    const SpriteAtlas meadow = store->LoadAtlas("Meadow");
    const SpriteAtlas rainbow = store->LoadAtlas("Rainbow");
    ASSERT_TRUE(meadow.Find("header"));
    ASSERT_TRUE(rainbow.Find("header"));
    EXPECT_NE(meadow.Find("header").texture, rainbow.Find("header").texture);
    EXPECT_EQ(meadow.Find("question").texture, store->GetSprite("question").texture);
    EXPECT_FALSE(meadow.Find("title"));
    EXPECT_FALSE(store->FindSprite("header")) << "a scoped name is not everyone's";
    EXPECT_EQ(store->UseCount("Meadow/0"), 1);
  }
  EXPECT_EQ(store->UseCount("Meadow/0"), 0) << "released with the atlas";

  EXPECT_THAT([&] { store->LoadAtlas("Sunset"); }, ThrowsMessage<AssetError>(HasSubstr("not downloaded")));
  EXPECT_THAT([&] { store->LoadAtlas("Common"); }, ThrowsMessage<AssetError>(HasSubstr("'Common'")));
}

TEST(TextureTest, TheFirstDecodeTakesWhatWasDecodedAhead) {
  std::atomic<int> decodes = 0;
  Texture texture(1, 1, [&] {
    ++decodes;
    return Bitmap::Blank(1, 1);
  });
  texture.DecodeAhead();
  texture.DecodeAhead();
  for (int waited = 0; decodes == 0 && waited < 1000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(decodes, 1);
  EXPECT_EQ(texture.Decode().width, 1);
  EXPECT_EQ(decodes, 1);
  texture.Decode();
  EXPECT_EQ(decodes, 2);

  // Given up undrawn, it hands over its pixels, for its owner to free where that holds no frame up.
  texture.DecodeAhead();
  for (int waited = 0; !texture.IsReadyAhead() && waited < 1000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(texture.ForgetAhead().bitmaps.size(), 1);
  EXPECT_TRUE(texture.ForgetAhead().bitmaps.empty());
  texture.Decode();
  EXPECT_EQ(decodes, 4);

  Texture damaged(1, 1, []() -> Bitmap { throw AssetError("damaged"); });
  damaged.DecodeAhead();
  for (int waited = 0; !damaged.IsReadyAhead() && waited < 1000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(damaged.ForgetAhead().bitmaps.empty());
}

// Let go while it decodes ahead, as when a screen closes before its pictures are ready, it waits for nothing; the
// decoding, and what it made, go once it ends.
TEST(TextureTest, LetGoWhileDecodingAheadItWaitsForNothing) {
  const auto mayEnd = std::make_shared<std::atomic<bool>>(false);
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> decoding = held;
  auto texture = std::make_unique<Texture>(64, 64, [mayEnd, held = std::move(held)] {
    for (int waited = 0; !*mayEnd && waited < 2000; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Bitmap::Blank(64, 64);
  });
  texture->DecodeAhead();
  const auto start = std::chrono::steady_clock::now();
  texture.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_FALSE(decoding.expired());
  *mayEnd = true;
  for (int waited = 0; !decoding.expired() && waited < 1000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(decoding.expired());
}

// The sanitizer's allocator keeps its own books and unmaps nothing as a block is freed.
#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
// Let go with pixels decoded ahead that no Decode took, as a picture of a screen that closed before drawing it, it
// frees them on a decoding thread: unmapping some megabytes takes the thread that does it a millisecond and more.
TEST(TextureTest, LetGoWithPixelsDecodedAheadItFreesThemElsewhere) {
  constexpr int Side = 4096;
  Bitmap freedHere = Bitmap::Blank(Side, Side);
  auto cpu = ThreadCpu();
  freedHere = {};
  const auto freeingHere = ThreadCpu() - cpu;

  auto texture = std::make_unique<Texture>(Side, Side, [] { return Bitmap::Blank(Side, Side); }, false);
  texture->DecodeAhead();
  for (int waited = 0; !texture->IsReadyAhead() && waited < 1000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(texture->IsReadyAhead());
  const double before = ResidentMegabytes();
  cpu = ThreadCpu();
  texture.reset();
  EXPECT_LT(ThreadCpu() - cpu, freeingHere / 4);
  Texture::WaitForDecodingAhead();
  EXPECT_LT(ResidentMegabytes(), before - 32);
}
#endif

// The run's end waits for every decoding ahead, those of textures let go while they decoded too, each of which reads
// its file with libraries whose state goes with the process.
TEST(TextureTest, TheRunsEndWaitsForTheDecodingOfTexturesLetGo) {
  const auto mayEnd = std::make_shared<std::atomic<bool>>(false);
  std::vector<std::weak_ptr<int>> decodings;
  for (int texture = 0; texture < 3; ++texture) {
    auto held = std::make_shared<int>(texture);
    decodings.push_back(held);
    Texture(64, 64, [mayEnd, held = std::move(held)] {
      for (int waited = 0; !*mayEnd && waited < 2000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return Bitmap::Blank(64, 64);
    }).DecodeAhead();
  }
  std::thread ending([mayEnd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    *mayEnd = true;
  });
  Texture::WaitForDecodingAhead();
  EXPECT_TRUE(std::ranges::all_of(decodings, &std::weak_ptr<int>::expired));
  ending.join();
}

// Decodings ahead run on a few threads kept for the run: starting one makes no thread on the caller's, the game's,
// where making each one's and joining the last had its frame wait for the allocator and the ended thread.
TEST(TextureTest, DecodesAheadOnAFewThreadsKeptForTheRun) {
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
  };
  const auto mayEnd = std::make_shared<std::atomic<bool>>(false);
  std::vector<std::unique_ptr<Texture>> textures;
  const auto before = threads();
  for (int texture = 0; texture < 12; ++texture) {
    textures.push_back(std::make_unique<Texture>(8, 8, [mayEnd] {
      for (int waited = 0; !*mayEnd && waited < 2000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return Bitmap::Blank(8, 8);
    }));
    textures.back()->DecodeAhead();
  }
  EXPECT_LE(threads() - before, 4);
  *mayEnd = true;
  Texture::WaitForDecodingAhead();
  EXPECT_TRUE(std::ranges::all_of(textures, [](const auto& texture) { return texture->IsReadyAhead(); }));
}

TEST(BitmapTest, SurvivesPngAndResizesByAveraging) {
  const Bitmap bitmap{2, 1, {200, 0, 40, 255, 100, 50, 0, 127}};
  Bytes png = bitmap.EncodePng();
  EXPECT_EQ(Bitmap::Decode(png).value().pixels, bitmap.pixels);
  EXPECT_THAT(bitmap.Resized(1, 1).pixels, ElementsAre(150, 25, 20, 191));
  EXPECT_THAT(Texture::FromBitmap(bitmap)->Decode().pixels, ElementsAre(200, 0, 40, 255, 50, 25, 0, 127));

  png.resize(png.size() / 2);
  EXPECT_FALSE(Bitmap::Decode(png));
  EXPECT_FALSE(Bitmap::Decode({}));

  // A JPEG decodes without alpha, and is converted.
  Bitmap solid = Bitmap::Blank(16, 8);
  for (size_t pixel = 0; pixel < solid.pixels.size(); pixel += 4) {
    std::ranges::copy(Bytes{200, 0, 40, 255}, &solid.pixels[pixel]);
  }
  const Bitmap photo = Bitmap::Decode(solid.EncodeJpeg(95)).value();
  ASSERT_EQ(glm::ivec2(photo.width, photo.height), glm::ivec2(16, 8));
  for (int channel = 0; channel < 4; ++channel) EXPECT_NEAR(photo.At(15, 7)[channel], solid.At(15, 7)[channel], 4);
}

// Notes SDL's largest request for memory while it lives, and refuses any over a limit, so that a decoder that trusts a
// hostile header fails here rather than taking the machine's memory.
class LargestAllocation {
 public:
  LargestAllocation() {
    SDL_GetMemoryFunctions(&_malloc, &_calloc, &_realloc, &_free);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, _free);
    _largest = 0;
  }
  ~LargestAllocation() { SDL_SetMemoryFunctions(_malloc, _calloc, _realloc, _free); }
  static size_t Bytes() { return _largest; }

 private:
  static constexpr size_t Limit = size_t{1} << 30;
  static bool Note(size_t size) {
    _largest = std::max(_largest, size);
    return size <= Limit;
  }
  static void* Malloc(size_t size) { return Note(size) ? _malloc(size) : nullptr; }
  static void* Calloc(size_t count, size_t size) { return Note(count * size) ? _calloc(count, size) : nullptr; }
  static void* Realloc(void* memory, size_t size) { return Note(size) ? _realloc(memory, size) : nullptr; }

  static inline SDL_malloc_func _malloc = nullptr;
  static inline SDL_calloc_func _calloc = nullptr;
  static inline SDL_realloc_func _realloc = nullptr;
  static inline SDL_free_func _free = nullptr;
  static inline size_t _largest = 0;
};

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xffffffff;
  for (const uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void PutBigEndian(Bytes& bytes, size_t at, uint32_t value, int count) {
  for (int index = 0; index < count; ++index) bytes[at + index] = value >> (8 * (count - 1 - index)) & 0xff;
}

TEST(BitmapTest, RefusesAHeaderOfAHugePictureBeforeDecodingIt) {
  const Bitmap small = Bitmap::Blank(16, 8);
  // The PNG's header chunk follows its signature: length, type, width, height, five bytes more and its checksum.
  Bytes png = small.EncodePng();
  PutBigEndian(png, 16, 60000, 4);
  PutBigEndian(png, 20, 60000, 4);
  PutBigEndian(png, 29, Crc32(std::span(png).subspan(12, 17)), 4);
  // The JPEG's frame gives its height and then its width after its length and precision.
  Bytes jpeg = small.EncodeJpeg(90);
  const size_t frame = std::ranges::search(jpeg, Bytes{0xff, 0xc0}).begin() - jpeg.begin();
  ASSERT_LT(frame, jpeg.size());
  PutBigEndian(jpeg, frame + 5, 60000, 2);
  PutBigEndian(jpeg, frame + 7, 60000, 2);

  for (const Bytes& hostile : {png, jpeg}) {
    const LargestAllocation allocations;
    EXPECT_FALSE(Bitmap::Decode(hostile));
    EXPECT_LT(LargestAllocation::Bytes(), size_t{1} << 20);
  }
  // A picture at the largest side still decodes.
  EXPECT_EQ(Bitmap::Decode(Bitmap::Blank(8192, 1).EncodePng()).value().width, 8192);
}

TEST(BitmapTest, HalvesEachSideDownToOnePixel) {
  const Bitmap square{2, 2, {0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 2, 2, 2, 2}};
  EXPECT_THAT(square.Halved().pixels, ElementsAre(128, 128, 128, 128));
  const Bitmap row{3, 1, {0, 0, 0, 0, 100, 100, 100, 100, 50, 50, 50, 50}};
  const Bitmap half = row.Halved();
  ASSERT_EQ(glm::ivec2(half.width, half.height), glm::ivec2(1, 1));
  EXPECT_THAT(half.pixels, ElementsAre(50, 50, 50, 50));
}

}  // namespace
}  // namespace Kelvo::Testing
