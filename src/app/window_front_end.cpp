#include "app/window_front_end.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/web/page_probe.h"
#endif

#include "app/quiet_stderr.h"
#include "app/render/ad_overlay.h"
#include "app/render/default_font.h"
#include "app/render/sdl_libraries.h"
#include "app/render/ui_renderer.h"
#include "app/sdl_mixer_backend.h"
#include "app/window_frame.h"
#include "app/window_settings.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/resources.h"
#include "platform/screen_capture.h"
#include "platform/simulated_ad_network.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/world/audio.h"
#include "screens/back_button.h"
#include "ui/ui_manager.h"

namespace app {

namespace {

// A stall longer than this (the window dragged, a debugger stop) counts as this much, so
// nothing in the game jumps; the clock itself still tells the real time.
constexpr double MaxFrameSeconds = 0.25;
// The look-around axes move by this much per pixel of mouse motion.
constexpr float MouseAxisPerPixel = 0.1f;
// How long a paused window waits for an event before it looks again.
constexpr int PausedWaitMs = 200;

struct SdlSession {
  bool video = false, mixer = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlSession() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (mixer) Mix_CloseAudio();
    if (video) SDL_Quit();
  }
};

std::string NoDisplayMessage(const std::string& reason) {
  return "muzzle: no display to open a window on (" + reason +
         "); use `muzzle --headless` to play through the driver without one";
}

// SDL falls back to drivers that show nothing when no display answers; only a person
// who names one in SDL_VIDEODRIVER means to use them.
bool ShowsNothing(const char* driver) {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return false;
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

#ifndef __EMSCRIPTEN__
// The size the player left the window at, within the screen it opens on; else the default.
WindowSize OpeningSize(const std::filesystem::path& dataDir) {
  WindowSize size = LoadWindowSize(dataDir).value_or(WindowSize{WindowWidth, WindowHeight});
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= MinWindowSide && usable.h >= MinWindowSide) {
    size.width = std::min(size.width, usable.w);
    size.height = std::min(size.height, usable.h);
  }
  return size;
}

void KeepSize(SDL_Window* window, const std::filesystem::path& dataDir) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width >= MinWindowSide && height >= MinWindowSide) SaveWindowSize(dataDir, {width, height});
}
#endif

class WindowLoop {
 public:
  WindowLoop(SdlSession& sdl, GameHost& game, render::UiRenderer& ui)
      : sdl_(sdl), game_(game), ui_(ui), ads_(sdl.renderer, ui.Texts()), frame_(sdl.renderer, ui, &ads_) {}

  void Run() {
    const bool vsync = HasVsync();
    bool presented = false;
    while (Turn(PausedWaitMs, presented)) {
      // Vsync paces only frames that present; an unchanged one sleeps until the next is due.
      if (!paused_ && (!vsync || !presented)) SDL_Delay(RefreshMilliseconds());
    }
    End();
  }

  // One turn of the loop: the events that arrived, then one frame unless paused. While
  // paused (minimised, as a phone app in the background: no frames) it waits up to `waitMs`
  // for an event. False once the player quit; then End().
  bool Turn(int waitMs, bool& presented) {
    presented = false;
    SDL_Event e;
    if (paused_ && waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) : SDL_PollEvent(&e)) {
      Handle(e);
      while (SDL_PollEvent(&e)) Handle(e);
    }
    if (quit_) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    if (!paused_) presented = frame_.Run(game_.GetEngine(), std::min(seconds, MaxFrameSeconds));
    return true;
  }

  void End() {
    if (!paused_) game_.GetEngine().DeliverPause(true);
    game_.Quit();
  }

 private:
  bool HasVsync() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdl_.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  Uint32 RefreshMilliseconds() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(sdl_.window);
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    return static_cast<Uint32>(1000 / hz);
  }

  // A window point (mouse and touch come as points) in the reference screen's pixels.
  platform::Vector2 ToScreen(int x, int y) const {
    int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
    SDL_GetWindowSize(sdl_.window, &windowW, &windowH);
    SDL_GetRendererOutputSize(sdl_.renderer, &outputW, &outputH);
    const render::Letterbox box = ui_.CurrentLetterbox(game_.GetEngine());
    return box.ToScreen(x * static_cast<float>(outputW) / std::max(1, windowW),
                        y * static_cast<float>(outputH) / std::max(1, windowH));
  }

  // What the renderer drew, as a PNG (a development tool asked for it).
  void SavePicture(const std::filesystem::path& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_.renderer, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool saved =
        surface &&
        SDL_RenderReadPixels(sdl_.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
        IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (saved) {
      platform::Log::Info("saved the screen to " + path.string());
    } else {
      platform::Log::Error("could not save the screen to " + path.string() + ": " + SDL_GetError());
    }
  }

  // Keys by SDL's name in lower case ("q", "space", "left"); the walking axes from WASD and
  // the arrows.
  void SetKey(SDL_Keycode key, bool held) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    platform::Input& input = game_.GetEngine().Service<platform::Input>();
    input.SetKey(name, held);
    auto either = [&input](const char* a, const char* b) { return input.GetKey(a) || input.GetKey(b) ? 1.0f : 0.0f; };
    input.SetAxis("Horizontal", either("d", "right") - either("a", "left"));
    input.SetAxis("Vertical", either("w", "up") - either("s", "down"));
  }

  platform::widgets::InputField* FocusedField() {
    platform::Node* selected = game_.GetEngine().Service<platform::widgets::EventSystem>().Selected();
    auto* field = selected ? selected->GetComponent<platform::widgets::InputField>() : nullptr;
    return field && field->IsFocused() ? field : nullptr;
  }

  // A press the ad overlay takes never reaches the game below it.
  bool PressOnAd(int x, int y) {
    platform::Engine& engine = game_.GetEngine();
    const render::Letterbox box = ui_.CurrentLetterbox(engine);
    return render::AdOverlay::Press(engine.Service<platform::SimulatedAdNetwork>(), ToScreen(x, y),
                                    {box.stageWidth, box.stageHeight});
  }

  void SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    game_.GetEngine().DeliverPause(paused);
  }

  void Handle(const SDL_Event& e) {
    auto& events = game_.GetEngine().Service<platform::widgets::EventSystem>();
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        // The window's pixels may have been replaced (resized, restored, uncovered).
        ui_.ForgetKeptFrame();
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
        break;
      // Touch arrives as mouse events too (SDL's default), so one pointer serves both.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          if (PressOnAd(e.button.x, e.button.y)) {
            adPress_ = true;
            break;
          }
          pointerDown_ = true;
          events.PointerDown(ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION: {
        if (pointerDown_) events.PointerMove(ToScreen(e.motion.x, e.motion.y));
        platform::Input& input = game_.GetEngine().Service<platform::Input>();
        input.SetAxis("Mouse X", input.GetAxis("Mouse X") + static_cast<float>(e.motion.xrel) * MouseAxisPerPixel);
        input.SetAxis("Mouse Y", input.GetAxis("Mouse Y") - static_cast<float>(e.motion.yrel) * MouseAxisPerPixel);
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && adPress_) adPress_ = false;  // the ad had the press
        if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
          pointerDown_ = false;
          events.PointerUp(ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_TEXTINPUT:
        if (auto* field = FocusedField()) field->InsertText(e.text.text);
        break;
      case SDL_KEYUP: SetKey(e.key.keysym.sym, false); break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) SetKey(e.key.keysym.sym, true);
        if (e.key.keysym.sym == SDLK_ESCAPE) {
          // The phone's back button: closes the popup on top, or asks whether to quit.
          screens::PressBack(ui::UIManager::Instance(), [this] { quit_ = true; });
        } else if (auto* field = FocusedField()) {
          if (e.key.keysym.sym == SDLK_BACKSPACE) field->Backspace();
          if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) field->Submit();
        }
        break;
      default: break;
    }
  }

  SdlSession& sdl_;
  GameHost& game_;
  render::UiRenderer& ui_;
  Uint64 last_ = SDL_GetPerformanceCounter();
  bool quit_ = false;
  bool paused_ = false;
  bool pointerDown_ = false;
  bool adPress_ = false;
  render::AdOverlay ads_;
  WindowFrame frame_;
};

// Everything a running window holds, made in this order and unmade in the reverse.
struct WindowGame {
  SdlSession sdl;
  std::unique_ptr<render::SdlLibraries> libraries;
  std::unique_ptr<GameHost> game;
  std::unique_ptr<platform::Resources> resources;
  std::unique_ptr<render::UiRenderer> ui;
  std::unique_ptr<WindowLoop> loop;
};

#ifdef __EMSCRIPTEN__
// The page gives one call per display frame; the game's data folder is copied into the
// browser's storage after every turn that changed a setting (the page joins copies that
// overlap and copies again on hide and close).
void BrowserTurn(void* data) {
  auto* window = static_cast<WindowGame*>(data);
  bool presented = false;
  const double start = emscripten_get_now();
  const bool going = window->loop->Turn(0, presented);
  // The page keeps the figures (first frame, cost per frame) its tests read.
  EM_ASM(
      {
        if (Module.muzzleTurn) Module.muzzleTurn($0, $1);
      },
      emscripten_get_now() - start, presented ? 1 : 0);
  const std::uint64_t changes = window->game->GetEngine().GetPrefs().Changes();
  static std::uint64_t synced = 0;
  if (changes != synced) {
    synced = changes;
    EM_ASM({
      if (Module.muzzleSyncData) Module.muzzleSyncData();
    });
  }
  if (!going) {
    emscripten_cancel_main_loop();
    window->loop->End();
    EM_ASM({
      if (Module.muzzleEnded) Module.muzzleEnded();
    });
  }
}
#endif

}  // namespace

int RunWindow(HostOptions host, std::ostream& err) {
  const auto font = render::FindDefaultFont();
  if (!font) {
    err << "muzzle: " << render::MissingFontMessage() << '\n';
    return 2;
  }
#ifndef __EMSCRIPTEN__
  auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
  };
  // Without any of these SDL would only probe (and print) its way to a driver that shows nothing.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    err << NoDisplayMessage("neither DISPLAY nor WAYLAND_DISPLAY is set") << '\n';
    return 2;
  }
#endif
  // In a page the window outlives this call: the browser runs its frames.
  auto window = std::make_unique<WindowGame>();
  SdlSession& sdl = window->sdl;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    err << NoDisplayMessage(SDL_GetError()) << '\n';
    return 2;
  }
  sdl.video = true;
  if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
    err << NoDisplayMessage("SDL found no display to use") << '\n';
    return 2;
  }
#ifdef __EMSCRIPTEN__
  // The page scales the canvas to fit; its pixels stay those of the portrait window.
  const WindowSize size{WindowWidth, WindowHeight};
  const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
#else
  const WindowSize size = OpeningSize(host.dataDir);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  sdl.window =
      SDL_CreateWindow("Muzzle Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (!sdl.window) {
    err << NoDisplayMessage(SDL_GetError()) << '\n';
    return 2;
  }
#ifdef __EMSCRIPTEN__
  // A page draws with SDL's software renderer into the canvas: headless browsers are dropping
  // WebGL, and the game's picture needs no GPU.
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
#else
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
#endif
  if (!sdl.renderer) {
    err << "muzzle: the window cannot be drawn in: " << SDL_GetError() << '\n';
    return 2;
  }
  window->libraries = std::make_unique<render::SdlLibraries>();
  if (!window->libraries->Ok()) {
    err << "muzzle: " << window->libraries->Error() << '\n';
    return 2;
  }
  {
    QuietStderr quiet;  // without a sound device the audio libraries print a line per card they try
    sdl.mixer = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }
  if (sdl.mixer) {
    host.prepareEngine = [](platform::Engine& engine) {
      engine.Service<platform::Audio>().SetBackend(std::make_unique<SdlMixerBackend>());
    };
  } else {
    platform::Log::Info(std::string("no sound: ") + SDL_GetError());
    err << "muzzle: no sound device; the game plays silently\n";
  }
  SDL_StartTextInput();

  host.simulatedClock = false;
  window->game = std::make_unique<GameHost>(host);
  GameHost& game = *window->game;
  game.Launch();
  // In the window a rewarded video plays for a few seconds before it pays.
  game.GetEngine().Service<platform::SimulatedAdNetwork>().SetCountdown(render::AdOverlay::VideoSeconds);
  window->resources = std::make_unique<platform::Resources>(host.resourceDirs);
  // A software renderer draws into the window's own surface, which our blitter may write too.
  window->ui = std::make_unique<render::UiRenderer>(sdl.renderer, *window->resources, *font, host.dataDir,
                                                    [w = sdl.window] { return SDL_GetWindowSurface(w); });
  window->loop = std::make_unique<WindowLoop>(sdl, game, *window->ui);
#ifdef __EMSCRIPTEN__
  ProbeGame(&game);
  emscripten_set_main_loop_arg(BrowserTurn, window.release(), 0, false);
#else
  window->loop->Run();
  KeepSize(sdl.window, host.dataDir);
#endif
  return 0;
}

}  // namespace app
