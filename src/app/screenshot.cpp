/*
 * Plays a script through the game, then draws the state it ends in once, off screen, and saves the
 * picture. Font, SDL and target are checked before the game is made, and the renderer is built
 * only after the script has succeeded. Failures found here return 2 with a message on err, while a
 * script's own failure status is passed on unchanged.
 */
#include "app/screenshot.h"

#include <fstream>
#include <sstream>

#include "app/driver.h"
#include "app/render/ad_overlay.h"
#include "app/render/default_font.h"
#include "app/render/offscreen_target.h"
#include "app/render/sdl_libraries.h"
#include "app/render/ui_renderer.h"
#include "platform/resources.h"
#include "platform/simulated_ad_network.h"
#include "platform/ui/screen.h"

namespace app {

int RunScreenshot(const CommandLine& commandLine, const HostOptions& hostOptions, std::ostream& out,
                  std::ostream& err) {
  // Everything that can fail before the game runs is checked first, so a bad set-up never
  // costs a played script.
  const auto font = render::FindDefaultFont();
  if (!font) {
    err << "muzzle: " << render::MissingFontMessage() << '\n';
    return 2;
  }
  // Declared before the picture so that it is destroyed after it.
  render::SdlLibraries libraries;
  if (!libraries.Ok()) {
    err << "muzzle: " << libraries.Error() << '\n';
    return 2;
  }
  render::OffscreenTarget picture(platform::widgets::Screen::ReferenceWidth,
                                  platform::widgets::Screen::ReferenceHeight);
  if (!picture.Ok()) {
    err << "muzzle: " << picture.Error() << '\n';
    return 2;
  }

  GameHost game(hostOptions);
  Driver driver(game, out, err);
  int status = 0;
  if (commandLine.script) {
    std::ifstream in(*commandLine.script);
    if (!in) {
      err << "muzzle: cannot read " << commandLine.script->string() << '\n';
      return 2;
    }
    status = driver.Run(in);
  } else {
    std::istringstream in(DefaultScreenshotScript);
    status = driver.Run(in);
  }
  if (status != 0) return status;
  // A script can succeed and still leave the game stopped.
  if (!game.Running()) {
    err << "muzzle: --screenshot: the game is not running at the end of the script; nothing to draw\n";
    return 2;
  }

  const platform::Resources resources(hostOptions.resourceDirs);
  render::UiRenderer renderer(picture.Renderer(), resources, *font, hostOptions.dataDir, picture.Pixels());
  renderer.Draw(game.GetEngine());
  // What the ad network shows lies over the game, as in the window.
  render::AdOverlay ads(picture.Renderer(), renderer.Texts());
  // Drawn second to lie on top, with the renderer's own letterbox so that both line up on the
  // stage.
  ads.Draw(game.GetEngine().Service<platform::SimulatedAdNetwork>(), renderer.CurrentLetterbox(game.GetEngine()));
  std::string error;
  if (!picture.SavePng(commandLine.screenshot, error)) {
    err << "muzzle: " << error << '\n';
    return 2;
  }
  return 0;
}

}  // namespace app
