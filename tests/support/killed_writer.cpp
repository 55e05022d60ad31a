/*
 * Forks a writer and kills it with SIGKILL, taking end of file on a pipe as the sign that its
 * first write is whole.
 */
#include "tests/support/killed_writer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace Kelvo::Testing {

void KillWhileWriting(const std::function<void(const std::function<void()>& started)>& write,
                      std::chrono::milliseconds after) {
  int started[2];
  ASSERT_EQ(pipe(started), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(started[0]);
    write([&started] { close(started[1]); });
    _exit(1);
  }
  // While the parent held a write end of its own, the read below would never meet end of file.
  close(started[1]);
  char unused = 0;
  EXPECT_EQ(read(started[0], &unused, 1), 0);
  close(started[0]);
  std::this_thread::sleep_for(after);
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
}

}  // namespace Kelvo::Testing
