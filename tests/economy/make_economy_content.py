"""Writes the economy's content: upgrade and XP configurations, the offline-earnings pop-up, the
indicator arrow, the EconomyDemo showcase scene and its screen. Run from anywhere; deterministic."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "battle"))
from battle_content_base import BLUE, BLUE_DARK, GOLD, INK, RED, WHITE, mesh, obj, ref  # noqa: E402
from battle_screen_content import Canvas, image, label, rect, ui  # noqa: E402
from economy_widgets_content import DIM, coin_counter, score_panel, xp_bar  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
GREEN, GREY, PANEL = "#3DBE5C", "#9AA0A6", "#FFF6E5"
UPGRADES = [
    # (registry name, asset, display name, cost, value, level cap, button name)
    ("offline_earnings", "OfflineEarnings", "Away income",
     {"exponential": True, "initialValue": 100, "increaseValue": 1.6, "attemptsWhilstAvailableBeforeUpgradeHint": 2},
     {"initialValue": 10, "increaseValue": 5}, {"isCapped": True, "maxLevel": 9}, "UpgradeOffline", "{0}/min"),
    ("example_0", "Engine", "Engine",
     {"quadratic": True, "initialValue": 150, "increaseValue": 60, "attemptsWhilstAvailableBeforeUpgradeHint": -1},
     {"initialValue": 1, "increaseValue": 0.25}, {"isCapped": True, "maxLevel": 6}, "UpgradeEngine", "x{0}"),
    ("example_1", "Armour", "Armour",
     {"initialValue": 300, "increaseValue": 450, "attemptsWhilstAvailableBeforeUpgradeHint": 3},
     {"initialValue": 100, "increaseValue": 50}, {"isCapped": True, "maxLevel": 3}, "UpgradeArmour", "{0} hp"),
]


def write(path, data):
    path = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def upgrade_data(name, cost, value, cap, value_format):
    return {"type": "UpgradeData", "m_name": name, "m_costFormat": "${0}", "m_valueFormat": value_format,
            "m_valueNumberFormat": "#,##0.##", "m_cost": cost, "m_value": value, "m_levelCap": cap}


def registrar():
    return {"type": "UpgradeRegistrar", "m_upgrades": [
        {"m_name": n, "m_data": "Configs/Upgrades/" + a, "m_offlineEarnings": n == "offline_earnings"}
        for n, a, *_ in UPGRADES]}


def economy_managers():
    """The managers the widgets read, for a scene's root list."""
    return obj("Economy", comps=[{"type": "UpgradeManager"}, registrar(), {"type": "ScoreManager"},
                                 {"type": "ResourcesManager"}], children=[
        obj("Experience", comps=[{"type": "Experience", "m_xpData": "Configs/Economy/ExpData"},
                                 {"type": "ExperienceManager", "m_saveBetweenBoots": True}])])


# ---------------------------------------------------------------- pictures

def arrow_picture(path):
    c = Canvas(96)
    c.shape(lambda x, y: y >= 0.08 and y <= 0.62 and abs(x - 0.5) <= (y - 0.08) * 0.78, WHITE)
    c.box(0.36, 0.58, 0.64, 0.94, WHITE)
    c.png(path)


def coin_picture(path):
    c = Canvas(96)
    c.circle(0.5, 0.5, 0.46, "#C98A12")
    c.circle(0.5, 0.5, 0.38, GOLD)
    c.box(0.44, 0.28, 0.56, 0.72, "#C98A12")
    c.png(path)


def gem_picture(path):
    c = Canvas(96)
    c.shape(lambda x, y: abs(x - 0.5) / 0.42 + abs(y - 0.5) / 0.46 <= 1, "#2EC4B6")
    c.shape(lambda x, y: abs(x - 0.5) / 0.2 + abs(y - 0.42) / 0.22 <= 1, "#CBF3F0")
    c.png(path)


# ---------------------------------------------------------------- upgrade buttons

def face_color(color, maxed):
    return [{"path": "Face", "property": "Color", "keys": [{"time": 0, "value": color}]},
            {"path": "Maxed", "property": "Active", "keys": [{"time": 0, "value": 1 if maxed else 0}]}]


def hex_rgba(h):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [1]


def upgrade_animator():
    def state(name, length, color, maxed=False, extra=None):
        tracks = face_color(hex_rgba(color), maxed) + (extra or [
            {"path": "", "property": "Rotation", "keys": [{"time": 0, "value": 0}]},
            {"path": "", "property": "Scale", "keys": [{"time": 0, "value": 1}]}])
        return {"name": name, "length": length, "loop": False, "tracks": tracks}
    shake = [{"path": "", "property": "Rotation", "keys": [{"time": t, "value": v} for t, v in
                                                             ((0, 0), (0.08, -7), (0.16, 7), (0.24, -5), (0.32, 5),
                                                              (0.4, 0))]},
             {"path": "", "property": "Scale", "keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 1.06},
                                                        {"time": 0.4, "value": 1}]}]
    pressed = [{"path": "", "property": "Rotation", "keys": [{"time": 0, "value": 0}]},
               {"path": "", "property": "Scale", "keys": [{"time": 0, "value": 0.88}, {"time": 0.18, "value": 1}]}]
    states = [state("UpgradeButton-Default", 0.05, GREEN), state("UpgradeButton-Disabled", 0.05, GREY),
              state("UpgradeButton-Maxed", 0.05, GOLD, maxed=True), state("UpgradeButton-Shake", 0.4, GREEN, extra=shake),
              state("UpgradeButton-Pressed", 0.18, "#2E9E4A", extra=pressed)]
    return [{"type": "Animator", "id": "anim", "m_layers": [{"name": "Base", "defaultState": "UpgradeButton-Default",
                                                             "states": states}]},
            {"type": "AnimatorHelper", "m_states": [s["name"] for s in states]}]


def upgrade_button(i, x):
    key, _, _, _, _, _, name, _ = UPGRADES[i]
    uid = name + "Upgrade"
    comps = [image("#00000000")] + upgrade_animator()
    comps[1]["id"] = name + "Anim"
    comps += [{"type": "Button", "m_onClick": [{"target": ref(uid), "method": "OnPressed"}]},
              {"type": "UpgradeButton", "id": uid, "m_upgradeType": key, "m_costText": ref(name + "Cost"),
               "m_nameText": ref(name + "Name"), "m_levelText": ref(name + "Level"), "m_valueText": ref(name + "Value"),
               "m_FTUEUpgradeArrow": ref(name + "Arrow")}]
    return ui(name, rect((0.5, 0.5), (0.5, 0.5), (320, 360), (x, 0)), comps, children=[
        ui("Face", rect((0, 0), (1, 1)), [image(GREEN, raycast=False)]),
        ui("Name", rect((0, 1), (1, 1), (0, 70), (0, -10), (0.5, 1)), [dict(label("", 42), id=name + "Name")]),
        ui("Level", rect((0, 1), (1, 1), (0, 50), (0, -80), (0.5, 1)),
           [dict(label("Level 1", 34, "#1D1B29", bold=False), id=name + "Level")]),
        ui("Value", rect((0, 0.5), (1, 0.5), (0, 70), (0, 0)), [dict(label("", 50, WHITE), id=name + "Value")]),
        ui("CostPlate", rect((0, 0), (1, 0), (-30, 90), (0, 20), (0.5, 0)), [image(INK, raycast=False)],
           children=[ui("Cost", rect((0, 0), (1, 1)), [dict(label("$0", 46, GOLD), id=name + "Cost")])]),
        ui("Maxed", rect((0, 0), (1, 0), (-30, 90), (0, 20), (0.5, 0)), [image(RED, raycast=False)], active=False,
           children=[ui("Text", rect((0, 0), (1, 1)), [label("MAXED", 46)])]),
        # The hint arrow hangs above the button, pointing down at it.
        obj("Arrow", oid=name + "Arrow", active=False, rot=[0, 0, 180],
            comps=[rect((0.5, 1), (0.5, 1), (90, 90), (0, 60)), image(RED, raycast=False, sprite="Sprites/UI/Arrow")])])


def upgrade_panel(pos):
    buttons = [upgrade_button(i, -340 + 340 * i) for i in range(len(UPGRADES))]
    return ui("Upgrades", rect((0.5, 0), (0.5, 0), (1040, 440), pos, (0.5, 0)),
              [image("#FFFFFFD9", raycast=False), {"type": "UpgradeButtonGroup"}], children=buttons)


def button(name, text, target, method, pos, size=(250, 110), color=BLUE, anchor=(0.5, 0.5), font=40):
    return ui(name, rect(anchor, anchor, size, pos),
              [image(color), {"type": "Button", "m_onClick": [{"target": ref(target), "method": method}]}],
              children=[ui("Text", rect((0, 0), (1, 1)), [label(text, font)])])


# ---------------------------------------------------------------- the offline-earnings pop-up

def fade_animator():
    def fade(name, a, b, s0, s1, length):
        return {"name": name, "length": length, "loop": False, "tracks": [
            {"path": "", "property": "Alpha", "keys": [{"time": 0, "value": a}, {"time": length, "value": b}]},
            {"path": "Panel", "property": "Scale", "keys": [{"time": 0, "value": s0}, {"time": length, "value": s1}]}]}
    return {"type": "UiAnimator", "m_unscaledTime": True, "m_playOnEnable": "Intro",
            "m_states": [fade("Intro", 0, 1, 0.85, 1, 0.2), fade("Outro", 1, 0, 1, 0.85, 0.25)]}


def offline_popup():
    panel = ui("Panel", rect((0.5, 0.5), (0.5, 0.5), (860, 900)), [image(PANEL)], children=[
        ui("Header", rect((0, 1), (1, 1), (0, 150), (0, 0), (0.5, 1)), [image("#E8643A")],
           children=[ui("Title", rect((0, 0), (1, 1)), [label("WELCOME BACK!", 68)])]),
        ui("Body", rect((0, 1), (1, 1), (-80, 140), (0, -190), (0.5, 1)),
           [label("While you were away,\nyour convoy earned", 46, INK, bold=False)]),
        ui("Coin", rect((0.5, 0.5), (0.5, 0.5), (150, 150), (0, 20)), [image(WHITE, raycast=False, sprite="Sprites/UI/Coin")]),
        ui("Amount", rect((0, 0.5), (1, 0.5), (0, 120), (0, -130)), [dict(label("$0", 96, "#C98A12"), id="amount")]),
        ui("ContinueButton", rect((0.5, 0), (0.5, 0), (520, 150), (0, 60), (0.5, 0)),
           [image(GREEN), {"type": "Button", "id": "continue",
                           "m_onClick": [{"target": ref("popup"), "method": "OnContinueButtonPressed"}]}],
           oid="collectVisual",
           children=[ui("Text", rect((0, 0), (1, 1)), [dict(label("CONTINUE", 60), id="collectText")])])])
    return ui("OfflineEarningsPopUp", rect((0, 0), (1, 1)),
              [image("#00000073"), {"type": "CanvasGroup"}, fade_animator(),
               {"type": "OfflineEarningsPopUp", "id": "popup", "m_amountUI": ref("amount"), "m_symbol": "$"},
               {"type": "VideoEarningsButtons", "m_collectButton": {"m_text": ref("collectText"),
                                                                    "m_button": ref("continue"),
                                                                    "m_visual": ref("collectVisual")}}],
              children=[panel])


def indicator():
    return ui("EdgeArrow", rect((0.5, 0.5), (0.5, 0.5), (90, 90)),
              [image(RED, raycast=False, sprite="Sprites/UI/Arrow")])


# ---------------------------------------------------------------- the showcase

def demo_screen():
    top = ui("TopBar", rect((0, 1), (1, 1), (0, 170), (0, 0), (0.5, 1)), [image(DIM, raycast=False)], children=[
        coin_counter("CoinCounter", (0, 1), (30, -25), (0, 1)),
        ui("GemCounter", rect((1, 1), (1, 1), (430, 120), (-30, -25), (1, 1)),
           [image(DIM, raycast=False),
            {"type": "ResourcesWidget", "m_currentValue": ref("GemAmount"), "m_resource": "gems",
             "m_hapticsEnabled": True}],
           children=[ui("Gem", rect((0, 0.5), (0, 0.5), (90, 90), (15, 0), (0, 0.5)),
                        [image(WHITE, raycast=False, sprite="Sprites/UI/Gem")]),
                     ui("Amount", rect((0, 0), (1, 1), (-130, 0), (55, 0)),
                        [dict(label("0", 60, "#9FF5EC", "MiddleLeft"), id="GemAmount")])])])
    timer = ui("TimerPanel", rect((0.5, 1), (0.5, 1), (1000, 250), (0, -470), (0.5, 1)), [image(DIM, raycast=False),
               {"type": "TimerWidget", "id": "timer", "m_display": ref("TimerText"), "m_displayFormat": "MINUTES_SECONDS",
                "m_countDown": True, "m_time": 30,
                "m_timeActions": [{"time": 20, "action": [{"target": ref("driver"), "method": "TimerBonus"}]},
                                  {"time": 10, "action": [{"target": ref("driver"), "method": "TimerXP"}]}]}],
               children=[
                   ui("Time", rect((0, 0.4), (0, 1), (250, 0), (20, 0), (0, 0.5)),
                      [dict(label("00:00", 68, WHITE, "MiddleLeft"), id="TimerText")]),
                   button("TimerStart", "START 30s", "timer", "OnCountDownPressed", (-60, 60), (230, 100), GREEN, (0.5, 0.5), 34),
                   button("TimerPause", "PAUSE", "timer", "OnPausePressed", (150, 60), (170, 100), BLUE, (0.5, 0.5), 34),
                   button("TimerReset", "RESET", "timer", "OnResetPressed", (330, 60), (170, 100), BLUE, (0.5, 0.5), 34),
                   ui("Caption", rect((0, 0), (1, 0.4), (-40, 0)),
                      [dict(label("Time actions at 20 s (+250 coins) and 10 s (+35 XP)", 34, "#CFC8E8", bold=False),
                            id="Caption")])])
    gives = ui("Gives", rect((0.5, 0), (0.5, 0), (1040, 130), (0, 500), (0.5, 0)), children=[
        button("GiveCoins", "+250", "driver", "GiveCoins", (-430, 0), (160, 110), "#C98A12"),
        button("GiveManyCoins", "+5000", "driver", "GiveManyCoins", (-255, 0), (170, 110), "#C98A12"),
        button("GiveGems", "+GEMS", "driver", "GiveResource", (-75, 0), (170, 110), "#2EC4B6"),
        button("GiveXP", "+XP", "driver", "GiveXP", (95, 0), (150, 110), "#7B5CFF"),
        button("AddScore", "+PTS", "driver", "AddScore", (265, 0), (170, 110), BLUE),
        button("EndRun", "END", "driver", "EndRun", (435, 0), (150, 110), RED)])
    layer = ui("Indicators", rect((0, 0), (1, 1)),
               [{"type": "OnScreenIndicators", "id": "indicators", "m_indicatorModel": "Prefabs/Indicators/EdgeArrow",
                 "m_rotate": True, "m_scaleWithDistance": True, "m_edgeBuffer": 70, "m_maxScale": 1.6,
                 "m_minScale": 0.8}])
    driver = {"type": "EconomyDemoDriver", "id": "driver", "m_resourceId": "gems", "m_indicators": ref("indicators"),
              "m_targetNames": ["Red", "Gold", "Teal", "Plum"], "m_caption": ref("Caption"),
              "m_indicatorCaption": ref("IndicatorCaption")}
    watch = ui("IndicatorCaption", rect((0.5, 0), (0.5, 0), (1000, 60), (0, 650), (0.5, 0)),
               [dict(label("Indicators follow the four balls off screen", 34, INK, bold=False), id="IndicatorCaption")])
    return ui("EconomyDemoScreen", rect((0, 0), (1, 1)), [driver, {"type": "Screen"}], children=[
        top, xp_bar((0, -190)), score_panel("GAME", (0, -300)), timer, gives, upgrade_panel((0, 30)), watch, layer])


def mover(name, color, start, end, duration, start_time=0.0):
    return obj(name, pos=start, scale=0.9, comps=[
        mesh("Sphere", color),
        {"type": "PatternMovement", "m_type": "POSITION", "m_initial": list(start), "m_end": list(end),
         "m_duration": duration, "m_loops": -1, "m_pingpong": True, "m_playAtStart": True,
         "m_initialTime": start_time, "m_curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}])


def canvas(name, oid, order):
    return obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), (100, 100)), {"type": "Canvas", "id": oid, "m_sortingOrder": order},
                            {"type": "CanvasScaler"}])


def demo_scene():
    return {"name": "EconomyDemo", "objects": [
        economy_managers(),
        obj("LocalBank", comps=[{"type": "LocalBank"}]),
        obj("Main Camera", oid="camera", pos=(0, 2, -10), rot=[4, 0, 0],
            comps=[{"type": "Camera", "m_fieldOfView": 55, "m_backgroundColor": "#F1FAEE"}]),
        obj("Floor", pos=(0, -0.6, 6), scale=(40, 0.2, 40), comps=[mesh("Cube", "#CFE3D8")]),
        # Each target leaves the screen on its own side and comes back: right, left, top, behind.
        mover("Red", "#E63946", (-1.5, 1.5, 2), (13, 1.5, 2), 3.2),
        mover("Gold", "#FFC93C", (1.5, 0.5, 4), (-15, 0.5, 4), 3.8, 0.5),
        mover("Teal", "#2EC4B6", (0, 2.5, 6), (2, 17, 6), 4.4),
        mover("Plum", "#7B2CBF", (1.5, 1.0, 3), (3.5, 1.0, -16), 5.0),
        canvas("Canvas", "canvas", 0),
        canvas("StudioCanvas", "studio", 100),
        obj("Boot", comps=[{"type": "ScreenBoot", "m_rootCanvas": ref("canvas"),
                            "m_screen": "Prefabs/Screens/EconomyDemoScreen"}])]}


# ---------------------------------------------------------------- the game's screens and main scene

def patch(path, edit):
    """Loads a hand-made JSON file, lets edit change it, and writes it back in its own layout."""
    full = os.path.join(ASSETS, path)
    with open(full) as f:
        data = json.load(f)
    edit(data)
    with open(full, "w") as f:
        f.write(json.dumps(data, indent=1))


def put_child(node, child):
    kids = node.setdefault("children", [])
    kids[:] = [k for k in kids if k.get("name") != child["name"]] + [child]


def put_root(scene, root):
    objs = scene["objects"]
    objs[:] = [o for o in objs if o.get("name") != root["name"]] + [root]


def start_screen_widgets(screen):
    # Over the tap area, letting taps through: nothing here is a raycast target.
    put_child(screen, coin_counter("CoinCounter", (0, 1), (30, -450), (0, 1)))
    put_child(screen, score_panel("START", (0, -1630), (1000, 150)))
    put_child(screen, xp_bar((0, -1800), 1000))


def game_over_widgets(screen):
    # Under the panel, its record tags clear of the panel's edge.
    panel = next(k for k in screen["children"] if k["name"] == "Panel")
    panel["children"] = [k for k in panel["children"] if k["name"] != "ScorePanel"]
    put_child(screen, score_panel("GAMEOVER", (0, -420), (760, 150), tags=True, anchor=(0.5, 0.5)))
    put_child(screen, coin_counter("CoinCounter", (0, 1), (30, -30), (0, 1)))


def main():
    for n, asset, display, cost, value, cap, _, value_format in UPGRADES:
        write("Configs/Upgrades/%s.json" % asset, upgrade_data(display, cost, value, cap, value_format))
    write("Configs/Economy/ExpData.json", {"type": "ExpData", "levelData": [
        {"nextLevelXP": xp} for xp in (100, 250, 450, 700, 1000, 1400, 1900, 2500)]})
    sprites = os.path.join(ASSETS, "Sprites", "UI")
    arrow_picture(os.path.join(sprites, "Arrow.png"))
    coin_picture(os.path.join(sprites, "Coin.png"))
    gem_picture(os.path.join(sprites, "Gem.png"))
    write("Prefabs/Popups/OfflineEarningsPopUp.json", offline_popup())
    write("Prefabs/Indicators/EdgeArrow.json", indicator())
    write("Prefabs/Screens/EconomyDemoScreen.json", demo_screen())
    write("Scenes/EconomyDemo.json", demo_scene())
    patch("Prefabs/Screens/StartScreen.json", start_screen_widgets)
    patch("Prefabs/Screens/GameOverScreen.json", game_over_widgets)
    patch("Scenes/Main.json", lambda scene: put_root(scene, economy_managers()))


if __name__ == "__main__":
    main()
