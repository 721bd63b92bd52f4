/*
 * Checks that QuietStderr holds back text sent to stderr while it lives, written to the descriptor
 * or through stdio, and lets later text through again.
 */
#include "app/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// Library lines go straight to file descriptor 2, as the sound libraries write them.
void WriteToFd2(const char* text) { ASSERT_GT(::write(STDERR_FILENO, text, std::char_traits<char>::length(text)), 0); }

TEST(QuietStderr, HoldsBackWhatIsWrittenWhileItLivesAndLetsTheRestThrough) {
  testing_support::TempDir dir;
  const std::string file = (dir.Path() / "stderr.txt").string();
  // Empties stdio's buffer first, so earlier text does not end up in the capture file.
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int capture = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(capture, 0);
  ::dup2(capture, STDERR_FILENO);
  ::close(capture);

  WriteToFd2("before\n");
  {
    app::QuietStderr quiet;
    WriteToFd2("ALSA lib: cannot find card '0'\n");
    std::fputs("buffered library line\n", stderr);
  }
  WriteToFd2("after\n");

  // Flushed while descriptor 2 still leads to the file, so a buffered line that outlived the quiet
  // block would show up in the comparison.
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::ifstream in(file);
  const std::string seen(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(seen, "before\nafter\n");
}

}  // namespace
