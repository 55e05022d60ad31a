/*
 * Checks the log from single files up to the global logger, in a temporary folder and on a clock
 * that the tests move by hand. Writers roll, prune and retry there, and the results are read back
 * as the contents of the listed files, oldest first. The logger test goes through the static
 * interface, so it has to initialize and terminate the logger itself. A last test covers the
 * colouring of console tags.
 */
#include <gtest/gtest.h>
#include <re2/re2.h>

#include <thread>

#include "engine/storage/files.h"
#include "foundation/log/console_echo.h"
#include "foundation/log/log_files.h"
#include "foundation/log/log_reader.h"
#include "foundation/log/log_writer.h"
#include "tests/support/console_errors.h"
#include "tests/support/temp_folder.h"

namespace Kelvo {
namespace {

using namespace std::chrono;
using Texts = std::vector<std::string>;

struct ManualTime final : ITime {
  LogTime GetTime() const override { return now; }
  LogTime now = local_days(2026y / 3 / 20) + 4h + 5min + 6s + 7ms;
};

struct LogFilesTest : testing::Test {
  // The age exists only in the stamp of the file name; the file itself is written now. Pruning
  // therefore has to judge by the name.
  void AddOldFile(milliseconds age, std::string_view content) {
    WriteFileAtomically(LogFilePath(settings, time->now - age), AsBytes(content));
  }
  Texts Contents() const {
    Texts contents;
    for (const auto& file : ListLogFiles(settings)) contents.emplace_back(AsText(ReadFile(file)));
    return contents;
  }

  TempFolder folder;
  std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
  // Built from folder and time, so it must be declared after both.
  LogSettings settings = LogSettings::SettingsBuilder(folder.Path()).Prefix("test").MaxDays(14).Time(time).Build();
  std::mutex fileLock;
  Testing::ConsoleErrors errors;
};

TEST_F(LogFilesTest, RollsAtTheSizeLimitAndAfterADayUnlessMaxDaysIsZero) {
  settings.maxFileSize = 4;
  const auto write = [&] {
    LogWriter writer(settings, fileLock);
    // "a" and "b" with their line ends fill the four bytes, so "c" opens a second file. A day then
    // passes, and "d" opens a third although there is still room.
    for (const auto& [line, pause] : {std::pair{"a", 1h}, {"b", 1h}, {"c", 24h}, {"d", 1h}}) {
      writer.WriteToFile(line);
      time->now += pause;
    }
  };
  write();
  EXPECT_EQ(Contents(), (Texts{"a\nb\n", "c\n", "d\n"}));
  EXPECT_EQ(ListLogFiles(settings)[0].filename(), "test20260320-04.05.06.007.log");
  EXPECT_EQ(LogReader(settings, fileLock).ReadLogs(), "a\nb\nc\nd\n");

  // Zero turns off rolling by size as well as by day: all four lines now share one file, and the
  // earlier files stay.
  settings.maxDays = 0;
  write();
  EXPECT_EQ(Contents(), (Texts{"a\nb\n", "c\n", "d\n", "a\nb\nc\nd\n"}));
}

TEST_F(LogFilesTest, PrunesByAgeCountAndSize) {
  WriteFileAtomically(folder.Path() / "test-undated", AsBytes("?"));
  WriteFileAtomically(folder.Path() / "settings.db", {});
  // Exactly 14 days old is already expired, while an hour less is kept. The undated file is
  // reported and left in place.
  AddOldFile(days(14), "expired");
  AddOldFile(days(14) - 1h, "aa");
  AddOldFile(2h, "bb");
  AddOldFile(1h, "cc");
  // A writer prunes the folder as it opens.
  const auto open = [&] { const LogWriter writer{settings, fileLock}; };
  open();
  EXPECT_EQ(Contents(), (Texts{"?", "aa", "bb", "cc", ""}));
  EXPECT_TRUE(errors.AnyStartsWith("Error occured while checking a log file: "));

  // The clock stands still, so each opening reuses the same empty file, which counts as one of the
  // three.
  settings.maxFileCount = 3;
  open();
  EXPECT_EQ(Contents(), (Texts{"bb", "cc", ""}));
  // "bb" and "cc" make four bytes together, which already reaches the limit, so the older one
  // goes.
  settings.maxTotalLogSize = 4;
  open();
  EXPECT_EQ(Contents(), (Texts{"cc", ""}));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "settings.db"));
}

TEST_F(LogFilesTest, AFailedOpeningOrRollKeepsTheLinesUntilAFileOpens) {
  settings.path /= "later";
  LogWriter writer(settings, fileLock);
  for (const char* line : {"after the opening", "after the roll"}) {
    writer.WriteToFile("waiting");
    writer.WriteToFile("still waiting");
    std::filesystem::create_directory(settings.path);
    writer.WriteToFile(line);
    EXPECT_EQ(Contents(), Texts{fmt::format("waiting\nstill waiting\n{}\n", line)});
    std::filesystem::remove_all(settings.path);
    // A day later the next line has to roll, and the new file has no folder to open in.
    time->now += days(1);
  }
  EXPECT_TRUE(errors.AnyStartsWith("Cannot create streamWriter: "));
  // Two lines wait in each round, yet a round adds a single report.
  EXPECT_EQ(std::ranges::count_if(errors.lines, [](const auto& line) { return line.starts_with("Cannot flush"); }), 2)
      << "once for each time it failed";
}

TEST_F(LogFilesTest, TheLoggerSavesEveryLineOnceByTheTimeItTerminates) {
  KelvoLogger::Info("too early");
  settings.consoleLogsEnabled = true;
  // Long enough that nothing is saved on its own: the log reads as empty until Terminate writes it
  // out.
  settings.saveInterval = 1h;
  KelvoLogger::Initialize(settings);
  Texts heard;
  KelvoLogger::Subscribe([&](std::string_view message) { heard.emplace_back(message); });
  KelvoLogger::Debug("level {0}: {1}", 7, false);
  std::thread([] { KelvoLogger::Error("{braces}"); }).join();
  Console::Warning("engine warning");
  Console::Error("engine error");
  EXPECT_EQ(KelvoLogger::ReadLogs(), "");
  KelvoLogger::Terminate();

  EXPECT_EQ(heard, (Texts{"level 7: False", "{braces}", "engine error"}));
  EXPECT_FALSE(KelvoLogger::ReadLogs());
  std::string text = Contents().at(0);
  // Time stamps and thread numbers differ from run to run. They must go first, because the offset
  // pattern below replaces the first clock-like text it finds and would otherwise hit a stamp.
  RE2::GlobalReplace(&text, R"(\[\d{8} \d\d:\d\d:\d\d\.\d{3}\] T-\d+, )", "");
  RE2::Replace(&text, R"(-?\d\d:\d\d:\d\d)", "offset");
  EXPECT_EQ(text,
            "I : \n\n***************************\n NEW SESSION \n***************************\n\n"
            "I : Timezone Offset: offset\nD : level 7: False\nE : {braces}\nE : engine error\n");
}

TEST(ConsoleEcho, ColoursTagsByTheirOrder) {
  EXPECT_EQ(
      ConsoleEcho::Highlight("[A][B] x [C] [D"),
      "<b><color=#FFCA29>[A]</color></b><b><color=#00DD88>[B]</color></b> x <b><color=#DDDDDD>[C]</color></b> [D");
}

}  // namespace
}  // namespace Kelvo
