/*
 * Binds layout component names to their classes; GunItem and WeapItem are registered as copyable,
 * while ElementItem and DeleteBtnItem use the plain registration.
 */
#include "screens/screen_components.h"

#include "platform/component_registry.h"
#include "screens/delete_btn_item.h"
#include "screens/element_item.h"
#include "screens/gun_item.h"
#include "screens/weap_item.h"

namespace screens {

void RegisterScreenComponents(platform::ComponentRegistry& registry) {
  registry.Register<ElementItem>("ElementItem");
  registry.Register<DeleteBtnItem>("DeleteBtnItem");
  registry.RegisterCopyable<GunItem>("GunItem");
  registry.RegisterCopyable<WeapItem>("WeapItem");
}

}  // namespace screens
