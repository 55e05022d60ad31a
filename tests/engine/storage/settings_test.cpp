/*
 * Checks what settings survive by opening second instances on the same file or on copies of it, as
 * a later start of the game would. Changes stay in memory until a persist, pause, quit or close
 * writes them, first to a log beside the file and later, by a worker, into the file itself. The
 * tests then disturb this path with a kill, busy workers, damaged content, a size limit and a file
 * that is read-only, and count the errors reported.
 */
#include "engine/storage/settings.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <future>
#include <thread>

#include "engine/storage/files.h"
#include "tests/support/console_errors.h"
#include "tests/support/killed_writer.h"
#include "tests/support/runtime_test.h"
#include "tests/support/temp_folder.h"

namespace Kelvo {
namespace {

namespace fs = std::filesystem;

// Root may write any file, which a player may not: this thread gives up that right for a while.
class Unprivileged {
 public:
  Unprivileged() {
    syscall(SYS_capget, &_header, _saved);
    std::array<__user_cap_data_struct, 2> lowered = _saved;
    // Clears the right in the effective set alone. It stays in the permitted set, without which
    // the destructor could not raise it again.
    lowered[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
    syscall(SYS_capset, &_header, lowered.data());
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  ~Unprivileged() { syscall(SYS_capset, &_header, _saved.data()); }

 private:
  __user_cap_header_struct _header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
  std::array<__user_cap_data_struct, 2> _saved{};
};

struct SettingsTest : Testing::RuntimeTest {
  Ref<Settings> Open() { return scope.Make<Settings>(file); }

  // What the file holds without its log of commits.
  Ref<Settings> OpenFileAlone() {
    // The log stays behind, so this shows only what has been folded into the file. The counter
    // gives each copy a name of its own.
    const fs::path copy = copies.Path() / fmt::format("alone-{}.db", ++copyCount);
    fs::copy_file(file, copy);
    return scope.Make<Settings>(copy);
  }

  // What the next start would find if the game were killed now.
  Ref<Settings> OpenCopy() {
    const fs::path copy = copies.Path() / std::to_string(++copyCount);
    fs::copy(folder.Path(), copy);
    return scope.Make<Settings>(copy / file.filename());
  }

  TempFolder folder;
  TempFolder copies;
  int copyCount = 0;
  fs::path file = folder.Path() / "settings.db";
  Testing::ConsoleErrors errors;
};

TEST_F(SettingsTest, ValuesKeepTheirKindAndReachTheDiskOnPersistPauseAndQuit) {
  // A quote, a zero byte and a byte that is not UTF-8, used as key and value. The length of 11
  // keeps what follows the zero.
  const std::string awkward("'); DROP\0 \xff", 11);
  const auto settings = Open();
  settings->SetInt("int", -7);
  settings->SetFloat("float", 2);
  settings->SetString("digits", "12");
  settings->SetString(awkward, awkward);
  EXPECT_FALSE(OpenCopy()->HasKey("int"));

  settings->Persist();
  const auto saved = OpenCopy();
  EXPECT_EQ(saved->GetInt("int"), -7);
  EXPECT_EQ(saved->GetFloat("float"), 2);
  EXPECT_EQ(saved->GetString("digits"), "12");
  // A string of digits is not read as a number, so the fallback comes back.
  EXPECT_EQ(saved->GetInt("digits", 5), 5);
  EXPECT_EQ(saved->GetString(awkward), awkward);
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
  }

  settings->DeleteKey("int");
  runtime.Pause();
  EXPECT_FALSE(OpenCopy()->HasKey("int"));
  settings->DeleteAll();
  runtime.Quit();
  EXPECT_FALSE(OpenCopy()->HasKey("float"));
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(SettingsTest, AKillLeavesAllOfOneCommit) {
  for (int round = 0; round < 5; ++round) {
    Testing::KillWhileWriting(
        [this](const std::function<void()>& started) {
          const auto settings = Open();
          for (int version = 1;; ++version) {
            settings->SetInt("first", version);
            // The long value makes a commit large enough for a kill to fall within it. Both keys
            // carry the same version, so a mix of two commits would show.
            settings->SetString("second", std::string(20'000, '.') + std::to_string(version));
            settings->Persist();
            if (version == 1) started();
          }
        },
        std::chrono::milliseconds(3 * round));

    const auto settings = Open();
    // The dot before the number keeps version 2 from matching a text that ends in 12.
    EXPECT_TRUE(settings->GetString("second").ends_with(fmt::format(".{}", settings->GetInt("first"))));
  }
  EXPECT_TRUE(errors.lines.empty());
}

// Folding the log into the file waits for the disk twice, which would stall a frame.
TEST_F(SettingsTest, AWorkerFoldsTheLogIntoTheFile) {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  // With both workers busy, a fold by the game's thread would show at once.
  for (int worker = 0; worker < 2; ++worker) runtime.GetWorkers().Run([released] { released.wait(); }).RunSilent();
  const auto settings = Open();
  const std::string page(4000, 'p');
  // About 6 MB of commits over 50 keys, all of which the log must hold while the workers are
  // blocked. The last save, 1499, falls on key49, as 1499 % 50 = 49.
  for (int save = 0; save < 1500; ++save) {
    settings->SetString(fmt::format("key{}", save % 50), page + std::to_string(save));
    settings->Persist();
  }
  EXPECT_FALSE(OpenFileAlone()->HasKey("key0"));

  release.set_value();
  runtime.GetWorkers().WaitUntilIdle();
  EXPECT_TRUE(OpenFileAlone()->GetString("key49") == page + "1499") << "the last commit is in the file";
  Step();
  settings->SetInt("after", 1);
  settings->Persist();
  EXPECT_EQ(OpenCopy()->GetInt("after"), 1);
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(SettingsTest, EveryDamagedFileIsKeptAndReported) {
  // No persist is needed: the unnamed instance saves as it goes at the end of the statement.
  Open()->SetString("record", std::string(20'000, 'x'));
  Bytes cutShort = ReadFile(file);
  cutShort.resize(cutShort.size() / 2);
  // Half of a real file, and bytes that never were one.
  const std::vector<Bytes> damaged{cutShort, Bytes(5000, 'g')};

  for (const Bytes& content : damaged) {
    WriteFileAtomically(file, content);
    EXPECT_FALSE(Open()->HasKey("record"));
    Open()->SetInt("fresh", 1);
    EXPECT_EQ(Open()->GetInt("fresh"), 1);
  }
  // The numbers keep the second damaged file from replacing the first. Each is reported once,
  // though every round opens the file three times.
  EXPECT_EQ(ReadFile(file.string() + ".damaged-1"), damaged[0]);
  EXPECT_EQ(ReadFile(file.string() + ".damaged-2"), damaged[1]);
  EXPECT_EQ(errors.lines.size(), 2u);
}

TEST_F(SettingsTest, AFullDiskIsReportedAndTheChangesAreSavedLater) {
  const auto settings = Open();
  settings->SetInt("coins", 1);
  settings->Persist();

  rlimit roomy{};
  getrlimit(RLIMIT_FSIZE, &roomy);
  // The record of 400,000 characters cannot fit below this limit. The hard limit stays as it was,
  // so that the soft one can be raised again.
  const rlimit full{.rlim_cur = 200'000, .rlim_max = roomy.rlim_max};
  // By default this signal ends the process; ignored, it lets the write fail with an error
  // instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  settings->SetInt("coins", 2);
  settings->SetString("record", std::string(400'000, 'x'));
  settings->Persist();
  settings->Persist();
  setrlimit(RLIMIT_FSIZE, &roomy);
  std::signal(SIGXFSZ, handler);

  EXPECT_TRUE(errors.AnyStartsWith("Cannot save the settings"));
  EXPECT_EQ(errors.lines.size(), 1u) << "once until it is over";
  EXPECT_EQ(settings->GetTrouble(), Settings::Trouble::NoRoom);
  // The failed save left the last commit whole, and its changes wait in memory for the next
  // persist.
  EXPECT_EQ(OpenCopy()->GetInt("coins"), 1);
  settings->Persist();
  EXPECT_EQ(settings->GetTrouble(), Settings::Trouble::None);
  EXPECT_EQ(OpenCopy()->GetInt("coins"), 2);
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenIsReadAndSavedOnceItCanBe) {
  Open()->SetInt("level", 7);
  fs::permissions(file, fs::perms::owner_read);
  {
    // Declared before the settings, so it goes after them: their closing save still runs without
    // the right.
    const Unprivileged unprivileged;
    const auto settings = Open();
    EXPECT_EQ(settings->GetInt("level"), 7);
    EXPECT_EQ(settings->GetTrouble(), Settings::Trouble::ReadOnly);
    settings->SetInt("level", 8);
    settings->Persist();
    settings->Persist();
    EXPECT_EQ(settings->GetTrouble(), Settings::Trouble::ReadOnly);
    EXPECT_EQ(errors.lines.size(), 1u) << "once until it is over";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // The same instance recovers once the file may be written, with no need to open it again.
    settings->Persist();
    EXPECT_EQ(settings->GetTrouble(), Settings::Trouble::None);
  }
  EXPECT_EQ(Open()->GetInt("level"), 8);
}

}  // namespace
}  // namespace Kelvo
