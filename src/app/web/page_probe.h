#pragma once
// What a page's tests may ask the running game, as the headless driver would: its state and
// where a named node is on the screen (muzzle_state, muzzle_centre, called from JavaScript).
namespace app {

class GameHost;

void ProbeGame(GameHost* game);

}  // namespace app
