#pragma once
// An engine and an offscreen picture with the UI renderer drawing into it, for checking
// what a UI looks like pixel by pixel.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/render/default_font.h"
#include "app/render/offscreen_target.h"
#include "app/render/sdl_libraries.h"
#include "app/render/ui_renderer.h"
#include "platform/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"

namespace render_test {

using platform::Node;
using platform::Vector2;
namespace widgets = platform::widgets;

class RenderFixture : public testing_support::EngineFixture {
 protected:
  // The picture is the reference screen's size unless a test asks for another.
  explicit RenderFixture(int width = widgets::Screen::ReferenceWidth, int height = widgets::Screen::ReferenceHeight)
      : picture(width, height) {
    auto font = app::render::FindDefaultFont();
    EXPECT_TRUE(font) << app::render::MissingFontMessage();
    renderer = std::make_unique<app::render::UiRenderer>(picture.Renderer(), engine->GetResources(), font.value_or(""),
                                                         dir.Path(), picture.Pixels());
  }
  void TearDown() override {
    renderer.reset();
    EngineFixture::TearDown();
  }

  // One frame, then a picture of it.
  void Render() {
    Step();
    renderer->Draw(*engine);
  }
  // The picture's pixel under a reference screen point (origin lower left, y up).
  SDL_Color At(Vector2 screen) {
    const Vector2 p = renderer->CurrentLetterbox(*engine).ToTarget(screen);
    return picture.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  Node* Canvas() {
    Node* node = Node::Create("Canvas");
    node->AddComponent<widgets::RectTransform>();
    node->AddComponent<widgets::Canvas>();
    return node;
  }
  // A rectangle by its lower-left corner and size in the canvas.
  static widgets::RectTransform* Place(Node* node, Vector2 min, Vector2 size) {
    auto* rect = node->AddComponent<widgets::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(min);
    return rect;
  }
  widgets::Image* MakeImage(Node* parent, Vector2 min, Vector2 size, platform::Color color, const char* sprite = "") {
    Node* node = Node::Create("Image", parent);
    Place(node, min, size);
    auto* image = node->AddComponent<widgets::Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
  }
  widgets::Text* MakeText(Node* parent, Vector2 min, Vector2 size, const char* text, int fontSize,
                          widgets::TextAnchor alignment, platform::Color color) {
    Node* node = Node::Create("Text", parent);
    Place(node, min, size);
    auto* label = node->AddComponent<widgets::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    return label;
  }

  app::render::SdlLibraries libraries;
  app::render::OffscreenTarget picture;
  std::unique_ptr<app::render::UiRenderer> renderer;
};

// Colours match within a small difference (filtering, rounding).
inline bool Near(SDL_Color a, SDL_Color b, int tolerance = 6) {
  auto d = [](Uint8 x, Uint8 y) { return std::abs(static_cast<int>(x) - static_cast<int>(y)); };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

inline std::string Describe(SDL_Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

}  // namespace render_test
