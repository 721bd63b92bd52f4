// make_test_video OUT.mp4 [WIDTH HEIGHT FRAMES FPS]: writes a tiny test video of clear
// colours (red | blue, green | white, black | yellow, ...) for the driver scenarios.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/test_video.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 6) {
    std::fprintf(stderr, "usage: make_test_video OUT.mp4 [WIDTH HEIGHT FRAMES FPS]\n");
    return 2;
  }
  const int width = argc == 6 ? std::atoi(argv[2]) : 160, height = argc == 6 ? std::atoi(argv[3]) : 120;
  const int frames = argc == 6 ? std::atoi(argv[4]) : 3, fps = argc == 6 ? std::atoi(argv[5]) : 10;
  std::string error;
  if (!testing_support::WriteTestVideo(argv[1], width, height, fps, testing_support::ColourCycle(frames), error)) {
    std::fprintf(stderr, "make_test_video: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
