#pragma once
// Screens with no behaviour of their own: the purchase wait (UIManager::SetPurchaserLoading)
// and a loading view nothing opens yet.
#include "ui/ui_base.h"

namespace screens {

class PurchaseLoadingUI final : public ui::UIBase {};

class LoadingView final : public ui::UIBase {};

}  // namespace screens
