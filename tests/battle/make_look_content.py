#!/usr/bin/env python3
"""Writes the battle's shop looks (assets/Prefabs/Battle/Looks/ and Prefabs/Battle/Data/BattleLooks.json).

The hats and flags take their shapes from the shop showcase's cart (assets/Scenes/ShopDemo.json), scaled
to a crew member's head and to the battle cart. Run from anywhere: python3 tests/battle/make_look_content.py
"""
import copy
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BATTLE = os.path.join(ROOT, "assets", "Prefabs", "Battle")
OUTLINE = "#1D1B29"

HATS = {"hat_tophat": "TopHat", "hat_crown": "Crown", "hat_helmet": "Helmet", "hat_wizard": "Wizard",
        "hat_pirate": "Pirate", "hat_viking": "Viking"}
FLAGS = ["flag_star", "flag_skull", "flag_rainbow", "flag_checker"]
# The shop's defaults (red paint, cap, pennant, scout) are the battle cart's and crew's own look.
PAINTS = {"paint_blue": ("#2F6FD6", "#1F4F9E"), "paint_green": ("#3FA34D", "#2A7336"),
          "paint_gold": ("#E8B923", "#B08712"), "paint_purple": ("#8E44AD", "#5E2C73"),
          "paint_black": ("#2B2B3A", "#14141C"), "paint_white": ("#F2F2F2", "#C9CED6")}
CREW = {"look_knight": ("#9AA4AE", "#6B747D"), "look_ninja": ("#2B2B3A", "#14141C"),
        "look_jester": ("#E8643A", "#8E44AD")}

# Showcase: the head of the crew look is a 0.6 sphere whose centre is 3.3 above the ground.
SHOP_HEAD_Y, SHOP_HEAD = 3.3, 0.6
# Showcase flags hang off a 1.6 pole; the battle cart's pole is 1.0 tall, cloths at half size.
SHOP_POLE_X, FLAG_SCALE = -1.45, 0.5


def shop_objects():
    scene = json.load(open(os.path.join(ROOT, "assets", "Scenes", "ShopDemo.json")))
    found = {}

    def walk(o):
        found[o.get("name")] = o
        for c in o.get("children", []):
            walk(c)
    for o in scene["objects"]:
        walk(o)
    return found


def scaled(node, k):
    """node's children scaled by k about its origin, with outlines on their meshes."""
    out = []
    for c in node.get("children", []):
        c = copy.deepcopy(c)
        c["position"] = [v * k for v in c.get("position", [0, 0, 0])]
        c["scale"] = [v * k for v in c.get("scale", [1, 1, 1])]
        comps = c.get("components", [])
        if any(x.get("type") == "MeshRenderer" for x in comps) and not any(x.get("type") == "Outline" for x in comps):
            comps.append({"type": "Outline", "m_outlineColor": OUTLINE, "m_outlineWidth": 2})
        out.append(c)
    return out


def hat(shop, client):
    src = shop[HATS[client]]
    k = 1.0 / SHOP_HEAD  # in head units: the battle head is a unit sphere in its own space
    lift = (src["position"][1] - SHOP_HEAD_Y) * k
    # The showcase crew faces the camera (−z), the battle crew faces +x.
    return {"name": "Hat_" + client, "position": [0, lift, 0], "rotation": [0, -90, 0],
            "children": scaled(src, k)}


def flag(shop, client):
    src = shop[client]
    cloth = scaled(src, FLAG_SCALE)
    dx = (src["position"][0] - SHOP_POLE_X) * FLAG_SCALE
    dy = 0.35  # every cloth at the top of the pole
    for c in cloth:
        c["position"] = [c["position"][0] + dx, c["position"][1] + dy, c["position"][2]]
    pole = {"name": "Pole", "scale": [0.05, 1.0, 0.05],
            "components": [{"type": "MeshRenderer", "m_mesh": "Cube", "m_color": "#FFC93C"},
                           {"type": "Outline", "m_outlineColor": OUTLINE, "m_outlineWidth": 3}]}
    return {"name": "Flag_" + client, "children": [pole] + cloth}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    shop = shop_objects()
    looks = {"type": "BattleLooks", "m_paints": [], "m_hats": [], "m_flags": [], "m_crewLooks": []}
    for client in HATS:
        write(os.path.join(BATTLE, "Looks", "Hat_" + client + ".json"), hat(shop, client))
        looks["m_hats"].append({"clientID": client, "m_template": "Prefabs/Battle/Looks/Hat_" + client})
    for client in FLAGS:
        write(os.path.join(BATTLE, "Looks", "Flag_" + client + ".json"), flag(shop, client))
        looks["m_flags"].append({"clientID": client, "m_template": "Prefabs/Battle/Looks/Flag_" + client})
    for client, (main_colour, accent) in PAINTS.items():
        looks["m_paints"].append({"clientID": client, "m_main": main_colour, "m_accent": accent})
    for client, (shirt, sleeve) in CREW.items():
        looks["m_crewLooks"].append({"clientID": client, "m_shirt": shirt, "m_sleeve": sleeve})
    write(os.path.join(BATTLE, "Data", "BattleLooks.json"), looks)


if __name__ == "__main__":
    main()
