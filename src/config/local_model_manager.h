#pragma once
// The shared, read-only tables of the game, each read on its first request. The owner
// (DataManager) keeps one manager for the run; Reset drops every table so that a fresh game
// in the same process reads them again. Wrappers handed out earlier stay valid.
#include <memory>

#include "config/models.h"

namespace platform {
class Resources;
}

namespace config {

class LocalModelManager {
 public:
  explicit LocalModelManager(TableLoader loader);
  // Reads through `resources`, which must outlive the manager.
  explicit LocalModelManager(const platform::Resources& resources);

  std::shared_ptr<const Enemy_ItemModel> GetEnemy_ItemModelInstance();
  std::shared_ptr<const Shop_PointModel> GetShop_PointModelInstance();
  std::shared_ptr<const Level_ItemModel> GetLevel_ItemModelInstance();
  std::shared_ptr<const Task_ItemModel> GetTask_ItemModelInstance();
  std::shared_ptr<const Shop_ConfigModel> GetShop_ConfigModelInstance();
  std::shared_ptr<const Shop_GunModel> GetShop_GunModelInstance();

  void Reset();

 private:
  template <class Model>
  std::shared_ptr<const Model> GetOrLoad(std::shared_ptr<const Model>& instance);

  TableLoader loader_;
  std::shared_ptr<const Enemy_ItemModel> Enemy_ItemModelInstance_;
  std::shared_ptr<const Shop_PointModel> Shop_PointModelInstance_;
  std::shared_ptr<const Level_ItemModel> Level_ItemModelInstance_;
  std::shared_ptr<const Task_ItemModel> Task_ItemModelInstance_;
  std::shared_ptr<const Shop_ConfigModel> Shop_ConfigModelInstance_;
  std::shared_ptr<const Shop_GunModel> Shop_GunModelInstance_;
};

}  // namespace config
