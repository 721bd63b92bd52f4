#!/usr/bin/env python3
"""Writes the battle's two screens (resources/Prefabs/UI/<Screen>.json): the HUD BattleUI and the
result screen BattleEndUI. Node names are the screens' contract with the code.
Edit this file, then rerun: python3 tools/gen_battle_ui_layout.py

Canvas units of a 1080 x 1920 portrait screen, origin lower left, y up; anchored positions are
from the anchor point. Same pieces and palette as the merge board (gen_main_ui_layout.py):
health, ammunition and level progress along the top, the shoot and grenade buttons bottom
right, the steering pad bottom left."""
from gen_main_ui_layout import image, label, node, rect, write
from gen_meta_ui_layout import OPEN_MOTION, button, icon

INK = [0.16, 0.13, 0.26]
DIM = [0, 0, 0, 0.62]
PLATE = [1, 1, 1, 0.85]      # the dark plates behind the HUD's figures, over the 3D road
LOW_AMMO = [1, 0.25, 0.2, 1]  # the ammunition figures blink to this and back


def top_group(name, anchor, pos, size, pivot, children):
    return node(name, rect(size, pos, anchor, pivot), children=children)


def fill_bar(name, fill_name, fill_sprite, size, pos, anchor=(0.5, 0.5), amount=1, children=()):
    """A bar background with a horizontally filled image inside it."""
    fill = node(fill_name, rect((size[0] - 12, size[1] - 10)),
                image(fill_sprite, raycastTarget=False, fillMethod="Horizontal", fillOrigin=0, fillAmount=amount))
    return node(name, rect(size, pos, anchor), image("Texture/UI/bar_bg", True, raycastTarget=False),
                children=[fill] + list(children))


def blink(target_colour=LOW_AMMO):
    return {"type": "TweenColor", "from": [1, 1, 1, 1], "to": target_colour, "duration": 0.3, "style": "PingPong",
            "enabled": False}


def health_and_ammo():
    hp = node("HPRow", rect((400, 90), (0, 0), (0, 1), (0, 1)),
              children=[icon("HeartIcon", "Texture/UI/icon_heart", (90, 90), (45, -45), (0, 1)),
                        fill_bar("HPBar", "HPProcess", "Texture/UI/bar_fill_red", (290, 52), (240, -45), (0, 1),
                                 children=[label("HPT", "1/1", 34, (0, 2), (280, 50))])])
    plate = node("AmmoPlate", rect((330, 120), (0, -110), (0, 1), (0, 1)),
                 image("Texture/UI/panel_dark", True, raycastTarget=False, color=PLATE))
    # Every graphic under BulletInfo is set back to white when the blink stops: no tinted plate here.
    ammo = node("BulletInfo", rect((330, 120), (0, -110), (0, 1), (0, 1)),
                children=[node("BulletIcon", rect((84, 84), (60, -60), (0, 1)),
                               image("Texture/UI/icon_bullet", raycastTarget=False, preserveAspect=True), blink()),
                          node("BulletNum", rect((120, 90), (170, -60), (0, 1)),
                               {"type": "Text", "text": "0", "fontSize": 68, "alignment": "MiddleRight",
                                "raycastTarget": False}, blink()),
                          node("BulletNumT", rect((110, 70), (285, -66), (0, 1)),
                               {"type": "Text", "text": "/0", "fontSize": 40, "alignment": "MiddleLeft",
                                "raycastTarget": False}, blink())])
    return top_group("TopLeft", (0, 1), (24, -170), (420, 240), (0, 1), [hp, plate, ammo])


def level_progress():
    def badge(name, sprite, text_name, x):
        return node(name, rect((110, 110), (x, 0)), image(sprite, raycastTarget=False),
                    children=[label(text_name, "1", 48, (0, 2), (100, 80))])
    return top_group("Top", (0.5, 1), (-40, -30), (560, 120), (0.5, 1),
                     [fill_bar("LevelBar", "LevelProcess", "Texture/UI/bar_fill_gold", (360, 44), (0, 0), amount=0),
                      badge("LevelStartBadge", "Texture/UI/level_badge_on", "LevelStart", -220),
                      badge("LevelEndBadge", "Texture/UI/level_badge_off", "LevelEnd", 220)])


def gold_and_pause():
    gold = node("GoldBar", rect((300, 64), (0, -40), (1, 1), (1, 0.5)),
                image("Texture/UI/bar_bg", True, raycastTarget=False),
                children=[node("GoldIcon", rect((84, 84), (0, 0), (0, 0.5)), image("Texture/UI/UI_Icon_01", raycastTarget=False)),
                          label("lblGoldNum", "0", 36, (20, 0), (220, 60))])
    pause = node("btnSuspend", rect((130, 130), (-65, -160), (1, 1)), image("Texture/UI/button_round"), {"type": "Button"},
                 children=[node("Icon", rect((90, 90)), image("Texture/UI/icon_pause", raycastTarget=False))])
    return top_group("TopRight", (1, 1), (-24, -170), (400, 240), (1, 1), [gold, pause])


def round_button(name, sprite, icon_sprite, size, pos, icon_size, children=()):
    return node(name, rect((size, size), pos, (1, 0)), image(sprite), {"type": "Button"},
                children=[node("Icon", rect((icon_size, icon_size)), image(icon_sprite, raycastTarget=False))] +
                list(children))


def right_bottom():
    count = node("ShouLeiBadge", rect((64, 64), (58, 58)), image("Texture/UI/level_badge_on", raycastTarget=False),
                 children=[label("ShouLeiNum", "1", 36, (0, 2), (60, 56))])
    return top_group("RightBottom", (1, 0), (-20, 20), (560, 640), (1, 0),
                     [round_button("KillBtn", "Texture/UI/button_round", "Texture/UI/icon_grenade", 180, (-130, 440),
                                   130, [count]),
                      round_button("ReloadBtn", "Texture/UI/button_round", "Texture/UI/icon_reload", 150, (-360, 500),
                                   110)])


def hints():
    # The panels stand above the grenade and reload buttons; the fingers point down at the
    # fire button and the pad.
    finger_shoot = node("Hand", rect((150, 150), (400, -480)), image("Texture/UI/finger", raycastTarget=False),
                        {"type": "TweenPosition", "from": [400, -480, 0], "to": [430, -510, 0], "duration": 0.45,
                         "style": "PingPong", "ease": "InOutSine"})
    shoot = node("NewUserShoot", rect((900, 160), (0, -260)), image("Texture/UI/tips_bg", True, raycastTarget=False),
                 children=[label("NewUserShootText", "Tap FIRE to shoot", 46, (0, 0), (860, 140)), finger_shoot],
                 active=False)
    finger_move = node("Hand", rect((150, 150), (-250, -450)), image("Texture/UI/finger", raycastTarget=False),
                       {"type": "TweenPosition", "from": [-300, -450, 0], "to": [-100, -450, 0], "duration": 0.8,
                        "style": "PingPong", "ease": "InOutSine"})
    move = node("NewUserMove", rect((900, 160), (0, -260)), image("Texture/UI/tips_bg", True, raycastTarget=False),
                children=[label("NewUserMoveText", "Drag the pad to steer", 46, (0, 0), (860, 140)), finger_move],
                active=False)
    return [shoot, move]


def hit_flashes():
    side = lambda name, sprite, anchor, pivot: node(
        name, rect((220, 0), (0, 0), anchor, pivot) | {"anchorMin": [anchor[0], 0], "anchorMax": [anchor[0], 1]},
        image(sprite, raycastTarget=False), active=False)
    return [side("ByAtkingLeft", "Texture/UI/hit_left", (0, 0.5), (0, 0.5)),
            side("ByAtkingRight", "Texture/UI/hit_right", (1, 0.5), (1, 0.5)),
            node("ByAtking", rect((0, 0), stretch=True), image("Texture/UI/hit_vignette", raycastTarget=False),
                 active=False)]


def reload_indicator():
    return node("ReloadAnim", rect((440, 130), (0, -40)), image("Texture/UI/tips_bg", True, raycastTarget=False),
                children=[label("ReloadText", "RELOADING", 36, (0, 26), (400, 50)),
                          fill_bar("ReloadBar", "ReloadSlider", "Texture/UI/bar_fill", (380, 40), (0, -28), amount=0)],
                active=False)


def pause_panel():
    panel = node("Panel", rect((760, 520), (0, 80)), image("Texture/UI/panel", True),
                 children=[node("Ribbon", rect((640, 150), (0, 60), (0.5, 1), (0.5, 1)),
                                image("Texture/UI/ribbon", True, raycastTarget=False),
                                children=[label("RibbonText", "PAUSED", 56, (0, 14), (520, 90))]),
                           label("PauseNote", "The road waits for you", 38, (0, 40), (680, 70), color=INK),
                           button("btnContinue", "green", "CONTINUE", (0, -130), (440, 150))])
    return node("GroupSuspend", rect((0, 0), stretch=True), image("", color=DIM), children=[panel], active=False)


def battle_ui():
    pad = lambda name, extra, active=True: node(name, *extra, {"type": "MoveCtrl"}, active=active)
    steering = [pad("MoveBtn", [rect((560, 460), (40, 40), (0, 0), (0, 0)), image("Texture/UI/move_pad")]),
                pad("MoveBtn_FullScreen", [rect((0, 0), stretch=True), image("", color=[1, 1, 1, 0])], active=False)]
    shoot = node("ShootBtn", rect((300, 300), (-60, 120), (1, 0), (1, 0)), image("Texture/UI/button_fire"),
                 {"type": "Button"},
                 children=[node("Icon", rect((170, 170), (0, 6)), image("Texture/UI/icon_crosshair", raycastTarget=False))])
    start = node("StartBtn", rect((420, 150), (0, -200)), image("Texture/UI/button_green", True), {"type": "Button"},
                 children=[label("StartBtnText", "START", 60, (0, 4), (380, 120))])
    # Leaves the battle; drawn last so that it stays in reach over the pause panel.
    back = node("btnBack", rect((190, 100), (-115, -80), (1, 1)), image("Texture/UI/button_orange", True),
                {"type": "Button"}, children=[label("btnBackText", "BACK", 40, (0, 4), (170, 80))])
    return node("BattleUI", rect((0, 0), stretch=True),
                children=hit_flashes() + [health_and_ammo(), level_progress(), gold_and_pause(), right_bottom()] +
                steering + [shoot, reload_indicator(), start] + hints() + [pause_panel(), back])


def reward_line(name, sprite, y):
    return node(name, rect((560, 130), (0, y)), image("Texture/UI/panel_dark", True, raycastTarget=False),
                {"type": "LevelRewardItem"},
                children=[node("icon", rect((110, 110), (-190, 0)), image(sprite, raycastTarget=False, preserveAspect=True)),
                          node("rawIcon", rect((110, 110), (-190, 0)), {"type": "RawImage", "raycastTarget": False},
                               active=False),
                          label("numT", "X0", 64, (60, 2), (360, 100))])


def title(name, sprite, caption, extra=()):
    return node(name, rect((700, 164), (0, 70), (0.5, 1), (0.5, 1)), image(sprite, True, raycastTarget=False),
                children=[label("TitleText", caption, 60, (0, 14), (560, 90))] + list(extra))


def battle_end_ui():
    lose_note = label("LoseNote", "Watch a video to fight on", 40, (0, -330), (760, 70), color=INK)
    video = node("VideoBtn", rect((520, 150), (0, -200)), image("Texture/UI/button_green", True), {"type": "Button"},
                 children=[icon("Icon", "Texture/UI/icon_video", (90, 90), (-170, 6)),
                           label("VideoText", "GET", 48, (-30, 6), (140, 100)),
                           label("ADNumT", "X2", 60, (110, 6), (150, 100))])
    revive = node("VideoContinueBtn", rect((520, 150), (0, -200)), image("Texture/UI/button_green", True),
                  {"type": "Button"},
                  children=[icon("Icon", "Texture/UI/icon_video", (90, 90), (-170, 6)),
                            label("ReviveText", "REVIVE", 52, (40, 6), (300, 100))], active=False)
    panel = node("Panel", rect((880, 980), (0, 60)), image("Texture/UI/panel", True), *OPEN_MOTION,
                 children=[title("titleWin", "Texture/UI/ribbon_gold", "VICTORY!",
                                 [label("WinNote", "Mission complete", 44, (0, -190), (760, 70), color=INK)]),
                           title("titleLose", "Texture/UI/ribbon_gray", "DEFEATED", [lose_note]),
                           reward_line("RewardItem", "Texture/UI/UI_Icon_01", 170),
                           reward_line("RewardItem2", "Texture/UI/UI_Icon_JB02", 20),
                           video, revive,
                           button("RewardBtn", "blue", "COLLECT", (0, -370), (400, 120), font=44)])
    return node("BattleEndUI", rect((0, 0), stretch=True), image("", color=DIM), children=[panel])


def main():
    write("BattleUI", battle_ui())
    write("BattleEndUI", battle_end_ui())


if __name__ == "__main__":
    main()
