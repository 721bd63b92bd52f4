#!/usr/bin/env python3
"""Writes the layouts of the screens around the merge board (resources/Prefabs/UI/<Screen>.json):
the gun shop, the weaponry carousel, the lucky wheel, the new-gun and upgrade popups, the
reward popup and the offer popups. Node names are the screens' contract with the code.
Edit this file, then rerun: python3 tools/gen_meta_ui_layout.py

Canvas units of a 1080 x 1920 portrait screen, origin lower left, y up; anchored positions
are from the anchor point. Same pieces and palette as the merge board (gen_main_ui_layout.py)."""
import math

from gen_main_ui_layout import image, label, node, rect, text, write

INK = [0.16, 0.13, 0.26]      # text on the cream panels
GOLD_TEXT = [1, 0.86, 0.2]
DIM = [0, 0, 0, 0.62]         # the veil over the board behind a popup

OPEN_MOTION = [{"type": "TweenScale", "from": [0.6, 0.6, 1], "to": [1, 1, 1], "duration": 0.25, "ease": "OutBack"},
               {"type": "TweenSettings", "triggerType": "_onOpen"}]


def button(name, colour, caption, pos, size=(400, 140), anchor=(0.5, 0.5), icon=None, caption_name=None, font=48,
           active=True):
    kids = []
    tx = 0
    if icon:
        kids.append(node("Icon", rect((84, 84), (-size[0] / 2 + 70, 6)), image(icon, raycastTarget=False)))
        tx = 40
    kids.append(label(caption_name or "Text", caption, font, (tx, 6), (size[0] - 100 if icon else size[0] - 40, 100)))
    return node(name, rect(size, pos, anchor), image("Texture/UI/button_" + colour, True), {"type": "Button"},
                children=kids, active=active)


def close_button(name, pos=(-20, -20)):
    return node(name, rect((130, 130), pos, (1, 1), (1, 1)), image("Texture/UI/button_round"), {"type": "Button"},
                children=[node("Icon", rect((90, 90)), image("Texture/UI/icon_close", raycastTarget=False))])


def ribbon(title, y=0):
    return node("Ribbon", rect((700, 164), (0, y + 60), (0.5, 1), (0.5, 1)), image("Texture/UI/ribbon", True, raycastTarget=False),
                children=[label("RibbonText", title, 56, (0, 14), (560, 90))])


def icon(name, sprite, size, pos, anchor=(0.5, 0.5), **extra):
    return node(name, rect(size, pos, anchor), image(sprite, preserveAspect=True, raycastTarget=False, **extra))


def popup(name, size, title, children, pos=(0, 60)):
    panel = node("Panel", rect(size, pos), image("Texture/UI/panel", True), *OPEN_MOTION,
                 children=[ribbon(title)] + children)
    return node(name, rect((0, 0), stretch=True), image("", color=DIM), children=[panel])


def stat_rows(y0, labels, width=760, step=92):
    """Three stats: a caption, the number ("InfoNum" + n) and a bar ("Slider" + n)."""
    rows = []
    for i, caption in enumerate(labels):
        y = y0 - i * step
        n = str(i + 1)
        rows.append(label("InfoName" + n, caption, 34, (-width / 2 + 120, y), (240, 56), align="MiddleLeft", color=INK))
        rows.append(label("InfoNum" + n, "0", 36, (-width / 2 + 330, y), (150, 56), color=INK))
        rows.append(node("Slider" + n, rect((340, 40), (width / 2 - 190, y)), image("Texture/UI/bar_bg", True),
                         {"type": "Slider", "fillRect": "Fill", "value": 0, "interactable": False},
                         children=[node("Fill", rect((0, 0), stretch=True), image("Texture/UI/bar_fill", True,
                                                                                  raycastTarget=False))]))
    return rows


STAT_NAMES = ["Magazine", "Attack", "Bullet speed"]


def gun_card(y_top):
    """Name, level and number, the three stats and the description of a gun."""
    return [label("WeapName", "", 52, (0, y_top), (800, 70), color=INK),
            node("LevelBadge", rect((170, 64), (-300, y_top - 80)), image("Texture/UI/button_orange", True, raycastTarget=False),
                 children=[label("lblGunLevel", "LV.1", 34, (0, 3), (160, 56))]),
            label("WeapIDName", "No.", 30, (190, y_top - 80), (80, 50), align="MiddleRight", color=INK),
            label("WeapID", "1", 36, (270, y_top - 80), (80, 50), align="MiddleLeft", color=INK)] + \
        stat_rows(y_top - 170, STAT_NAMES) + \
        [label("IntroduceText", "", 32, (0, y_top - 470), (780, 110), color=INK)]


def weap_item(name, size, pos, active=True):
    return node(name, rect(size, pos), {"type": "WeapItem", "icon": "Icon"}, active=active,
                children=[node("Icon", rect(size), image("", preserveAspect=True, raycastTarget=False))])


def merge_new_max_gun():
    kids = [node("CircleFL", rect((640, 640), (0, 330)), image("Texture/UI/glow", raycastTarget=False), active=False),
            weap_item("WeapItem1", (300, 300), (-190, 330)),
            weap_item("WeapItem2", (300, 300), (190, 330)),
            weap_item("WeapItem", (460, 460), (0, 330), active=False)]
    kids += gun_card(70)
    kids.append(button("BackBtn", "green", "GREAT!", (0, 90), (420, 140), (0.5, 0)))
    return popup("MergeNewMaxGunUI", (940, 1380), "NEW GUN!", kids, (0, 40))


def upgrade_gun(name, pos, size):
    return node(name, rect((size + 40, size + 170), pos),
                children=[node("Icon", rect((size, size), (0, 40)), image("", preserveAspect=True, raycastTarget=False)),
                          node("Name", rect((380, 60), (0, -size / 2 - 30)),
                               children=[label("WeapName", "", 36, (0, 0), (380, 60), color=INK)]),
                          node("picLevel", rect((170, 60), (0, size / 2 + 50)),
                               image("Texture/UI/button_orange", True, raycastTarget=False),
                               children=[label("lblLevel", "LVL1", 32, (0, 3), (160, 54))])])


def merge_upgrade():
    kids = [label("Offer", "Watch a video to make it two levels better!", 38, (0, 380), (800, 110), color=INK),
            upgrade_gun("MergeWeapItem", (-220, 90), 220),
            icon("Arrow", "Texture/UI/arrow_right", (120, 120), (0, 110)),
            upgrade_gun("UpgradeWeapItem", (220, 90), 300),
            button("btnUpgrade", "orange", "UPGRADE", (0, -250), (460, 150), icon="Texture/UI/icon_video"),
            button("BackBtn", "blue", "No, thanks", (0, -420), (360, 110), font=38)]
    return popup("MergeUpgradeUI", (920, 1040), "UPGRADE!", kids)


def currency(name, sprite, text_name, x, y=-70, anchor=(0, 1)):
    return node(name, rect((300, 64), (x, y), anchor, (0, 0.5)), image("Texture/UI/bar_bg", True, raycastTarget=False),
                children=[icon(name + "Icon", sprite, (88, 88), (0, 0), (0, 0.5)),
                          label(text_name, "0", 36, (20, 0), (220, 60))])


def gun_row():
    buttons = [
        button("goldBuyBtn", "orange", "0", (-175, 0), (300, 120), (1, 0.5), icon="Texture/UI/UI_Icon_01",
               caption_name="goldBuyT", font=40),
        button("diamonBuyBtn", "blue", "0", (-175, 0), (300, 120), (1, 0.5), icon="Texture/UI/UI_Icon_JB02",
               caption_name="diamonBuyT", font=40),
        button("videoBuyBtn", "green", "FREE", (-175, 0), (300, 120), (1, 0.5), icon="Texture/UI/icon_video",
               caption_name="videoBuyT", font=40),
        button("lockBtn", "gray", "LOCKED", (-175, 0), (300, 120), (1, 0.5), icon="Texture/UI/icon_lock",
               caption_name="lockBtnT", font=34)]
    return node("GunItem", rect((940, 200)), image("Texture/UI/panel", True, raycastTarget=False),
                {"type": "GunItem", "titleT": "Badge/titleT", "nameT": "nameT", "icon": "icon",
                 "goldBuyBtn": "goldBuyBtn", "diamonBuyBtn": "diamonBuyBtn", "videoBuyBtn": "videoBuyBtn",
                 "lockBtn": "lockBtn", "goldBuyT": "goldBuyBtn/goldBuyT", "diamonBuyT": "diamonBuyBtn/diamonBuyT",
                 "buyBG": "Texture/UI/button_orange", "diamonBG": "Texture/UI/button_blue",
                 "videoBG": "Texture/UI/button_green", "lockBG": "Texture/UI/button_gray", "darkBG": "Texture/UI/button_gray"},
                children=[node("icon", rect((210, 160), (165, 0), (0, 0.5)), image("", preserveAspect=True, raycastTarget=False)),
                          node("Badge", rect((90, 60), (50, -36), (0, 1)), image("Texture/UI/button_orange", True, raycastTarget=False),
                               children=[label("titleT", "1", 34, (0, 3), (80, 54))]),
                          label("nameT", "", 40, (460, 0), (300, 110), (0, 0.5), align="MiddleLeft", color=INK)]
                + buttons)


def shop():
    content = node("Content", rect((0, 0), (0, 0), (0.5, 1), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
                   {"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment": "UpperCenter",
                    "padding": [0, 0, 50, 60]},
                   {"type": "ContentSizeFitter", "fitHeight": True},
                   children=[gun_row()])
    # The list begins at the header's lower edge (330 from the top) and ends 140 above the
    # bottom, clear of the banner strip.
    scroll = node("Scroll", rect((0, -470), (0, -95)) | {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                  image("", color=[0, 0, 0, 0.01]),
                  {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False,
                   "vertical": True, "movementType": "Elastic"},
                  children=[node("Viewport", rect((0, 0), stretch=True), children=[content])])
    # Drawn after the list, so rows scrolled up pass under it.
    header = node("Header", rect((0, 330), (0, 0), (0.5, 1), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
                  image("Texture/UI/header_bg", True),
                  children=[currency("GoldBar", "Texture/UI/UI_Icon_01", "GoldNumT", 80),
                            currency("DiamonBar", "Texture/UI/UI_Icon_JB02", "DiamonNumT", 430),
                            close_button("CloseBtn", (-20, -10)),
                            node("Ribbon", rect((700, 164), (0, 20), (0.5, 0), (0.5, 0)),
                                 image("Texture/UI/ribbon", True, raycastTarget=False),
                                 children=[label("RibbonText", "GUN SHOP", 56, (0, 14), (560, 90))])])
    return node("ShopUI", rect((0, 0), stretch=True), image("Texture/UI/background"), *OPEN_MOTION[:0],
                children=[scroll, header])


def weaponry():
    item = weap_item("WeapItem", (300, 300), (0, 0))
    content = node("Content", rect((0, 300), (0, 0), (0, 0.5), (0, 0.5)),
                   {"type": "HorizontalLayoutGroup", "spacing": 60, "childAlignment": "MiddleLeft",
                    "padding": [390, 390, 0, 0]},
                   {"type": "ContentSizeFitter", "fitWidth": True},
                   children=[item])
    mask = node("Mask", rect((0, 420), (0, 1370), (0.5, 0)) | {"anchorMin": [0, 0], "anchorMax": [1, 0]},
                image("", color=[0, 0, 0, 0.01]),
                {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": True,
                 "vertical": False, "movementType": "Elastic"},
                {"type": "UGUICenterOnChild", "UIGrid": "Viewport/Content", "scrollSpeed": 8},
                children=[node("Viewport", rect((0, 0), stretch=True), children=[content])])
    card = node("Card", rect((960, 760), (0, 700), (0.5, 0)), image("Texture/UI/panel", True, raycastTarget=False),
                children=gun_card(300))
    state = [button("UsingBtn", "gray", "IN USE", (0, 170), (440, 140), (0.5, 0)),
             button("SelectBtn", "green", "SELECT", (0, 170), (440, 140), (0.5, 0)),
             button("LockBtn", "gray", "LOCKED", (0, 170), (440, 140), (0.5, 0), icon="Texture/UI/icon_lock")]
    arrows = [node("LeftArrow", rect((130, 130), (80, 1370), (0, 0)), image("Texture/UI/arrow_left"), {"type": "Button"}),
              node("RightArrow", rect((130, 130), (-80, 1370), (1, 0)), image("Texture/UI/arrow_right"), {"type": "Button"})]
    top = [node("Ribbon", rect((700, 164), (0, -40), (0.5, 1), (0.5, 1)), image("Texture/UI/ribbon", True, raycastTarget=False),
                children=[label("RibbonText", "WEAPONRY", 56, (0, 14), (560, 90))]),
           close_button("BackBtn", (-20, -40))]
    return node("WeapUI", rect((0, 0), stretch=True), image("Texture/UI/background"),
                children=[mask] + arrows + [card] + state + top)


def wheel():
    items = []
    for i in range(1, 7):
        deg = 90 - (i - 1) * 60  # prize i faces the pointer when the wheel has turned (i - 1) x 60 degrees
        a = math.radians(deg)
        r = 200
        items.append(node("RewardItem%d" % i, rect((200, 200), (r * math.cos(a), r * math.sin(a)))
                          | {}, children=[node("Info", rect((200, 200)),
                                               children=[icon("picIcon", "", (110, 110), (0, 20)),
                                                         label("lblInfo", "x0", 36, (0, -60), (200, 50))])]))
        items[-1]["rotation"] = [0, 0, deg - 90]
    group = node("GroupRotate", rect((720, 720), (0, 150)), image("Texture/UI/wheel_disc", raycastTarget=False), children=items)
    kids = [group,
            icon("Pointer", "Texture/UI/wheel_pointer", (110, 138), (0, 520)),
            button("btnDiamondStart", "blue", "20", (-220, -420), (380, 140), icon="Texture/UI/UI_Icon_JB02"),
            button("btnVideoStart", "green", "SPIN", (220, -420), (380, 140), icon="Texture/UI/icon_video"),
            close_button("BackBtn")]
    top = node("Header", rect((0, 160), (0, 0), (0.5, 1), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
               image("Texture/UI/header_bg", True, raycastTarget=False),
               children=[currency("GoldBar", "Texture/UI/UI_Icon_01", "lblGoldTotal", 60),
                         currency("DiamonBar", "Texture/UI/UI_Icon_JB02", "lblDiamondTotal", 400),
                         currency("EnergyBar", "Texture/UI/UI_Icon_JB03", "lblEnergyTotal", 740)])
    wheel_popup = popup("TurntableUI", (980, 1300), "LUCKY WHEEL", kids, (0, -40))
    wheel_popup["children"].append(top)
    return wheel_popup


def reward():
    kids = [icon("Gold", "Texture/UI/glow", (520, 520), (0, 60)),
            icon("RewardImage", "Texture/UI/UI_Icon_01", (240, 240), (0, 60)),
            label("RewardT", "0", 64, (0, -130), (600, 90), color=INK),
            button("GetBtn (1)", "green", "COLLECT", (0, -300), (420, 140)),
            close_button("btnClose")]
    return popup("RewardUI", (860, 860), "REWARD", kids)


def offer(name, title, sprite, lines, video_button="GetBtn", caption="GET"):
    kids = [icon("Glow", "Texture/UI/glow", (460, 460), (0, 130)),
            icon("Picture", sprite, (240, 240), (0, 130))]
    kids += [label(n, t, size, (0, y), (780, 80), color=INK) for n, t, size, y in lines]
    kids += [button(video_button, "green", caption, (0, -320), (460, 150), icon="Texture/UI/icon_video"),
             close_button("CloseBtn")]
    return popup(name, (900, 1000), title, kids)


def offline():
    kids = [label("TotalNum", "Your guns kept earning while you were away", 36, (0, 320), (780, 100), color=INK),
            icon("Glow", "Texture/UI/glow", (420, 420), (0, 120)),
            icon("Coin", "Texture/UI/UI_Icon_01", (200, 200), (0, 120)),
            label("RewardNumT", "+0", 64, (0, -70), (700, 90), color=INK),
            node("VideoBtn", rect((460, 150), (0, -230)), image("Texture/UI/button_green", True), {"type": "Button"},
                 children=[icon("Icon", "Texture/UI/icon_video", (84, 84), (-160, 6)),
                           label("Times", "x", 48, (-30, 6), (60, 100)),
                           label("ADNumT", "2", 56, (40, 6), (90, 100))]),
            button("RewardBtn", "blue", "Collect", (0, -390), (360, 110), font=40)]
    return popup("OfflineUI", (900, 1020), "WELCOME BACK", kids)


def remove_ad():
    kids = [icon("Picture", "Texture/UI/icon_video", (220, 220), (0, 150)),
            label("PurchaseText", "No more banners or breaks between levels", 38, (0, -40), (760, 110), color=INK),
            button("Purchase", "orange", "REMOVE ADS", (0, -230), (460, 150)),
            close_button("btnClose")]
    return popup("RemoveADUI", (880, 860), "REMOVE ADS", kids)


def main():
    write("MergeNewMaxGunUI", merge_new_max_gun())
    write("MergeUpgradeUI", merge_upgrade())
    write("ShopUI", shop())
    write("WeapUI", weaponry())
    write("TurntableUI", wheel())
    write("RewardUI", reward())
    write("GetGoldUI", offer("GetGoldUI", "FREE GOLD", "Texture/UI/UI_Icon_01",
                             [("RewardNumT", "0", 64, -60)]))
    write("GetBoxUI", offer("GetBoxUI", "GUN BOX", "Texture/UI/Box_01",
                            [("BoxText", "A box of 3 to 5 guns drops on your board", 38, -60)]))
    write("AddEnergyUI", offer("AddEnergyUI", "ENERGY", "Texture/UI/UI_Icon_JB03",
                               [("Amount", "+5", 64, -30), ("RewardNumT", "", 36, -120)]))
    write("DoubleIncomeUI", offer("DoubleIncomeUI", "DOUBLE INCOME", "Texture/UI/icon_double_income",
                                  [("IncomeNumText", "Your guns earn 5 times the gold for 5 minutes", 38, -60)],
                                  video_button="BuyBtn"))
    write("GetAutoMergeUI", offer("GetAutoMergeUI", "AUTO MERGE", "Texture/UI/icon_auto_merge",
                                  [("AutoText", "Equal guns merge by themselves for 5 minutes", 38, -60)]))
    write("OfflineUI", offline())
    write("RemoveADUI", remove_ad())


if __name__ == "__main__":
    main()
