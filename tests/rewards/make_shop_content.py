#!/usr/bin/env python3
"""Writes the shop showcase content under assets/: customisation categories and items, the
cosmetic looks, the shop screen, item button, tab and pop-up templates, the demo screen and the
ShopDemo scene. Run it again after changing a table below; the JSON it writes is what ships."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../assets")


def write(path, data):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- data ---------------------------------------------------------------------------------
CATEGORIES = [
    {"clientID": "paint", "displayText": "PAINT", "multiEquipInSameCategory": False, "randomUnlockPrices": [100, 250]},
    {"clientID": "hats", "displayText": "HATS", "multiEquipInSameCategory": False, "randomUnlockPrices": [200, 400]},
    # Flags fly side by side (multi-equip) and are never sold at random: no price list.
    {"clientID": "flags", "displayText": "FLAGS", "multiEquipInSameCategory": True, "randomUnlockPrices": []},
]
CAT_FILE = {"paint": "Paint", "hats": "Hats", "flags": "Flags"}

# id, category, price, flags (d default, v video, r random, p progress reward), colour
ITEMS = [
    ("paint_red", "paint", 0, "d", "#D9483B"),
    ("paint_blue", "paint", 150, "", "#2F6FD6"),
    ("paint_green", "paint", 300, "", "#3FA34D"),
    ("paint_gold", "paint", 0, "v", "#E8B923"),
    ("paint_purple", "paint", 0, "r", "#8E44AD"),
    ("paint_black", "paint", 0, "r", "#2B2B3A"),
    ("paint_white", "paint", 0, "r", "#F2F2F2"),
    ("hat_cap", "hats", 0, "d", "#2F6FD6"),
    ("hat_tophat", "hats", 250, "", "#2B2B3A"),
    ("hat_crown", "hats", 1500, "", "#E8B923"),
    ("hat_helmet", "hats", 0, "v", "#9AA4AE"),
    ("hat_wizard", "hats", 0, "r", "#6B3FA0"),
    ("hat_pirate", "hats", 0, "r", "#2B2B3A"),
    ("hat_viking", "hats", 0, "p", "#9AA4AE"),
    ("flag_pennant", "flags", 0, "d", "#D9483B"),
    ("flag_star", "flags", 120, "", "#2F6FD6"),
    ("flag_skull", "flags", 600, "", "#2B2B3A"),
    ("flag_rainbow", "flags", 0, "v", "#8E44AD"),
    ("flag_checker", "flags", 0, "p", "#F2F2F2"),
]
PROGRESS = ["hat_viking", "flag_checker"]

LOOKS = [
    ("look_scout", "Scout", "#3FA34D"),
    ("look_knight", "Knight", "#9AA4AE"),
    ("look_ninja", "Ninja", "#2B2B3A"),
    ("look_jester", "Jester", "#E8643A"),
]


def cat_path(cid):
    return "Configs/Customisation/Categories/" + CAT_FILE[cid]


def item_path(iid):
    return "Configs/Customisation/Items/" + iid


def look_path(lid):
    return "Configs/Cosmetics/" + lid


def write_data():
    for c in CATEGORIES:
        write(cat_path(c["clientID"]), dict({"type": "ObjectCustomisationCategoryData",
                                             "displayImage": "Sprites/Shop/tab_" + c["clientID"]}, **c))
    for iid, cid, price, flags, _ in ITEMS:
        write(item_path(iid), {"type": "ObjectCustomisationItemData", "clientID": iid,
                               "displayImage": "Sprites/Shop/" + iid, "category": cat_path(cid),
                               "price": price, "isRewardVideo": "v" in flags, "isDefault": "d" in flags,
                               "isRandomUnlock": "r" in flags})
    for lid, name, _ in LOOKS:
        write(look_path(lid), {"type": "CosmeticData", "clientID": lid, "displayImage": "Sprites/Shop/" + lid,
                               "localKey": name, "gameObject": "Prefabs/Cosmetics/" + lid})


def managers_components():
    """The reward managers, as the main scene and the showcase hold them."""
    return [
        {"name": "RewardManagers", "components": [
            {"type": "ObjectCustomisationManager",
             "m_categoryOrder": [cat_path(c["clientID"]) for c in CATEGORIES],
             "m_itemsOrder": [item_path(i[0]) for i in ITEMS],
             "m_showDefaultItems": True,
             "m_progressRewardList": [item_path(i) for i in PROGRESS]},
            {"type": "ProgressRewardManager"}]},
        {"name": "CosmeticManager", "components": [
            {"type": "CosmeticManager", "m_subKey": "crew_looks",
             "m_cosmetics": [look_path(l[0]) for l in LOOKS],
             "m_defaultCosmetic": look_path(LOOKS[0][0])}]},
    ]


# ---- UI helpers ---------------------------------------------------------------------------
def rect(amin, amax, pivot, size, pos):
    return {"type": "RectTransform", "m_anchorMin": amin, "m_anchorMax": amax, "m_pivot": pivot,
            "m_sizeDelta": size, "m_anchoredPosition": pos}


def stretch(inset=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [-2 * inset, -2 * inset], [0, 0])


def image(colour, raycast=True, sprite=None, **extra):
    c = {"type": "Image", "m_color": colour, "m_raycastTarget": raycast}
    if sprite:
        c["m_sprite"] = sprite
    c.update(extra)
    return c


def text(value, size, colour="#FFFFFF", align="MiddleCenter", bold=True):
    return {"type": "Text", "m_text": value, "m_fontSize": size, "m_color": colour, "m_alignment": align,
            "m_fontStyle": "Bold" if bold else "Normal", "m_raycastTarget": False}


def label(name, value, size, rt, colour="#FFFFFF", align="MiddleCenter", bold=True, id=None):
    comp = text(value, size, colour, align, bold)
    if id:
        comp["id"] = id
    return {"name": name, "components": [rt, comp]}


def button(name, caption, rt, colour, target, method, size=44, id=None, extra=None, children=None):
    b = {"type": "Button", "m_onClick": [{"target": {"$ref": target}, "method": method}]}
    if id:
        b["id"] = id
    comps = [rt, image(colour), b] + (extra or [])
    kids = [label("Text", caption, size, stretch())] if caption else []
    return {"name": name, "components": comps, "children": kids + (children or [])}


def colour_state(name, colour, path="Background", length=0.15, loop=False, extra_tracks=None):
    tracks = [{"path": path, "property": "Color", "keys": [{"time": 0, "value": colour}]}]
    return {"name": name, "length": length, "loop": loop, "tracks": tracks + (extra_tracks or [])}


def rgba(hexstr, a=1.0):
    h = hexstr.lstrip("#")
    return [int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a]


def badge(id):
    return {"name": "Badge", "id": id, "active": False, "components": [
        rect([1, 1], [1, 1], [0.5, 0.5], [44, 44], [-14, -14]), image("#E8643A", False, "Sprites/UI/Circle")],
        "children": [label("Mark", "!", 32, stretch())]}


# ---- templates ----------------------------------------------------------------------------
def write_item_button():
    states = [
        colour_state("Equipped", rgba("#3FA34D"), extra_tracks=[
            {"path": "Caption", "property": "Active", "keys": [{"time": 0, "value": 1}]}]),
        colour_state("Equip", rgba("#FFF6E5")),
        colour_state("Locked", rgba("#D7CFC2")),
        colour_state("LockedNoPrice", rgba("#D7CFC2")),
        {"name": "Purchase", "length": 0.3, "loop": False, "tracks": [
            {"path": "", "property": "Scale", "keys": [{"time": 0, "value": 1.15}, {"time": 0.3, "value": 1}]},
            {"path": "Background", "property": "Color", "keys": [{"time": 0, "value": rgba("#F2D15C")}]}]},
        colour_state("RVLocked", rgba("#CFE0FA")),
        colour_state("CantAfford", rgba("#C9C3B8")),
        colour_state("ProgressReward", rgba("#EAD8F5"), extra_tracks=[
            {"path": "LockedText", "property": "Active", "keys": [{"time": 0, "value": 1}]}]),
        colour_state("HighlightedAvailable", rgba("#F7E7A8")),
        {"name": "RandomSelectionPickHint", "length": 0.12, "loop": False, "tracks": [
            {"path": "Background", "property": "Color", "keys": [{"time": 0, "value": rgba("#F2D15C")},
                                                                 {"time": 0.12, "value": rgba("#D7CFC2")}]},
            {"path": "", "property": "Scale", "keys": [{"time": 0, "value": 1.08}, {"time": 0.12, "value": 1}]}]},
        {"name": "RandomSelectionPicked", "length": 0.6, "loop": False, "tracks": [
            {"path": "Background", "property": "Color", "keys": [{"time": 0, "value": rgba("#F2D15C")}]},
            {"path": "", "property": "Scale", "keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 1.2},
                                                       {"time": 0.6, "value": 1}]}]},
    ]
    names = [s["name"] for s in states]
    write("Prefabs/Shop/ItemButton", {
        "name": "ItemButton",
        "components": [
            rect([0, 1], [0, 1], [0, 1], [300, 200], [0, 0]),
            {"type": "Animator", "id": "anim", "m_layers": [{"name": "Base", "defaultState": "Equip", "states": states}]},
            {"type": "AnimatorHelper", "id": "helper", "m_states": names, "m_animator": {"$ref": "anim"}},
            {"type": "ObjectCustomisationUIItem", "id": "item", "m_icon": {"$ref": "icon"},
             "m_lockedImage": {"$ref": "lock"}, "m_unlockTextFormat": "LEVEL", "m_lockedText": {"$ref": "lockedText"},
             "m_price": {"$ref": "price"}, "m_mainButton": {"$ref": "main"}, "m_videoRewardButton": {"$ref": "video"},
             "m_animator": {"$ref": "helper"}, "m_vfx": "Prefabs/Shop/ItemVfx", "m_vfxParent": {"$ref": "vfxParent"}},
        ],
        "children": [
            {"name": "Background", "components": [stretch(), image("#FFF6E5"),
                                                  {"type": "Button", "id": "main", "m_onClick": [
                                                      {"target": {"$ref": "item"}, "method": "OnButtonPressed"}]}]},
            {"name": "Icon", "components": [rect([0.5, 1], [0.5, 1], [0.5, 1], [116, 116], [0, -10]),
                                            dict(image("#FFFFFF", False), id="icon")]},
            {"name": "Lock", "components": [rect([1, 1], [1, 1], [1, 1], [64, 64], [-10, -10]),
                                            dict(image("#2B2B3ACC", False, "Sprites/UI/Circle"), id="lock")],
             "children": [label("Mark", "LOCK", 18, stretch())]},
            label("Price", "$0", 40, rect([0, 0], [1, 0], [0.5, 0], [0, 56], [0, 8]), "#2B2B3A", id="price"),
            label("Caption", "EQUIPPED", 30, rect([0, 0], [1, 0], [0.5, 0], [0, 56], [0, 8]), "#FFFFFF"),
            dict(label("LockedText", "LEVEL 1", 34, rect([0, 0], [1, 0], [0.5, 0], [0, 44], [0, 60]), "#6B3FA0",
                       id="lockedText"), active=False),
            {"name": "Video", "active": False, "components": [
                rect([0, 0], [1, 0], [0.5, 0], [-30, 56], [0, 8]), image("#2F6FD6"),
                {"type": "Button", "id": "video", "m_onClick": [{"target": {"$ref": "item"}, "method": "OnButtonPressed"}]}],
             "children": [label("Text", "WATCH", 34, stretch())]},
            {"name": "Vfx", "components": [dict(stretch(), id="vfxParent")]},
        ],
    })
    # Caption shows only in the Equipped state: every other state hides it again.
    for s in states:
        if s["name"] != "Equipped":
            s["tracks"].append({"path": "Caption", "property": "Active", "keys": [{"time": 0, "value": 0}]})
        if s["name"] != "ProgressReward":
            s["tracks"].append({"path": "LockedText", "property": "Active", "keys": [{"time": 0, "value": 0}]})
    data = json.load(open(os.path.join(ROOT, "Prefabs/Shop/ItemButton.json")))
    data["components"][1]["m_layers"][0]["states"] = states
    write("Prefabs/Shop/ItemButton", data)

    write("Prefabs/Shop/ItemVfx", {
        "name": "ItemVfx",
        "components": [stretch(), image("#FFFFFF00", False),
                       {"type": "UiAnimator", "m_playOnEnable": "Burst", "m_states": [
                           {"name": "Burst", "length": 0.45, "loop": False, "tracks": [
                               {"path": "", "property": "Color", "keys": [{"time": 0, "value": [1, 1, 1, 0.8]},
                                                                          {"time": 0.45, "value": [1, 1, 1, 0]}]},
                               {"path": "", "property": "Scale", "keys": [{"time": 0, "value": 0.9},
                                                                          {"time": 0.45, "value": 1.3}]}]}]},
                       {"type": "KillMePlease", "m_onAwake": True, "m_killTime": 0.5}],
    })


def write_tab():
    states = [colour_state("Normal", rgba("#D7CFC2")), colour_state("Selected", rgba("#2F6FD6"))]
    write("Prefabs/Shop/CategoryTab", {
        "name": "CategoryTab",
        "components": [
            rect([0, 1], [0, 1], [0, 1], [320, 120], [0, 0]),
            {"type": "Animator", "id": "anim", "m_layers": [{"name": "Base", "defaultState": "Normal", "states": states}]},
            {"type": "AnimatorHelper", "id": "helper", "m_states": ["Normal", "Selected"], "m_animator": {"$ref": "anim"}},
            {"type": "ObjectCustomisationCategoryUIItem", "id": "tab", "m_animator": {"$ref": "helper"},
             "m_displayImage": {"$ref": "tabIcon"}, "m_displayText": {"$ref": "tabText"}, "m_button": {"$ref": "tabButton"}},
            {"type": "TabNotificationAlert", "m_notificationAlert": {"$ref": "badge"},
             "m_objectCustomisationCategoryUIItem": {"$ref": "tab"}},
        ],
        "children": [
            {"name": "Background", "components": [stretch(), image("#D7CFC2"),
                                                  {"type": "Button", "id": "tabButton", "m_onClick": [
                                                      {"target": {"$ref": "tab"}, "method": "TabClicked"}]}]},
            {"name": "Icon", "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [90, 90], [14, 0]),
                                            dict(image("#FFFFFF", False), id="tabIcon")]},
            label("Text", "TAB", 44, rect([0, 0], [1, 1], [0.5, 0.5], [-110, 0], [50, 0]), "#FFFFFF", id="tabText"),
            badge("badge"),
        ],
    })


def write_shop_screen():
    random_states = [
        {"name": "RandomButton-Idle", "length": 0.8, "loop": True, "tracks": [
            {"path": "", "property": "Color", "keys": [{"time": 0, "value": rgba("#E8643A")}]},
            {"path": "", "property": "Scale", "keys": [{"time": 0, "value": 1}, {"time": 0.4, "value": 1.05},
                                                       {"time": 0.8, "value": 1}]}]},
        {"name": "RandomButton-Deactivated", "length": 0.1, "loop": False, "tracks": [
            {"path": "", "property": "Color", "keys": [{"time": 0, "value": rgba("#9C968C")}]},
            {"path": "", "property": "Scale", "keys": [{"time": 0, "value": 1}]}]},
    ]
    write("Prefabs/Screens/ObjectCustomisationScreen", {
        "name": "ObjectCustomisationScreen",
        "components": [stretch(), {"type": "ObjectCustomisationScreen", "id": "screen",
                                   "m_upgradeTabsRoot": {"$ref": "tabsRoot"}, "m_upgradePanelsRoot": {"$ref": "panelRoot"},
                                   "m_tabPrefab": "Prefabs/Shop/CategoryTab", "m_buttonPrefab": "Prefabs/Shop/ItemButton",
                                   "m_blockInputForXAfterPressed": 0.75, "m_inputBlocker": {"$ref": "blocker"},
                                   "m_unlockRandomText": {"$ref": "randomPrice"},
                                   "m_unlockRandomButton": {"$ref": "randomButton"}, "m_minButtonsAvailable": 0,
                                   "m_numberLoops": 3, "m_delayTime": 0.06},
                       # The panel covers the lower 1080 of 1920: the view of the convoy moves above it.
                       {"type": "CameraRectWhileActive", "m_rect": [0, 0.5625, 1, 0.4375]}],
        "children": [
            {"name": "Panel", "components": [rect([0, 0], [1, 0], [0.5, 0], [0, 1080], [0, 0]), image("#F3EBDD")],
             "children": [
                 label("Title", "CONVOY SHOP", 56, rect([0, 1], [1, 1], [0.5, 1], [0, 80], [0, -10]), "#2B2B3A"),
                 button("BackButton", "BACK", rect([1, 1], [1, 1], [1, 1], [200, 90], [-24, -10]), "#2B2B3A", "screen",
                        "OnBackPressed"),
                 {"name": "Tabs", "components": [
                     rect([0, 1], [1, 1], [0.5, 1], [-48, 130], [0, -110]),
                     dict({"type": "HorizontalLayoutGroup", "m_spacing": 24, "m_childAlignment": "MiddleCenter",
                           "m_childForceExpandWidth": False, "m_childForceExpandHeight": False}),
                     ], "children": [], "_transform_id": "tabsRoot"},
                 {"name": "Items", "components": [
                     rect([0, 1], [1, 1], [0.5, 1], [-48, 800], [0, -260]),
                     {"type": "GridLayoutGroup", "m_cellSize": [300, 200], "m_spacing": [36, 14],
                      "m_constraint": "FixedColumnCount", "m_constraintCount": 3, "m_childAlignment": "UpperCenter"}],
                  "_transform_id": "panelRoot", "children": []},
                 {"name": "RandomButton", "components": [
                     rect([0.5, 0], [0.5, 0], [0.5, 0], [560, 120], [0, 24]), image("#E8643A"),
                     {"type": "Button", "id": "randomButton", "m_onClick": [
                         {"target": {"$ref": "screen"}, "method": "UnlockRandomPressed"}]},
                     {"type": "Animator", "id": "randomAnim", "m_layers": [
                         {"name": "Base", "defaultState": "RandomButton-Idle", "states": random_states}]},
                     {"type": "AnimatorHelper", "m_states": ["RandomButton-Idle", "RandomButton-Deactivated"],
                      "m_animator": {"$ref": "randomAnim"}}],
                  "children": [
                      label("Text", "RANDOM UNLOCK", 40, rect([0, 0.5], [1, 1], [0.5, 0.5], [0, 0], [0, -6])),
                      label("Price", "0", 40, rect([0, 0], [1, 0.5], [0.5, 0.5], [0, 0], [0, 8]), "#FFF6E5",
                            id="randomPrice")]},
             ]},
            {"name": "InputBlocker", "id": "blocker", "active": False,
             "components": [stretch(), image("#00000000")]},
        ],
    })
    # Transforms are referenced by the id of their RectTransform component.
    data = json.load(open(os.path.join(ROOT, "Prefabs/Screens/ObjectCustomisationScreen.json")))

    def fix(node):
        tid = node.pop("_transform_id", None)
        if tid:
            node["components"][0]["id"] = tid
        for c in node.get("children", []):
            fix(c)
    fix(data)
    write("Prefabs/Screens/ObjectCustomisationScreen", data)


def write_popups():
    write("Prefabs/Popups/PopUpProgressReward", {
        "name": "PopUpProgressReward",
        "components": [stretch(), image("#00000080"),
                       {"type": "PopUpProgressReward", "id": "popup", "m_progressRewardItem": {"$ref": "progressItem"},
                        "m_rewardedVideoButton": {"$ref": "videoButton"}, "m_noThanksButton": {"$ref": "noThanks"},
                        "m_rewardAdSuccessCloseDelayInSeconds": 1.0, "m_iconImage": {"$ref": "rewardIcon"}}],
        "children": [
            {"name": "Panel", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [860, 900], [0, 0]), image("#FFF6E5")],
             "children": [
                 label("Title", "PROGRESS REWARD", 56, rect([0, 1], [1, 1], [0.5, 1], [0, 100], [0, -20]), "#2B2B3A"),
                 {"name": "Item", "components": [
                     rect([0.5, 1], [0.5, 1], [0.5, 1], [700, 520], [0, -130]),
                     {"type": "ProgressRewardItem", "id": "progressItem", "m_displayImage": {"$ref": "itemImage"},
                      "m_fillImageDisplay": {"$ref": "itemShade"}, "m_fillImageBar": {"$ref": "bar"},
                      "m_progressDisplayText": {"$ref": "percent"}, "m_percentageFormat": "{0}%"},
                     {"type": "ProgressRewardItemAudio", "m_fillSound": {"audioClip": "CoinWidgetTallyUp", "volume": 0.6}}],
                  "children": [
                      {"name": "Image", "components": [rect([0.5, 1], [0.5, 1], [0.5, 1], [300, 300], [0, 0]),
                                                       dict(image("#FFFFFF", False), id="itemImage")]},
                      {"name": "Shade", "components": [rect([0.5, 1], [0.5, 1], [0.5, 1], [300, 300], [0, 0]),
                                                       dict(image("#2B2B3AB0", False, m_type="Filled",
                                                                  m_fillMethod="Vertical", m_fillOrigin="End"),
                                                            id="itemShade")]},
                      {"name": "Track", "components": [rect([0, 0], [1, 0], [0.5, 0], [0, 70], [0, 110]),
                                                       image("#D7CFC2", False)],
                       "children": [{"name": "Bar", "components": [stretch(8), dict(
                           image("#6B3FA0", False, m_type="Filled", m_fillMethod="Horizontal"), id="bar")]}]},
                      label("Percent", "0%", 56, rect([0, 0], [1, 0], [0.5, 0], [0, 90], [0, 10]), "#2B2B3A",
                            id="percent"),
                  ]},
                 {"name": "Icon", "components": [rect([0, 1], [0, 1], [0, 1], [90, 90], [24, -24]),
                                                  dict(image("#FFFFFF", False), id="rewardIcon")]},
                 dict(button("VideoButton", "WATCH VIDEO", rect([0.5, 0], [0.5, 0], [0.5, 0], [420, 110], [-210 + 0, 40]),
                             "#2F6FD6", "popup", "OnRewardVideoComplete"), id="videoButton", active=False),
                 dict(button("NoThanksButton", "NO THANKS", rect([0.5, 0], [0.5, 0], [0.5, 0], [320, 110], [230, 40]),
                             "#9C968C", "popup", "OnNoThanksPressed"), id="noThanks", active=False),
             ]},
        ],
    })
    write("Prefabs/Popups/PopUpCosmeticUnlock", {
        "name": "PopUpCosmeticUnlock",
        "components": [stretch(), image("#00000080"),
                       {"type": "UiAnimator", "m_unscaledTime": True, "m_playOnEnable": "Intro", "m_states": [
                           {"name": "Intro", "length": 0.25, "loop": False, "tracks": [
                               {"path": "Panel", "property": "Scale", "keys": [{"time": 0, "value": 0.8},
                                                                               {"time": 0.25, "value": 1}]}]}]},
                       {"type": "PopUpCosmeticUnlock", "id": "popup", "m_displayImage": {"$ref": "lookImage"},
                        "m_displayName": {"$ref": "lookName"}, "m_autoAwardUnlock": True}],
        "children": [
            {"name": "Panel", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [800, 820], [0, 0]), image("#FFF6E5")],
             "children": [
                 label("Title", "NEW LOOK!", 64, rect([0, 1], [1, 1], [0.5, 1], [0, 110], [0, -20]), "#2B2B3A"),
                 {"name": "Image", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [340, 340], [0, 40]),
                                                  dict(image("#FFFFFF", False), id="lookImage")]},
                 label("Name", "", 56, rect([0, 0], [1, 0], [0.5, 0], [0, 90], [0, 180]), "#6B3FA0", id="lookName"),
                 button("ClaimButton", "CLAIM", rect([0.5, 0], [0.5, 0], [0.5, 0], [420, 120], [0, 40]), "#3FA34D",
                        "popup", "OnCloseButtonPressed"),
             ]},
        ],
    })


def write_looks():
    for lid, _, colour in LOOKS:
        write("Prefabs/Cosmetics/" + lid, {
            "name": lid,
            "children": [
                {"name": "Body", "position": [0, 0.75, 0], "scale": [0.7, 0.75, 0.7],
                 "components": [{"type": "MeshRenderer", "m_mesh": "Capsule", "m_color": colour}]},
                {"name": "Head", "position": [0, 1.75, 0], "scale": [0.6, 0.6, 0.6],
                 "components": [{"type": "MeshRenderer", "m_mesh": "Sphere", "m_color": "#F1C9A5"}]},
            ],
        })


def part(name, iid, children, position=(0, 0, 0)):
    return {"name": name, "position": list(position),
            "components": [{"type": "ObjectCustomisationItem", "m_data": item_path(iid)}], "children": children}


def mesh(name, kind, colour, position, scale, rotation=None):
    node = {"name": name, "position": list(position), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "m_mesh": kind, "m_color": colour}]}
    if rotation:
        node["rotation"] = list(rotation)
    return node


HEAD_TOP = (0.9, 3.6, 0)


def hat_parts():
    x, y, z = HEAD_TOP
    def at(dx, dy):
        return (x + dx, y + dy, z)
    return [
        part("Cap", "hat_cap", [mesh("Crown", "Sphere", "#2F6FD6", (0, 0, 0), (0.62, 0.36, 0.62)),
                                mesh("Brim", "Cube", "#1F4F9E", (0, -0.02, -0.32), (0.5, 0.05, 0.35))], at(0, -0.05)),
        part("TopHat", "hat_tophat", [mesh("Tube", "Cylinder", "#2B2B3A", (0, 0.3, 0), (0.42, 0.35, 0.42)),
                                      mesh("Band", "Cylinder", "#D9483B", (0, 0.08, 0), (0.44, 0.06, 0.44)),
                                      mesh("Brim", "Cylinder", "#2B2B3A", (0, -0.02, 0), (0.75, 0.03, 0.75))], at(0, 0)),
        part("Crown", "hat_crown", [mesh("Ring", "Cylinder", "#E8B923", (0, 0.12, 0), (0.5, 0.14, 0.5))] +
             [mesh("Spike%d" % i, "Sphere", "#E8B923", (0.2 * dx, 0.3, 0.2 * dz), (0.13, 0.13, 0.13))
              for i, (dx, dz) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1)])] +
             [mesh("Gem", "Sphere", "#D9483B", (0, 0.14, -0.25), (0.1, 0.1, 0.05))], at(0, 0)),
        part("Helmet", "hat_helmet", [mesh("Dome", "Sphere", "#9AA4AE", (0, 0, 0), (0.68, 0.5, 0.68)),
                                      mesh("Rim", "Cylinder", "#6F7A84", (0, -0.08, 0), (0.72, 0.04, 0.72))], at(0, -0.1)),
        part("Wizard", "hat_wizard", [mesh("Tier%d" % i, "Cylinder", "#6B3FA0", (0, 0.1 + 0.18 * i, 0),
                                           (0.55 - 0.12 * i, 0.09, 0.55 - 0.12 * i)) for i in range(4)] +
             [mesh("Star", "Sphere", "#E8B923", (0, 0.85, 0), (0.14, 0.14, 0.14)),
              mesh("Brim", "Cylinder", "#4B2A75", (0, 0, 0), (0.85, 0.03, 0.85))], at(0, 0)),
        part("Pirate", "hat_pirate", [mesh("Hat", "Cube", "#2B2B3A", (0, 0.12, 0), (0.9, 0.28, 0.4)),
                                      mesh("Skull", "Sphere", "#F2F2F2", (0, 0.14, -0.21), (0.14, 0.14, 0.04))], at(0, 0)),
        part("Viking", "hat_viking", [mesh("Dome", "Sphere", "#9AA4AE", (0, 0, 0), (0.66, 0.5, 0.66)),
                                      mesh("HornL", "Capsule", "#F2E6C9", (-0.42, 0.2, 0), (0.12, 0.22, 0.12), (0, 0, 35)),
                                      mesh("HornR", "Capsule", "#F2E6C9", (0.42, 0.2, 0), (0.12, 0.22, 0.12), (0, 0, -35))],
             at(0, -0.1)),
    ]


POLE_X = -1.45
FLAG_SLOTS = {"flag_pennant": 4.3, "flag_star": 3.65, "flag_skull": 3.0, "flag_rainbow": 2.35, "flag_checker": 1.7}


def flag_parts():
    def cloth(iid, kids):
        return part(iid, iid, kids, (POLE_X - 0.55, FLAG_SLOTS[iid], 0))
    return [
        cloth("flag_pennant", [mesh("Cloth", "Cube", "#D9483B", (0, 0, 0), (1.0, 0.5, 0.04))]),
        cloth("flag_star", [mesh("Cloth", "Cube", "#2F6FD6", (0, 0, 0), (1.0, 0.5, 0.04)),
                            mesh("Star", "Sphere", "#F2F2F2", (0, 0, -0.04), (0.22, 0.22, 0.02))]),
        cloth("flag_skull", [mesh("Cloth", "Cube", "#2B2B3A", (0, 0, 0), (1.0, 0.5, 0.04)),
                             mesh("Skull", "Sphere", "#F2F2F2", (0, 0.03, -0.04), (0.2, 0.2, 0.02))]),
        cloth("flag_rainbow", [mesh("S%d" % i, "Cube", c, (0, 0.2 - 0.1 * i, 0), (1.0, 0.1, 0.04))
                               for i, c in enumerate(["#D9483B", "#E8B923", "#3FA34D", "#2F6FD6", "#8E44AD"])]),
        cloth("flag_checker", [mesh("Cloth", "Cube", "#F2F2F2", (0, 0, 0), (1.0, 0.5, 0.04))] +
              [mesh("C%d" % i, "Cube", "#2B2B3A", (-0.375 + 0.25 * i, 0.125 if i % 2 else -0.125, -0.03), (0.25, 0.25, 0.02))
               for i in range(4)]),
    ]


def cart():
    paints = [part("Paint_" + iid, iid, [mesh("Body", "Cube", colour, (0, 0, 0), (3.6, 0.9, 2.0)),
                                          mesh("Stripe", "Cube", "#FFF6E5", (0, 0.1, -1.01), (3.2, 0.12, 0.02))],
                   (0, 1.0, 0))
              for iid, cid, _, _, colour in ITEMS if cid == "paint"]
    wheels = [mesh("Wheel%d" % i, "Cylinder", "#2B2B3A", (dx * 1.25, 0.45, dz * 1.0), (0.9, 0.12, 0.9), (90, 0, 0))
              for i, (dx, dz) in enumerate([(1, 1), (1, -1), (-1, 1), (-1, -1)])]
    return {"name": "ConvoyCart", "position": [0, 0, 0], "rotation": [0, -18, 0],
            "components": [{"type": "ObjectCustomisationController"}],
            "children": wheels + paints + [
                mesh("Deck", "Cube", "#7A5A3A", (0, 1.5, 0), (3.8, 0.12, 2.2)),
                mesh("Pole", "Cylinder", "#7A5A3A", (POLE_X, 3.1, 0.4), (0.1, 1.6, 0.1)),
                {"name": "CrewMount", "position": [HEAD_TOP[0], 1.55, 0], "components": [{"type": "CosmeticLook"}]},
            ] + [dict(p, position=[p["position"][0], p["position"][1], 0.4]) for p in flag_parts()] + hat_parts()}


def write_demo_screen():
    write("Prefabs/Screens/ShopDemoScreen", {
        "name": "ShopDemoScreen",
        "components": [stretch(), {"type": "Screen"},
                       {"type": "ShopDemo", "id": "demo", "m_coinText": {"$ref": "coins"}, "m_statusText": {"$ref": "status"},
                        "m_cosmeticButton": {"$ref": "cosmeticButton"}, "m_startingCoins": 1000, "m_coinsPerPress": 500}],
        "children": [
            {"name": "TopBar", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, 140], [0, 0]), image("#2B2B3AE6", False)],
             "children": [
                 {"name": "CoinIcon", "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [76, 76], [24, 0]),
                                                      image("#E8B923", False, "Sprites/UI/Circle")]},
                 label("Coins", "0 COINS", 52, rect([0, 0], [0, 1], [0, 0.5], [420, 0], [112, 0]), "#FFFFFF", "MiddleLeft",
                       id="coins"),
                 button("AddCoinsButton", "+500", rect([0, 0.5], [0, 0.5], [0, 0.5], [170, 96], [540, 0]), "#3FA34D",
                        "demo", "AddCoins"),
                 button("SoundToggle", None, rect([1, 0.5], [1, 0.5], [1, 0.5], [200, 96], [-24, 0]), "#2F6FD6",
                        "sound", "OnMusicTooglePressed",
                        extra=[{"type": "SoundToggleWidget", "id": "sound", "m_on": {"$ref": "soundOn"},
                                "m_off": {"$ref": "soundOff"}}],
                        children=[dict(label("On", "SOUND ON", 34, stretch()), id="soundOn"),
                                  dict(label("Off", "SOUND OFF", 34, stretch(), "#C9C3B8"), id="soundOff", active=False)]),
                 {"name": "FrameCounter", "components": [rect([1, 0], [1, 0], [1, 1], [260, 44], [-24, -6]),
                                                          text("FPS: 0", 30, "#2B2B3A", "MiddleRight"),
                                                          {"type": "FrameCounterWidget"}]},
             ]},
            {"name": "Greeter", "components": [rect([0, 1], [1, 1], [0.5, 1], [-60, 110], [0, -190]),
                                               text("", 38, "#2B2B3A", "MiddleCenter", False),
                                               {"type": "TextWriter", "m_sound": True, "m_playOnStart": True,
                                                "m_typeSpeed": 0.03,
                                                "m_message": "Welcome to the convoy shop! Dress your cart with <b>paint</b>, hats and flags."}]},
            label("Status", "", 34, rect([0, 0], [1, 0], [0.5, 0], [-60, 60], [0, 560]), "#6B3FA0", id="status"),
            {"name": "Buttons", "components": [
                rect([0, 0], [1, 0], [0.5, 0], [-60, 500], [0, 40]),
                {"type": "GridLayoutGroup", "m_cellSize": [470, 130], "m_spacing": [40, 26],
                 "m_constraint": "FixedColumnCount", "m_constraintCount": 2, "m_childAlignment": "UpperCenter"}],
             "children": [
                 button("ShopButton", "OPEN SHOP", rect([0, 1], [0, 1], [0, 1], [470, 130], [0, 0]), "#E8643A", "demo", "OpenShop", 48),
                 button("ProgressButton", "PROGRESS +50%", rect([0, 1], [0, 1], [0, 1], [470, 130], [0, 0]), "#6B3FA0", "demo",
                        "ShowProgressReward", 44),
                 button("CosmeticUnlockButton", "WIN A LOOK", rect([0, 1], [0, 1], [0, 1], [470, 130], [0, 0]), "#3FA34D", "demo",
                        "ShowCosmeticUnlock", 44),
                 dict(button("CosmeticButton", None, rect([0, 1], [0, 1], [0, 1], [470, 130], [0, 0]), "#2F6FD6", "cosmetic",
                             "OnCosmticButtonPressed",
                             extra=[{"type": "CosmeticButton", "id": "cosmetic", "m_cosmeticIcon": {"$ref": "lookIcon"},
                                     "m_cosmeticLabel": {"$ref": "lookLabel"}, "m_unlockNumDisplay": {"$ref": "lookCount"}}],
                             children=[
                                 {"name": "Icon", "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [100, 100], [14, 0]),
                                                                  dict(image("#FFFFFF", False), id="lookIcon")]},
                                 label("Label", "", 40, rect([0, 0.5], [1, 1], [0, 0.5], [-130, 0], [124, 0]), "#FFFFFF",
                                       "MiddleLeft", id="lookLabel"),
                                 label("Count", "1/2", 36, rect([0, 0], [1, 0.5], [0, 0.5], [-130, 0], [124, 0]), "#FFF6E5",
                                       "MiddleLeft", id="lookCount")]),
                      id=None),
                 button("TypeAgainButton", "TYPE AGAIN", rect([0, 1], [0, 1], [0, 1], [470, 130], [0, 0]), "#9C968C", "greeter",
                        "Replay", 44),
             ]},
        ],
    })
    data = json.load(open(os.path.join(ROOT, "Prefabs/Screens/ShopDemoScreen.json")))
    data["children"][1]["components"][2]["id"] = "greeter"
    # The cosmetic button component id is referenced by ShopDemo.
    btn = data["children"][3]["children"][3]
    btn.pop("id", None)
    for c in btn["components"]:
        if c.get("type") == "CosmeticButton":
            c["id"] = "cosmeticButton"
        if c.get("type") == "Button":
            c["m_onClick"][0]["target"]["$ref"] = "cosmeticButton"
    write("Prefabs/Screens/ShopDemoScreen", data)


def canvas(name, id, order):
    return {"name": name, "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [100, 100], [0, 0]),
                                         {"type": "Canvas", "id": id, "m_sortingOrder": order}, {"type": "CanvasScaler"}]}


def write_scene():
    write("Scenes/ShopDemo", {
        "name": "ShopDemo",
        "objects": [
            {"name": "LocalBank", "components": [{"type": "LocalBank"}]},
            {"name": "ScreenManager", "components": [{"type": "ScreenManager"}]},
        ] + managers_components() + [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -16], "rotation": [35, 0, 0],
             "components": [{"type": "Camera", "m_fieldOfView": 50, "m_backgroundColor": "#8EC5EA"},
                            {"type": "FixDepthForAndroid"}]},
            {"name": "Ground", "position": [0, -0.5, 0], "scale": [30, 1, 30],
             "components": [{"type": "MeshRenderer", "m_mesh": "Cube", "m_color": "#6DBE6A"}]},
            cart(),
            canvas("Canvas", "canvas", 0),
            canvas("StudioCanvas", "studio", 100),
            {"name": "Boot", "components": [{"type": "ScreenBoot", "m_rootCanvas": {"$ref": "canvas"},
                                             "m_screen": "Prefabs/Screens/ShopDemoScreen"}]},
        ],
    })


def main():
    write_data()
    write_item_button()
    write_tab()
    write_shop_screen()
    write_popups()
    write_looks()
    write_demo_screen()
    write_scene()
    print(json.dumps(managers_components(), indent=1))


if __name__ == "__main__":
    main()
