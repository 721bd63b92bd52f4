#pragma once
// The driver's finger: click, press, release, drag, raw pointer, and reading a node's text
// and activity. NAME finds the node in the topmost open screen first, then in the rest of
// the scene; "Screen/Node" looks in that screen alone. A missing or inactive node is an
// error naming it.
namespace app {

class Driver;

void AddPointerCommands(Driver& driver);

}  // namespace app
