/*
 * Leaves a button with a single click listener, which runs the given action first and the optional
 * click sound after it.
 */
#include "ui/button_binding.h"

#include "core/sound_manager.h"
#include "platform/ui/button.h"

namespace ui {

void BindButton(platform::widgets::Button* btn, std::function<void()> ac, bool isSound) {
  if (!btn) return;
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener([ac = std::move(ac), isSound] {
    if (ac) ac();
    if (!isSound) return;
    // Looked up at each click, not at binding; without a manager the click is silent.
    if (core::SoundManager* sound = core::SoundManager::Instance())
      sound->PlaySound(core::SoundManager::Sound::Click, false);
  });
}

}  // namespace ui
