#!/usr/bin/env python3
"""Writes resources/RateCanvas.json, the rating and feedback panel, from its parts below.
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


def main():
    with open(os.path.join(ROOT, "resources", "RateCanvas.json"), "w") as f:
        json.dump(rate_canvas(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
