#pragma once
// What a page's tests may ask the running game, as the headless driver would: its state,
// where a named node is on the screen, and a preference stored (muzzle_state, muzzle_centre,
// muzzle_rect, muzzle_setpref_int, called from JavaScript).
namespace app {

class GameHost;

void ProbeGame(GameHost* game);

}  // namespace app
