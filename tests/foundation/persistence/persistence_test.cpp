/*
 * Checks how values are encoded in the settings store, which keys are deleted along with a player,
 * and what happens to records that cannot be read. The fixture binds the real settings file in a
 * temporary folder, and the tests write through one interface and read back through another type,
 * a copy of the file or a serializer. That separates what is held in memory from what has reached
 * the disk.
 */
#include <nlohmann/json.hpp>

#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "foundation/persistence/stored_settings_serializer.h"
#include "tests/support/log_capture.h"
#include "tests/support/runtime_test.h"
#include "tests/support/temp_folder.h"

namespace Kelvo {
namespace {

enum class Booster { Undo, Wand };

struct Progress {
  std::vector<Booster> done;
  std::map<int, std::string> groups;
  bool operator==(const Progress&) const = default;
};
// Fields absent from the stored JSON take their values from a default Progress instead of failing
// the read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Progress, done, groups)

const Progress SomeProgress{{Booster::Wand, Booster::Undo}, {{3, "b"}, {12, "a"}}};

// A base, so that it outlives the settings, which save themselves when the runtime ends.
struct WithFolder {
  TempFolder folder;
};

struct PersistenceTest : WithFolder, Testing::RuntimeTest {
  PersistenceTest() {
    scope.Bind<Settings>(folder.Path() / "settings.db");
    scope.Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
    scope.Bind<DataPersistenceWithDeletionList>();
    scope.Build();
    store = &scope.Resolve<IBasicDataPersistence>();
  }

  // Opens a second Settings on a copy of the folder, so it sees what has been saved and not what
  // the live settings still hold in memory.
  bool IsOnDisk(std::string_view key) {
    const TempFolder copy;
    std::filesystem::copy(folder.Path(), copy.Path());
    return scope.Make<Settings>(copy.Path() / "settings.db")->HasKey(key);
  }

  IBasicDataPersistence* store;
};

TEST_F(PersistenceTest, EncodingsStayReadableAcrossUpdates) {
  store->SetBool("key", true);
  EXPECT_EQ(store->GetInt("key"), 1);
  store->SetInt("key", 2);
  // A stored 2 reads as false even with true as the default; the default is for a missing key.
  EXPECT_FALSE(store->GetBool("key", true));
  EXPECT_TRUE(store->GetBool("missing", true));

  store->SetLong("key", -5'000'000'000);
  EXPECT_EQ(store->GetString("key"), "-5000000000");
  store->SetDateTime("key", DateTime(TimeSpan(1)));
  EXPECT_EQ(store->GetString("key"), "621355968000000001");
  EXPECT_EQ(store->GetDateTime("key"), DateTime(TimeSpan(1)));
  // Long values are kept as decimal text. An empty text counts as no value and gives the default,
  // while "12x" is an error.
  store->SetString("key", "");
  EXPECT_EQ(store->GetLong("key", 9), 9);
  store->SetString("key", "12x");
  EXPECT_THROW(store->GetLong("key"), std::invalid_argument);
}

TEST_F(PersistenceTest, ObjectsReadBackUnchangedAndOnlyAsWhatTheyAre) {
  EXPECT_FALSE(store->GetObject<Progress>("key"));
  store->SetObject("key", SomeProgress);
  EXPECT_EQ(store->GetObject("key", Progress{}), SomeProgress);
  EXPECT_THROW(store->GetObject<std::vector<int>>("key"), std::invalid_argument);
  // Objects are stored as Base64 text, so a plain string under the same key is refused, not taken
  // for an empty object.
  store->SetString("key", "not Base64");
  EXPECT_THROW(store->GetObject<Progress>("key"), std::invalid_argument);
}

TEST_F(PersistenceTest, OnlyMarkedKeysGoWithThePlayer) {
  auto& marking = scope.Resolve<DataPersistenceWithDeletionList>();
  marking.SetLong("score", 5, true);
  // Writing with false does not take back an earlier mark, so "score" is still deleted.
  marking.SetLong("score", 6, false);
  marking.SetBool("music", true, false);
  EXPECT_FALSE(IsOnDisk("music"));
  marking.DeleteDataWithDeletionList();
  // The deletion also saved the settings, which brought "music" to the disk.
  EXPECT_TRUE(IsOnDisk("music"));
  EXPECT_FALSE(marking.HasKey("score"));

  marking.EnableAutoSave();
  // The mark outlives the deletion of its key: written anew with false, "score" goes again the
  // next time.
  marking.SetInt("score", 1, false);
  EXPECT_TRUE(IsOnDisk("score"));
  marking.DeleteDataWithDeletionList();
  EXPECT_FALSE(IsOnDisk("score"));
}

TEST_F(PersistenceTest, AnUnreadableRecordIsLoggedAndStartsAfresh) {
  struct Owner final : Object {
    StoredSettingsSerializer<Progress> record{this, "key"};
  };
  const LogCapture log;
  const auto owner = scope.Make<Owner>();
  owner->record.Save(SomeProgress);
  EXPECT_EQ(owner->record.Load(), SomeProgress);
  store->SetString("key", "{");
  EXPECT_EQ(owner->record.Load(), Progress{});
  owner->record.Delete();
  EXPECT_EQ(owner->record.Load(), Progress{});
  // Only the broken text was logged. Loading after Delete finds no record, which is an ordinary
  // fresh start.
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace Kelvo
