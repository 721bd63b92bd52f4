/*
 * Reads resources back through platform::Resources from real files in temporary folders. The tests
 * name a resource without its extension and let the lookup search the given roots ahead of the
 * built-in ones. What cannot be found or parsed comes back as an empty optional, which the tests
 * check before they dereference anything.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Creates the parent folders first, since an ofstream does not make them. The stream is a
// temporary, so the text is flushed and the file closed before Write returns.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(Resources, OverlaysAreSearchedInOrderBeforeTheBuiltInFolders) {
  testing_support::TempDir first, second;
  Write(first.Path() / "Prefabs/UI/Panel.json", R"({"name":"first"})");
  Write(second.Path() / "Prefabs/UI/Panel.json", R"({"name":"second"})");
  Write(second.Path() / "Data/only.txt", "second only");
  platform::Resources resources({first.Path(), second.Path()});
  EXPECT_EQ(resources.LoadJson("Prefabs/UI/Panel")->at("name"), "first");
  EXPECT_EQ(*resources.LoadText("Data/only"), "second only");
  EXPECT_FALSE(resources.LoadBytes("Data/absent").has_value());
  EXPECT_EQ(resources.Roots().size(), 2 + platform::Resources::BuiltInRoots().size());
}

// Found paths are remembered; a missing one is looked for again, so a file written later
// is found.
TEST(Resources, AMissingResourceWrittenLaterIsFoundAndAFoundOneStaysFound) {
  testing_support::TempDir root;
  platform::Resources resources({root.Path()});
  EXPECT_FALSE(resources.Find("Texture/late").has_value());
  Write(root.Path() / "Texture/late.png", "png");
  ASSERT_TRUE(resources.Find("Texture/late").has_value());
  EXPECT_EQ(*resources.Find("Texture/late"), root.Path() / "Texture/late.png");
  EXPECT_EQ(*resources.LoadText("Texture/late"), "png");
}

TEST(Resources, PathsCannotLeaveTheirRoot) {
  testing_support::TempDir root;
  Write(root.Path() / "inside.txt", "in");
  platform::Resources resources({root.Path() / "sub"});
  EXPECT_FALSE(resources.Find("../inside").has_value());
  // Joining an absolute path with `/` in std::filesystem drops the left side, so a plain join
  // would leave the root here.
  EXPECT_FALSE(resources.Find("/etc/passwd").has_value());
}

TEST(Resources, BadJsonIsOneErrorAndNothing) {
  testing_support::TempDir root;
  // Declared before the load so that it is already capturing when the parse error is logged.
  testing_support::LogCapture log;
  Write(root.Path() / "broken.json", "{nope");
  platform::Resources resources({root.Path()});
  EXPECT_FALSE(resources.LoadJson("broken").has_value());
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 1u);
}

}  // namespace
