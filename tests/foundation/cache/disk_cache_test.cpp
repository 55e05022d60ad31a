/*
 * Runs a disk cache against a real temporary folder and checks which files survive its size limit,
 * its expiry and explicit clearing. The caches of a test share one folder, so a later one starts
 * from what an earlier one, or the test itself, left on disk. Listing the folder then shows what
 * was removed, beside the values read back.
 */
#include "foundation/cache/disk_cache.h"

#include <thread>

#include "engine/storage/files.h"
#include "tests/support/runtime_test.h"
#include "tests/support/temp_folder.h"

namespace Kelvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct DiskCacheTest : Testing::RuntimeTest {
  Ref<DiskCache> Open(int size, std::chrono::seconds expiry = 120h) {
    const auto cache = scope.Make<DiskCache>(size, folder, expiry);
    cache->Init();
    return cache;
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  TempFolder temp;
  fs::path folder = temp.Path() / "imageRepo";
};

TEST_F(DiskCacheTest, EvictsWhatWasWrittenLongestAgo) {
  const auto cache = Open(2);
  // Writing "abc" again makes "b" the oldest entry, and the read of "b" does not renew it, so a
  // third key pushes "b" out.
  for (const char* key : {"abc", "b", "abc"}) cache->Put(key, Bytes{1});
  EXPECT_TRUE(cache->Get("b"));
  Await(cache->PutAsync("../\u00e9", Bytes{2}));
  EXPECT_FALSE(cache->Get("b"));
  // The key was written with a non-ASCII letter and is found with "?" in its place, so both
  // spellings name one entry.
  EXPECT_EQ(Await(Open(2)->GetAsync("../?")), Bytes{2});
  cache->Clear("../?");
  EXPECT_EQ(Files(), std::set<std::string>{"900150983CD24FB0D6963F7D28E17F72.cache"});

  fs::remove_all(folder);
  // With the folder gone, the asynchronous read reports a miss while the direct one throws.
  EXPECT_FALSE(Await(cache->GetAsync("abc")));
  EXPECT_THROW(cache->Get("abc"), std::system_error);
}

// Ages and the order go by when each file was made, which a later write does not change.
TEST_F(DiskCacheTest, InitKeepsTheNewestUnexpiredFilesAndLeavesOthersAlone) {
  fs::create_directory(folder);
  const auto make = [&](const char* name, std::chrono::hours writtenAgo) {
    WriteFileAtomically(folder / name, {});
    fs::last_write_time(folder / name, fs::file_time_type::clock::now() - writtenAgo);
    // Apart by more than the file system's tick.
    std::this_thread::sleep_for(20ms);
  };
  make("made_first.cache", 0h);
  make("d.txt", 0h);
  // Takes made_first.cache past the one-second expiry used below, while the three files made next
  // stay well under it.
  std::this_thread::sleep_for(1s);
  for (const auto& [name, writtenAgo] : {std::pair{"a.cache", 500h}, {"b.cache", 300h}, {"c.cache", 1h}}) {
    make(name, writtenAgo);
  }
  Open(3, 1s);
  EXPECT_EQ(Files(), (std::set<std::string>{"a.cache", "b.cache", "c.cache", "d.txt"}));
  Open(2);
  EXPECT_EQ(Files(), (std::set<std::string>{"b.cache", "c.cache", "d.txt"}));
  const auto cache = Open(1);
  EXPECT_EQ(Files(), (std::set<std::string>{"c.cache", "d.txt"}));
  cache->ClearAll();
  EXPECT_EQ(Files(), std::set<std::string>{"d.txt"});
}

}  // namespace
}  // namespace Kelvo
