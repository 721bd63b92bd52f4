#pragma once
// What a run first takes from the object pool once it is under way (the grenade, the muzzle
// flash, blood, the blast, boxes, the finish marker) is read while the battle is set up,
// with what its parts load (meshes, sounds), and so is the result screen's layout: the first
// shot, grenade or result then reads no file in the middle of a frame.
namespace battle {

// Builds one copy of each such object out of sight, under an inactive node destroyed at the
// end of the frame; the pool is left as it was. The engine keeps what was read for the run.
// Sounds played by name are read when the sound manager wakes.
void ReadRunAssets();

}  // namespace battle
