/*
 * Loads tables on demand and shares them. Each getter passes its own slot to GetOrLoad, which
 * builds the model through loader_ the first time and returns the same instance until Reset.
 */
#include "config/local_model_manager.h"

namespace config {

LocalModelManager::LocalModelManager(TableLoader loader) : loader_(std::move(loader)) {}

LocalModelManager::LocalModelManager(const platform::Resources& resources)
    : LocalModelManager(ResourcesLoader(resources)) {}

template <class Model>
std::shared_ptr<const Model> LocalModelManager::GetOrLoad(std::shared_ptr<const Model>& instance) {
  // A model whose file was missing is still a non-null, empty table, so it is kept and not loaded
  // again before a Reset.
  if (!instance) instance = std::make_shared<const Model>(loader_);
  return instance;
}

std::shared_ptr<const Enemy_ItemModel> LocalModelManager::GetEnemy_ItemModelInstance() {
  return GetOrLoad(Enemy_ItemModelInstance_);
}
std::shared_ptr<const Shop_PointModel> LocalModelManager::GetShop_PointModelInstance() {
  return GetOrLoad(Shop_PointModelInstance_);
}
std::shared_ptr<const Level_ItemModel> LocalModelManager::GetLevel_ItemModelInstance() {
  return GetOrLoad(Level_ItemModelInstance_);
}
std::shared_ptr<const Task_ItemModel> LocalModelManager::GetTask_ItemModelInstance() {
  return GetOrLoad(Task_ItemModelInstance_);
}
std::shared_ptr<const Shop_ConfigModel> LocalModelManager::GetShop_ConfigModelInstance() {
  return GetOrLoad(Shop_ConfigModelInstance_);
}
std::shared_ptr<const Shop_GunModel> LocalModelManager::GetShop_GunModelInstance() {
  return GetOrLoad(Shop_GunModelInstance_);
}

// Releases only the manager's references. loader_ stays, so the next getter call reads the file
// again.
void LocalModelManager::Reset() {
  Enemy_ItemModelInstance_.reset();
  Shop_PointModelInstance_.reset();
  Level_ItemModelInstance_.reset();
  Task_ItemModelInstance_.reset();
  Shop_ConfigModelInstance_.reset();
  Shop_GunModelInstance_.reset();
}

}  // namespace config
