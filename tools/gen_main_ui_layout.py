#!/usr/bin/env python3
"""Writes resources/Prefabs/UI/MainUI.json, the merge board screen, from its parts below and
the board's row and cell templates (resources/Prefabs/UI/Templates/BoardRow.json and
ElementItem.json), and the back button's quit question; the screens the board opens come from
gen_meta_ui_layout.py, the battle's from gen_battle_ui_layout.py. Edit this file or the templates, then rerun: python3 tools/gen_main_ui_layout.py

Canvas units of a 1080 x 1920 portrait screen, origin lower left, y up; anchored
positions are from the anchor point."""
import copy
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
UI = os.path.join(ROOT, "resources", "Prefabs", "UI")
TEMPLATES = os.path.join(UI, "Templates")

# The page id of the merge screen's native video slot, as the cloud attribute "wUzTN9" names it.
NATIVE_VIDEO_PAGE = 1


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size),
         "anchoredPosition": list(pos)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def image(sprite, sliced=False, **extra):
    c = {"type": "Image", "sprite": sprite}
    if sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def text(value, size=36, align="MiddleCenter", color=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False}
    if color:
        c["color"] = color
    return c


def node(name, *components, children=None, active=True):
    n = {"name": name, "components": list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def label(name, value, size, pos, box=(300, 60), anchor=(0.5, 0.5), align="MiddleCenter", color=None):
    return node(name, rect(box, pos, anchor), text(value, size, align, color))


def round_button(name, icon, pos, anchor=(0.5, 0.5), children=()):
    return node(name, rect((160, 160), pos, anchor), image("Texture/UI/button_round"), {"type": "Button"},
                children=[node("Icon", rect((120, 120)), image(icon, raycastTarget=False))] + list(children))


def bar(name, icon, text_name, x):
    return node(name, rect((300, 64), (x, -70), (0, 1), (0, 0.5)), image("Texture/UI/bar_bg", True, raycastTarget=False),
                children=[node(name + "Icon", rect((88, 88), (0, 0), (0, 0.5)), image(icon, raycastTarget=False)),
                          label(text_name, "0", 36, (20, 0), (220, 60))])


def header():
    energy = bar("EnergyBar", "Texture/UI/UI_Icon_JB03", "EnergyNumT", 740)
    energy["children"].append(node("EnergyBtn", rect((64, 64), (0, 0), (1, 0.5)), image("Texture/UI/button_green", True),
                                   {"type": "Button"}, children=[label("Plus", "+", 44, (0, 0), (64, 64))]))
    return node("Header", rect((0, 200), (0, 0), (0.5, 1), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
                image("Texture/UI/header_bg", True, raycastTarget=False),
                children=[bar("GoldBar", "Texture/UI/UI_Icon_01", "GoldNumT", 60),
                          label("GoldSpeedT", "+0/s", 30, (210, -140), (300, 44), (0, 1), color=[1, 0.86, 0.2]),
                          label("IncomeNumText", "", 28, (540, -140), (200, 44), (0, 1)),
                          bar("DiamonBar", "Texture/UI/UI_Icon_JB02", "DiamonNumT", 400), energy])


def settings():
    def switch(name, on, off, y):
        return node(name, rect((300, 120), (0, y)), image("Texture/UI/button_blue", True), {"type": "Button"},
                    children=[node("On", rect((96, 96)), image(on, raycastTarget=False)),
                              node("Off", rect((96, 96)), image(off, raycastTarget=False), active=False)])
    rate = node("RateBtn", rect((300, 120), (0, -160)), image("Texture/UI/button_green", True), {"type": "Button"},
                children=[label("Text", "Rate us", 40, (0, 4), (280, 100))])
    panel = node("Setting", rect((360, 500), (-40, -420), (1, 1), (1, 1)), image("Texture/UI/panel", True),
                 {"type": "TweenScale", "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.2, "ease": "OutBack",
                  "enabled": False},
                 children=[switch("btnMusic", "Texture/UI/icon_sound_on", "Texture/UI/icon_sound_off", 160),
                           switch("btnVibrate", "Texture/UI/icon_vibrate_on", "Texture/UI/icon_vibrate_off", 10),
                           rate],
                 active=False)
    return [round_button("SettingBtn", "Texture/UI/icon_settings", (-110, -300), (1, 1)), panel]


def task_panel():
    done = node("TaskComplete", rect((0, 0), stretch=True),
                children=[node("TaskRewardIcon", rect((80, 80), (-120, 0)), image("Texture/UI/UI_Icon_01", raycastTarget=False)),
                          label("TaskRewardNumT", "0", 40, (40, 0), (220, 70)),
                          label("TaskCollect", "COLLECT", 28, (0, -50), (300, 40), color=[0.5, 1, 0.5])],
                active=False)
    running = node("TaskUnComplete", rect((0, 0), stretch=True),
                   children=[label("TaskDesc", "", 32, (40, 0), (440, 90))])
    return node("TaskBtn", rect((560, 130), (0, -300), (0.5, 1), (0.5, 1)), image("Texture/UI/panel_dark", True),
                {"type": "Button"},
                children=[node("TaskIcon", rect((90, 90), (-220, 0)), image("Texture/UI/icon_task", raycastTarget=False)),
                          done, running])


def board():
    cell = load("ElementItem")
    row = load("BoardRow")
    rows = []
    for r in range(3):
        line = copy.deepcopy(row)
        line["name"] = "Row%d" % (r + 1)
        line["components"][0]["anchoredPosition"] = [0, 230 - r * 230]
        for c in range(4):
            item = copy.deepcopy(cell)
            item["name"] = "Item1 (%d)" % (r * 4 + c + 1)
            line["children"].append(item)
        rows.append(line)
    # The rows are placed by hand, not by a layout group: the floating income texts are put
    # under the board and must stay where they appear.
    return node("Board", rect((960, 740), (0, 120)), image("Texture/UI/panel", True, raycastTarget=False), children=rows)


def bottom():
    box = node("BoxDrop", rect((160, 160)), active=False,
               children=[node("BoxDropIcon", rect((150, 150)), image("Texture/UI/Box_01"), {"type": "Button"},
                              {"type": "TweenPosition", "from": [0, 900, 0], "to": [0, 0, 0], "duration": 0.6,
                               "ease": "OutBounce", "enabled": False})])
    clone = node("CloneBtn", rect((420, 150), (0, 560), (0.5, 0)), image("Texture/UI/button_orange", True), {"type": "Button"},
                 children=[node("CloneIcon", rect((120, 120), (-140, 6)), image("", preserveAspect=True, raycastTarget=False)),
                           label("CloneLvl", "LV.1", 30, (-140, -50), (120, 40)),
                           node("CloneGoldIcon", rect((56, 56), (-30, 6)), image("Texture/UI/UI_Icon_01", raycastTarget=False)),
                           label("CloneGoldT", "0", 44, (90, 6), (200, 70))])
    start = node("StartBtn", rect((420, 150), (0, 380), (0.5, 0)), image("Texture/UI/button_green", True), {"type": "Button"},
                 children=[label("StartText", "START", 56, (0, 6), (380, 100))])
    gun_group = node("GunIconGroup", rect((200, 340)),
                     children=[node("GunIconBtn", rect((180, 180), (0, 60)), image("", preserveAspect=True), {"type": "Button"}),
                               node("ChangeWeapBtn", rect((120, 120), (0, -100)), image("Texture/UI/button_round"),
                                    {"type": "Button"},
                                    children=[node("Icon", rect((90, 90)), image("Texture/UI/icon_weapon", raycastTarget=False))])])
    delete = node("DeleteBtn", rect((180, 180), (-130, 470), (1, 0)), image("Texture/UI/button_round"), {"type": "Button"},
                  {"type": "DeleteBtnItem"},
                  children=[node("Icon", rect((130, 130)), image("Texture/UI/icon_delete", raycastTarget=False))])
    timer = lambda name, x: label(name, "", 28, (x, 50), (200, 40), (0.5, 0), color=[1, 1, 0.6])
    row_y = 150
    meta = [round_button("ShopBtn", "Texture/UI/icon_shop", (-400, row_y), (0.5, 0)),
            round_button("btnTurntable", "Texture/UI/icon_wheel", (-200, row_y), (0.5, 0)),
            round_button("BoxBtn", "Texture/UI/Box_01", (0, row_y), (0.5, 0)),
            round_button("AutoMergeBtn", "Texture/UI/icon_auto_merge", (200, row_y), (0.5, 0)),
            round_button("IncomeBtn", "Texture/UI/icon_double_income", (400, row_y), (0.5, 0)),
            timer("lblAutoMergeTime", 200), timer("lblIncomeTime", 400)]
    anchors = [node("GunIconTop", rect((10, 10), (130, 720), (0, 0))), node("GunIconBottom", rect((10, 10), (130, 400), (0, 0)))]
    return anchors + [gun_group, clone, start, delete] + meta + [box]


def native_video():
    """The promotion video card beside the mission title: hidden until the native feed has a
    cached video for page 1 (NATIVE_VIDEO_PAGE)."""
    picture = node("Picture", rect((230, 260)), image("Texture/UI/panel_dark", True), {"type": "Button"},
                   children=[node("Video", rect((200, 200), (0, 16)), {"type": "RawImage", "raycastTarget": False}),
                             label("Title", "", 26, (0, -108), (210, 34))],
                   active=False)
    return node("NativeVideo", rect((230, 260), (135, -335), (0, 1)), {"type": "NativeVideoController"},
                {"type": "NativeVideoSlot", "page": NATIVE_VIDEO_PAGE}, children=[picture])


def main_ui():
    return node("MainUI", rect((0, 0), stretch=True), image("Texture/UI/background", raycastTarget=False),
                children=[header(), label("GameLevel", "MISSION.1", 44, (0, -230), (500, 60), (0.5, 1)), task_panel(),
                          board(), native_video()] + bottom() + settings() +
                         [node("DragIcon", rect((180, 180)), image("", preserveAspect=True, raycastTarget=False))])


def quit_screen():
    """The back button's question on the board."""
    def button(name, sprite, caption, x):
        return node(name, rect((300, 120), (x, -150)), image(sprite, True), {"type": "Button"},
                    children=[label("Text", caption, 44, (0, 4), (280, 100))])
    panel = node("Panel", rect((860, 520)), image("Texture/UI/panel_dark", True),
                 children=[label("Title", "Quit Muzzle Run?", 56, (0, 120), (800, 90)),
                           label("Note", "Your board is kept.", 36, (0, 30), (800, 60), color=[0.85, 0.85, 0.85]),
                           button("StayBtn", "Texture/UI/button_green", "PLAY ON", -170),
                           button("QuitBtn", "Texture/UI/button_blue", "QUIT", 170)])
    return node("QuitUI", rect((0, 0), stretch=True), image("", color=[0, 0, 0, 0.6]), children=[panel])


def load(name):
    with open(os.path.join(TEMPLATES, name + ".json")) as f:
        return json.load(f)


def write(name, tree):
    with open(os.path.join(UI, name + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    write("MainUI", main_ui())
    write("QuitUI", quit_screen())


if __name__ == "__main__":
    main()
