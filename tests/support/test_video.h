#pragma once
// Tiny videos made by the tests themselves (MPEG-4 part 2 in an MP4 file, through
// libavcodec and libavformat): each picture is split into a left and a right half of plain
// colour, so a decoded picture can be checked by its colours.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct Rgb8 {
  int r, g, b;
};

struct TestPicture {
  Rgb8 left, right;
};

// False, with the reason in `error`, when the file cannot be written.
bool WriteTestVideo(const std::filesystem::path& file, int width, int height, int framesPerSecond,
                    const std::vector<TestPicture>& pictures, std::string& error);

// A few pictures of clear colours: red | blue, green | white, black | yellow, repeated.
std::vector<TestPicture> ColourCycle(int count);

// Whether two colours differ by at most `tolerance` in each channel.
bool Near(Rgb8 a, Rgb8 b, int tolerance);

}  // namespace testing_support
