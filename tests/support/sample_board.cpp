/*
 * Instantiates the board from its JSON, then finds each cell by its node path and overwrites gun
 * picture and level text from `levels`. The UI component types are registered before the tree that
 * uses them is built.
 */
#include "support/sample_board.h"

#include <cassert>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/register_ui_components.h"
#include "platform/ui/text.h"

namespace testing_support {

platform::Node* BuildSampleBoard(platform::Engine& engine, const BoardLevels& levels) {
  platform::widgets::RegisterUiComponents(engine.GetRegistry());
  std::ifstream in(MUZZLE_TEST_SOURCE_DIR "/tests/support/sample_board.json");
  assert(in && "tests/support/sample_board.json is missing from the source tree");
  auto tree = std::make_shared<const nlohmann::json>(nlohmann::json::parse(in));
  platform::Node* board = engine.GetPrefabs().Instantiate(tree, nullptr, "sample_board.json");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Nodes count from 1 and the array from 0: levels[0] goes to Board/Cell1.
    platform::Node* cell = board->Find("Board/Cell" + std::to_string(i + 1));
    assert(cell && "sample_board.json needs Board/Cell1..12");
    auto* gun = cell->Find("Gun")->GetComponent<platform::widgets::Image>();
    // Level 3 shows Texture/GunIcon/gun3; level 0 clears the sprite, disables the image and hides
    // the Level node.
    gun->sprite = levels[i] > 0 ? "Texture/GunIcon/gun" + std::to_string(levels[i]) : "";
    gun->SetEnabled(levels[i] > 0);
    cell->Find("Level")->SetActive(levels[i] > 0);
    cell->Find("Level/LevelText")->GetComponent<platform::widgets::Text>()->text = std::to_string(levels[i]);
  }
  return board;
}

}  // namespace testing_support
