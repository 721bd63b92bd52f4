/*
 * Checks that a window size saved into a folder is read back unchanged until a later save replaces
 * it. When nothing usable is stored, loading gives nullopt, and a damaged file or a failed save
 * also logs one warning.
 */
#include "app/window_settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using app::LoadWindowSize;
using app::SaveWindowSize;
using app::WindowSize;

TEST(WindowSettings, ASavedSizeIsReadBackAndReplacedByTheNext) {
  testing_support::TempDir dir;
  EXPECT_EQ(LoadWindowSize(dir.Path()), std::nullopt) << "nothing stored on a first launch";
  ASSERT_TRUE(SaveWindowSize(dir.Path(), {720, 1280}));
  EXPECT_EQ(LoadWindowSize(dir.Path()), (WindowSize{720, 1280}));
  ASSERT_TRUE(SaveWindowSize(dir.Path(), {400, 711}));
  EXPECT_EQ(LoadWindowSize(dir.Path()), (WindowSize{400, 711}));
}

TEST(WindowSettings, ADamagedOrUnlikelyFileGivesTheDefaultSizeWithOneWarning) {
  // In order: JSON cut off early, an array instead of an object, a width given as a string, no
  // height, a width of zero and a far too large height.
  const char* contents[] = {"{\"width\": 720",
                            "[]",
                            "{\"width\": \"720\", \"height\": 1280}",
                            "{\"width\": 720}",
                            "{\"width\": 0, \"height\": 1280}",
                            "{\"width\": 720, \"height\": 99999}"};
  for (const char* text : contents) {
    testing_support::TempDir dir;
    // The unnamed stream is destroyed as this statement ends, which writes the text out before the
    // load reads it.
    std::ofstream(dir.Path() / "window.json") << text;
    testing_support::LogCapture log;
    EXPECT_EQ(LoadWindowSize(dir.Path()), std::nullopt) << text;
    EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 1u) << text;
  }
}

TEST(WindowSettings, AFolderThatCannotBeWrittenKeepsNothingWithAWarning) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  EXPECT_FALSE(SaveWindowSize(dir.Path() / "missing" / "folder", {720, 1280}));
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 1u);
}

}  // namespace
