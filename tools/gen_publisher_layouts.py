#!/usr/bin/env python3
"""Writes resources/RateCanvas.json (the rating and feedback panel), resources/Scenes/Splash.json
(the launch scene's cross-promotion splash) and resources/SplashCanvas.json (the same splash
as an overlay) from their parts below.
Edit this file, then rerun: python3 tools/gen_publisher_layouts.py

Canvas units of a 1080 x 1920 portrait screen; the panel rests with its lower edge at
`HEIGHT` above the bottom and slides in from below."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_main_ui_layout import image, label, node, rect, text  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
HEIGHT = 520
PANEL = (960, 900)


def button(name, sprite, caption, pos, size=(360, 130)):
    return node(name, rect(size, pos), image(sprite, True), {"type": "Button"},
                children=[label("Text", caption, 46, (0, 4), (size[0] - 20, size[1] - 20))])


def input_field(name, placeholder, pos, size, limit):
    return node(name, rect(size, pos), image("Texture/UI/bar_bg", True),
                {"type": "InputField", "characterLimit": limit, "textComponent": "Text", "placeholder": "Placeholder"},
                children=[node("Text", rect((size[0] - 40, size[1] - 20)), text("", 36, "UpperLeft")),
                          node("Placeholder", rect((size[0] - 40, size[1] - 20)),
                               text(placeholder, 36, "UpperLeft", [0.6, 0.6, 0.65, 1]))])


def rate_page():
    return node("RatePanel", rect(PANEL),
                children=[label("Question", "Do you like Muzzle Run?", 52, (0, 180), (880, 90)),
                          node("LikeFace", rect((200, 200), (-200, 10)), image("Texture/LikeFace", raycastTarget=False)),
                          node("DisLikeFace", rect((200, 200), (200, 10)),
                               image("Texture/DisLikeFace", raycastTarget=False)),
                          button("LikeButton", "Texture/UI/button_green", "I LIKE IT", (-200, -230), (340, 130)),
                          button("DisLikeButton", "Texture/UI/button_blue", "NOT REALLY", (200, -230), (340, 130))])


def suggestion_page():
    stars = node("Stars", rect((600, 110), (0, 225)), {"type": "StarsController"},
                 children=[node("Star%d" % i, rect((100, 100), (-240 + 120 * i, 0)),
                                image("Texture/star_gray"), {"type": "Button"}) for i in range(5)])
    return node("Suggestion", rect(PANEL),
                children=[label("Prompt", "How can we make it better?", 44, (0, 305), (880, 70)), stars,
                          input_field("SuggestionText", "Your suggestion", (0, 20), (860, 300), 500),
                          input_field("EmailText", "E-mail (optional)", (0, -190), (860, 90), 100),
                          node("TipText", rect((880, 60), (0, -270)), text("", 32, "MiddleCenter", [1, 0.45, 0.4, 1]),
                               active=False),
                          button("SendButton", "Texture/UI/button_green", "SEND", (0, -370), (340, 110))],
                active=False)


def rate_canvas():
    background = node("BackgroundPanel",
                      rect(PANEL, (0, HEIGHT), (0.5, 0), (0.5, 0)), image("Texture/UI/panel_dark", True),
                      children=[node("TitleBackground", rect((900, 110), (0, 380)), image("Texture/UI/header_bg", True),
                                     children=[label("Title", "Rate Muzzle Run", 50, (0, 0), (700, 90))]),
                                rate_page(), suggestion_page(),
                                node("CloseButton", rect((110, 110), (420, 390)), image("Texture/UI/icon_close"),
                                     {"type": "Button"})])
    return node("RateCanvas", rect((0, 0), stretch=True), {"type": "Canvas", "sortOrder": 100},
                image("", color=[0, 0, 0, 0.6]),
                {"type": "RatePanelController", "productID": 1, "height": HEIGHT}, {"type": "RatePanelArt"},
                children=[background])


def splash_parts(countdown_name):
    """The downloaded picture over the whole screen with its button picture, the skip button
    holding the countdown, and the sponsor line."""
    picture = node("SplashImage", rect((0, 0), stretch=True), {"type": "RawImage", "texture": ""},
                   children=[node("ButtonImage", rect((640, 180), (0, 180), (0.5, 0), (0.5, 0)),
                                  {"type": "RawImage", "texture": "", "raycastTarget": False})])
    skip = node("SkipButton", rect((200, 110), (-40, -60), (1, 1), (1, 1)), image("Texture/UI/panel_dark", True),
                {"type": "Button"},
                children=[node("SkipLabel", rect((110, 90), (-35, 0)), text("SKIP", 34)),
                          node(countdown_name, rect((70, 90), (60, 0)), text("", 40, "MiddleCenter", [1, 0.85, 0.3, 1]))])
    sponsored = node("SponsoredText", rect((600, 70), (40, -60), (0, 1), (0, 1)),
                     text("", 34, "MiddleLeft", [1, 1, 1, 0.85]))
    return [picture, skip, sponsored]


def splash_scene():
    return node("Splash", rect((0, 0), stretch=True), {"type": "Canvas", "sortOrder": 200},
                image("", color=[0, 0, 0, 1]), {"type": "SplashManager"}, children=splash_parts("CountdownText"))


def splash_canvas():
    return node("SplashCanvas", rect((0, 0), stretch=True), {"type": "Canvas", "sortOrder": 200},
                image("", color=[0, 0, 0, 1]), {"type": "SplashCanvasController"}, children=splash_parts("Timer"),
                active=False)


def write(path, tree):
    with open(os.path.join(ROOT, "resources", path), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    write("RateCanvas.json", rate_canvas())
    write(os.path.join("Scenes", "Splash.json"), splash_scene())
    write("SplashCanvas.json", splash_canvas())


if __name__ == "__main__":
    main()
