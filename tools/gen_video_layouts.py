#!/usr/bin/env python3
"""Writes resources/Prefabs/UI/Templates/VideoCard.json, the promotion video card that a page
of cards (VideoCanvasController) lays out from the cloud: 450 x 450 canvas units, scaled by
the layout. Two UI frames take turns around the video, each with the promoted app's title.
Edit this file, then rerun: python3 tools/gen_video_layouts.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_main_ui_layout import image, label, node, rect  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
SIZE = 450


def frame(name, sprite):
    return node(name, rect((SIZE, SIZE)), image(sprite, True, raycastTarget=False),
                children=[label("Title", "", 34, (0, -188), (410, 50))], active=False)


def video_card():
    return node("VideoCard", rect((SIZE, SIZE)), image("", color=[0, 0, 0, 0]), {"type": "Button"},
                {"type": "VideoCardPlayerController"},
                children=[node("Frames", rect((SIZE, SIZE)),
                               children=[frame("Frame0", "Texture/UI/panel_dark"),
                                         frame("Frame1", "Texture/UI/button_blue")]),
                          node("Content", rect((400, 340), (0, 25)), {"type": "RawImage", "raycastTarget": False},
                               active=False)])


def main():
    path = os.path.join(ROOT, "resources", "Prefabs", "UI", "Templates", "VideoCard.json")
    with open(path, "w") as f:
        json.dump(video_card(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
