#include "platform/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <vector>

#include "platform/build_settings.h"
#include "platform/engine.h"
#include "platform/log.h"

extern char** environ;

namespace platform::android {

namespace {

bool IsWebAddress(std::string_view link) { return link.starts_with("https://") || link.starts_with("http://"); }

// Starts the opener and does not wait for the browser; earlier openers that have ended are
// reaped on the next call (only our own children, by id).
bool SpawnOpener(const std::string& address) {
#ifdef __EMSCRIPTEN__
  // In a page the browser itself opens it, in a tab of its own.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
  return true;
#endif
  static std::vector<pid_t> openers;
  std::erase_if(openers, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  openers.push_back(pid);
  return true;
}

}  // namespace

std::string StoreWebAddress(std::string_view link, std::string_view storeWebHost) {
  if (!link.starts_with(MarketPrefix)) return std::string(link);
  std::string host(storeWebHost);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + "/store/apps/details?id=" + std::string(link.substr(MarketPrefix.size()));
}

int OpenUrl(std::string_view link) {
  Engine& engine = Engine::Current();
  const std::string address =
      StoreWebAddress(link, engine.Service<BuildSettings>().Text("storeWebHost", "https://play.google.com"));
  // Only web pages leave the game: a feed's text never becomes a command or a local file.
  if (!IsWebAddress(address)) {
    Log::Error("android: OpenUrl refused " + address + ": not a web address");
    return -1;
  }
  if (engine.Options().headless) {
    Log::Info("android: OpenUrl " + address + " (headless: not opened)");
    return 0;
  }
  if (!SpawnOpener(address)) {
    Log::Error("android: OpenUrl " + address + ": the browser opener xdg-open could not be started");
    return -1;
  }
  Log::Info("android: OpenUrl " + address + " (browser)");
  return 0;
}

}  // namespace platform::android
