#!/usr/bin/env python3
"""Writes the campaign's stages: the shared rigs (assets/Prefabs/Stages/), one small scene per stage
(assets/Scenes/) and the level list (assets/Configs/Levels.json).

A stage scene places the rigs and says only what differs: where the carts stand, the enemy crew,
blocks and bumps on the track, the tray, the enemy cart and how hard the enemy is. The rigs are
made by the same functions as the battle's own content, so run this again after that changes:
python3 tests/levels/make_stage_content.py
"""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "battle"))

import make_battle_content as battle  # noqa: E402
from battle_content_base import *  # noqa: E402,F401,F403

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
STAGES = os.path.join(ROOT, "assets", "Prefabs", "Stages")
SCENES = os.path.join(ROOT, "assets", "Scenes")
LEVELS = os.path.join(ROOT, "assets", "Configs", "Levels.json")
RIGS = "Prefabs/Stages/"


# ---------------------------------------------------------------- rigs

PLAYER_PARTS = ("Main Camera", "DrawCam", "DrawVehicle", "PlayerDeck", "PlayerVehicle", "DrawPlane", "InkBlock",
                "SpawnPos", "AlignPoint", "CharacterManger")


def split_stage():
    """The battle's own stage at the origin, cut into its shared part, the player's side and the
    enemy's cart; whatever else the stage gains later stays in the shared part."""
    objects = battle.stage("Rig", 0.0, 0.0, [], False, [], 0, tray("Archer3", "Sword3"))["objects"]
    shared, player, enemy = [], [], []
    for o in objects:
        if o["name"] == "Scenery":
            continue
        (player if o["name"] in PLAYER_PARTS else enemy if o["name"] == "EnemyVehicle" else shared).append(o)
    return shared, player, enemy


def component(objects, name, kind):
    for o in objects:
        if o["name"] == name:
            return next(c for c in o["components"] if c["type"] == kind)
    raise KeyError(name)


def battle_rig():
    """What every stage shares: ground, track, kill zone, fight camera, the fight's managers and
    both sides (ids PlayerSide and EnemySide, for the stage to move and fill)."""
    kids, _, _ = split_stage()
    component(kids, "Ground", "MeshRenderer")["id"] = "GroundPaint"
    component(kids, "Track", "MeshRenderer")["id"] = "TrackPaint"
    component(kids, "Sun", "MeshRenderer")["id"] = "SunPaint"
    kids += [{"prefab": RIGS + "PlayerRig", "id": "PlayerSide"}, {"prefab": RIGS + "EnemyRig", "id": "EnemySide"}]
    return obj("Battle", children=kids)


def player_rig():
    """The player's side at its own origin: cameras on the bench, bench, cart, crew tray."""
    _, kids, _ = split_stage()
    component(kids, "Main Camera", "Camera")["id"] = "Sky"
    component(kids, "CharacterManger", "CharacterManger")["id"] = "Tray"
    component(kids, "PlayerDeck", "PlatFormContainer")["id"] = "Deck"
    return obj("PlayerRig", children=kids)


def enemy_rig():
    """The enemy's cart at its own origin, with an empty deck: the stage puts its crew on it."""
    _, _, kids = split_stage()
    component(kids, "EnemyVehicle", "Enemy")["id"] = "EnemyDrive"
    return obj("EnemyRig", children=kids)


def shield():
    s = battle.block("Shield", rows=2, cols=1, size=0.5, color="#F08A4B", moving=True)
    s.pop("position", None)
    return s


def crates(rows):
    c = battle.block("Crates", rows=rows, cols=1, size=0.6)
    c.pop("position", None)
    return c


def bump():
    """A ridge across the track that the carts hop over (a block turned on its edge, half sunk)."""
    return obj("Bump", rot=[0, 0, 45], scale=[0.7, 0.7, 2.6], layer=GROUND,
               comps=[mesh("Cube", "#B98B55"), outline(3, WOOD_DARK), boxc()])


# Each level its own ground, track and sky; the scenery's greens follow.
THEMES = {
    "Meadow": dict(grass=GRASS, dark=GRASS_DARK, light="#6DB85B", dirt=DIRT, sky=SKY, sun="#FFE58A"),
    "Orchard": dict(grass="#A5C95A", dark="#7C9A3C", light="#E0A43A", dirt="#CFA26B", sky="#BFE3F2", sun="#FFD36E"),
    "Quarry": dict(grass="#C9B48A", dark="#9C8860", light="#B7A07A", dirt="#B08D5E", sky="#F2D7B0", sun="#FFC46B"),
    "Fortress": dict(grass="#7E9C8A", dark="#5C7868", light="#8E7FA8", dirt="#A08A78", sky="#8FA3C8", sun="#FFE9B0"),
}


def recolour(tree, swaps):
    t = copy.deepcopy(tree)

    def walk(node):
        if isinstance(node, dict):
            for k, v in node.items():
                if k == "m_color" and v in swaps:
                    node[k] = swaps[v]
                else:
                    walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)
    walk(t)
    return t


def scenery(theme, seed):
    th = THEMES[theme]
    s = recolour(battle.scenery(seed), {GRASS_DARK: th["dark"], "#6DB85B": th["light"], "#5DAE4E": th["dark"],
                                        "#9ED58A": th["light"], "#B2E29C": th["grass"]})
    s["name"] = "Scenery"
    return s


def tray(*names):
    return ["Prefabs/Battle/Data/" + n for n in names]


# ---------------------------------------------------------------- stages

# One row a stage. crew: the enemy's, front first (a sword only reaches from the front); slots: the
# deck place of each crew member (default one after another); hits: hits an enemy crew member
# survives; crates: (x, rows) on the track; bumps: x of ridges on the track; platforms: how many of
# the player's cart's platforms take crew (the back ones go first).
# Carts that meet and press together can stand off with no one able to reach (arrows arc over crew
# that close): a ridge on the player's half of the track jolts them apart, and an archer further
# back on a short crew still lands its arrows on a cart pressed close.
# Rows run from easiest to hardest: each stage no easier than the one before.
LEVEL_LIST = [
    ("level_1", "Meadow", [
        dict(xp=-5.5, xe=5.5, crew=["Archer"], hits=0, tray=("Archer3", "Sword3")),
        dict(xp=-5.5, xe=5.5, crew=["Sword", "Archer"], slots=[0, 2], hits=0, tray=("Archer3", "Sword3"),
             bumps=[-2.0]),
        dict(xp=-5.5, xe=5.5, crew=["Archer", "Archer"], slots=[0, 2], hits=0, tray=("Archer3", "Sword3"),
             bumps=[-2.0]),
    ]),
    ("level_2", "Orchard", [
        dict(xp=-6.0, xe=6.0, crew=["Sword", "Archer", "Archer"], hits=0, tray=("Archer3", "Sword3"),
             crates=[(0.5, 1)], bumps=[-2.0]),
        dict(xp=-6.0, xe=6.0, crew=["Archer", "Archer", "Archer"], hits=0, tray=("Archer3", "Sword3"),
             vehicle="Type2", bumps=[-2.0]),
        dict(xp=-6.0, xe=6.5, crew=["Archer", "Archer"], hits=1, tray=("Archer3", "Sword2"), shield=True,
             bumps=[0.5, -2.0]),
    ]),
    ("level_3", "Quarry", [
        dict(xp=-6.5, xe=7.0, crew=["Archer", "Archer", "Archer", "Archer"], hits=0, tray=("Archer3", "Sword2"),
             bumps=[-1.0], force=0.11),
        dict(xp=-6.0, xe=7.0, crew=["Sword", "Archer", "Archer"], hits=1, tray=("Archer3", "Sword2"),
             vehicle="Type2", shield=True, crates=[(-0.5, 2)], bumps=[-2.0], force=0.11),
        dict(xp=-6.0, xe=6.5, crew=["Sword", "Archer", "Archer"], hits=1, tray=("Archer3", "Sword2"),
             vehicle="Type2", shield=True, crates=[(0.5, 1)], bumps=[-2.0]),
    ]),
    ("level_4", "Fortress", [
        dict(xp=-6.0, xe=7.0, crew=["Archer", "Archer", "Archer"], hits=1, tray=("Archer3", "Sword2"),
             shield=True, bumps=[-2.0]),
        dict(xp=-6.5, xe=7.0, crew=["Sword", "Sword", "Archer", "Archer"], hits=1, tray=("Archer3", "Sword2"),
             shield=True, bumps=[-1.0], force=0.11),
        dict(xp=-6.5, xe=7.5, crew=["Archer", "Archer", "Archer"], hits=1, tray=("Archer3", "Sword2"),
             vehicle="Type2", shield=True, force=0.12, bumps=[-2.0]),
    ]),
]


def stage_scene(name, theme, seed, s):
    deck_kids = []
    for i, kind in enumerate(s["crew"]):
        slot = s.get("slots", range(len(s["crew"])))[i]
        deck_kids.append({"prefab": "Prefabs/Battle/Enemy" + kind, "position": [-0.1 + battle.PLATFORM_STEP * slot, 0.88, 0],
                          "rotation": [0, 180, 0]})
    if s.get("shield"):
        deck_kids.append({"prefab": RIGS + "Shield", "position": [0.55, 0.85, 0]})
    enemy_over = {"EnemyDeck": {"children": deck_kids}}
    if "cooldown" in s:
        enemy_over["EnemyDrive"] = {"m_coolDown": s["cooldown"]}
    th = THEMES[theme]
    player_over = {"Tray": {"m_Data": tray(*s["tray"])}, "Sky": {"m_backgroundColor": th["sky"]}}
    free = s.get("platforms", battle.PLATFORM_COUNT)
    if free < battle.PLATFORM_COUNT:
        player_over["Deck"] = {"m_allPlatform": [ref("Platform%d" % (i + 1)) for i in range(free)]}
        for i in range(free, battle.PLATFORM_COUNT):
            player_over["Platform%d" % (i + 1)] = {"active": False}
    setup = {"type": "BattleStage", "m_enemyVehicle": s.get("vehicle", "Type1"), "m_enemyHits": s["hits"]}
    if "force" in s:
        setup["m_enemyForce"] = s["force"]
    objects = [
        obj("Stage", comps=[setup]),
        {"prefab": RIGS + "Battle", "overrides": {
            "GroundPaint": {"m_color": th["grass"]}, "TrackPaint": {"m_color": th["dirt"]},
            "SunPaint": {"m_color": th["sun"]},
            "PlayerSide": {"position": [s["xp"], 0, 0], "overrides": player_over},
            "EnemySide": {"position": [s["xe"], 0, 0], "overrides": enemy_over}}},
        {"prefab": RIGS + "Scenery/" + theme, "position": [seed * 1.7, 0, 0]},
    ]
    for x, rows in s.get("crates", []):
        objects.append({"prefab": RIGS + "Crates%d" % rows, "position": [x, 0, 0]})
    for x in s.get("bumps", []):
        objects.append({"prefab": RIGS + "Bump", "position": [x, -0.12, 0.2]})
    return {"name": name, "objects": objects}


def write(path, data, indent=1):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=indent)
        f.write("\n")


def main():
    write(os.path.join(STAGES, "Battle.json"), battle_rig())
    write(os.path.join(STAGES, "PlayerRig.json"), player_rig())
    write(os.path.join(STAGES, "EnemyRig.json"), enemy_rig())
    write(os.path.join(STAGES, "Shield.json"), shield())
    write(os.path.join(STAGES, "Bump.json"), bump())
    for rows in (1, 2, 3):
        write(os.path.join(STAGES, "Crates%d.json" % rows), crates(rows))
    for theme in THEMES:
        write(os.path.join(STAGES, "Scenery", theme + ".json"), scenery(theme, 0))
    levels = []
    for level, (client_id, theme, stages) in enumerate(LEVEL_LIST):
        names = []
        for i, s in enumerate(stages):
            name = "%s%d" % (theme, i + 1)
            write(os.path.join(SCENES, name + ".json"), stage_scene(name, theme, i, s))
            names.append(name)
        levels.append({"clientId": client_id, "scenes": names})
    write(LEVELS, {"type": "MultiSceneListData", "levels": levels})


if __name__ == "__main__":
    main()
