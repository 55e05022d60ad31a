/*
 * Checks that a data folder is private and held by one owner at a time, and that a file is
 * replaced whole or not at all.
 */
#include "engine/storage/data_folder.h"

#include <gtest/gtest.h>

#include "engine/storage/files.h"
#include "tests/support/temp_folder.h"

namespace Kelvo {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, IsOwnerOnlyAndHeldByOneGameAtATime) {
  const TempFolder temp;
  const fs::path path = temp.Path() / "share/pebblemoor";
  {
    const DataFolder first(path);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
    try {
      const DataFolder second(path);
      ADD_FAILURE() << "The second game was let in";
    } catch (const std::runtime_error& error) {
      EXPECT_TRUE(std::string_view(error.what()).starts_with("Another game is already running on " + path.string()));
    }
  }
  // The first holder went with its block, which frees the folder.
  EXPECT_NO_THROW(DataFolder{path});
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNothingBehindOnFailure) {
  const TempFolder temp;
  const fs::path file = temp.Path() / "record";
  WriteFileAtomically(file, AsBytes("a long first version"));
  // Shorter than the first, so any remainder of the old content would show.
  WriteFileAtomically(file, AsBytes("second"));
  EXPECT_EQ(AsText(ReadFile(file)), "second");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // A directory in the file's place makes the write fail. The count of two, this and the record,
  // then shows that no temporary file stays.
  fs::create_directory(temp.Path() / "taken");
  EXPECT_THROW(WriteFileAtomically(temp.Path() / "taken", AsBytes("x")), std::system_error);
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), {}), 2);
  EXPECT_THROW(ReadFile(temp.Path() / "missing"), std::system_error);
}

}  // namespace
}  // namespace Kelvo
