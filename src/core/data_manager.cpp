/*
 * Fans second ticks and pauses out to the modules, and derives a module's name from its runtime
 * type.
 */
#include "core/data_manager.h"

#include <typeinfo>

namespace core {

std::string DataModule::GetName() const { return ShortTypeName(typeid(*this)); }

void DataManager::OnUpdateSec() {
  // Indexing against the current size keeps this valid if a module requests a new one and datas
  // grows mid-loop.
  for (std::size_t i = 0; i < datas.size(); ++i) datas[i]->module->OnUpdateSec();
}

void DataManager::OnPause(bool state) {
  for (std::size_t i = 0; i < datas.size(); ++i) datas[i]->module->OnPause(state);
}

}  // namespace core
