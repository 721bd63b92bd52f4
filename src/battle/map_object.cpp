/*
 * Answers the road objects' questions through the PlayerCtrl singleton, and retires an object by
 * switching its node off.
 */
#include "battle/map_object.h"

#include "battle/player_ctrl.h"
#include "platform/node.h"

namespace battle {

platform::Node* MapObject::Player() { return PlayerCtrl::Instance()->Player(); }

bool MapObject::IsRun() { return PlayerCtrl::Instance()->IsStart(); }

void MapObject::AddToPool() { GetNode().SetActive(false); }

}  // namespace battle
