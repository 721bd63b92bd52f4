#include "screens/video_offer.h"

#include <string>

#include "platform/log.h"
#include "ui/ui_manager.h"

namespace screens {

// This build has no ad facade yet: no video is ever ready.
bool OfferVideo(VideoTrigger, std::function<void()>) {
  ui::UIManager::Instance().ShowNoVideo();
  return false;
}

void LogDiamondGun(int lvl, double price) {
  platform::Log::Info("LogBuy DiamondGun" + std::to_string(lvl) + " 1 " + std::to_string(price));
}

}  // namespace screens
