#!/usr/bin/env python3
"""Writes the battle's templates (assets/Prefabs/Battle/) and stage scenes (assets/Scenes/BattleTest*.json).

Scene files cannot nest templates, so the enemy crew placed in a stage is written out from the same
functions that write the crew templates. Run from anywhere: python3 tests/battle/make_battle_content.py
"""
import copy
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "Prefabs", "Battle")
SCENES = os.path.join(ROOT, "assets", "Scenes")

from battle_content_base import *  # noqa: F401,F403 (palette, layers and builders)
from battle_screen_content import game_screen, image, label, rect, stick_pictures, tray_picture, ui


# ---------------------------------------------------------------- crew

def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


def crew_states(archer):
    """The figure's named states as keyframe clips over its limbs (degrees about z, facing +x)."""
    # The sword is always held out in front, so the blade never sweeps through its own bearer.
    hold = 65 if not archer else 0
    idle = {"name": "Idle", "length": 1.8, "loop": True, "tracks": [
        track("Body", "Position", [(0, [0, 0, 0]), (0.9, [0, 0.035, 0]), (1.8, [0, 0, 0])]),
        track("Body/ArmL", "Rotation", [(0, 5), (0.9, -5), (1.8, 5)]),
        track("Body/ArmR", "Rotation", [(0, hold - 5), (0.9, hold + 5), (1.8, hold - 5)]),
        track("Body/Torso/Head", "Rotation", [(0, 0), (0.9, 5), (1.8, 0)]),
        track("Body/Legs/LegL", "Rotation", [(0, 0)]), track("Body/Legs/LegR", "Rotation", [(0, 0)])]}
    run = {"name": "Run", "length": 0.5, "loop": True, "tracks": [
        track("Body", "Position", [(0, [0, 0, 0]), (0.125, [0, 0.06, 0]), (0.25, [0, 0, 0]), (0.375, [0, 0.06, 0]),
                                   (0.5, [0, 0, 0])]),
        track("Body/Legs/LegL", "Rotation", [(0, 35), (0.25, -35), (0.5, 35)]),
        track("Body/Legs/LegR", "Rotation", [(0, -35), (0.25, 35), (0.5, -35)]),
        track("Body/ArmL", "Rotation", [(0, -30), (0.25, 30), (0.5, -30)]),
        track("Body/ArmR", "Rotation", [(0, 30), (0.25, -30), (0.5, 30)] if archer else [(0, hold)])]}
    if archer:
        # Bow held out in front and slowly raised and lowered, so shots fly at changing angles and
        # reach changing distances; the string hand reaches the bow, draws back and lets go twice.
        draw = [(0, 84), (0.25, 88), (1.0, 38), (1.08, 84)]
        fight = [track("Body/ArmL", "Rotation", [(0, 76), (1.4, 112), (2.8, 76)]),
                 track("Body/ArmR", "Rotation", draw + [(t + 1.4, a) for t, a in draw] + [(2.8, 84)]),
                 track("Body/Torso/Head", "Rotation", [(0, -6), (1.4, 4), (2.8, -6)]),
                 track("Body/Legs/LegL", "Rotation", [(0, 12)]), track("Body/Legs/LegR", "Rotation", [(0, -12)]),
                 track("Body", "Position", [(0, [0, 0, 0]), (0.7, [0, 0.02, 0]), (1.4, [0, 0, 0]), (2.1, [0, 0.02, 0]),
                                            (2.8, [0, 0, 0])])]
        length = 2.8
    else:
        # Raised over the head, chopped down in front, raised again.
        fight = [track("Body/ArmR", "Rotation", [(0, 165), (0.18, 55), (0.35, 60), (0.9, 165)]),
                 track("Body/ArmL", "Rotation", [(0, 35), (0.18, 10), (0.9, 35)]),
                 track("Body/Torso/Head", "Rotation", [(0, 6), (0.18, -8), (0.9, 6)]),
                 track("Body/Legs/LegL", "Rotation", [(0, 18)]), track("Body/Legs/LegR", "Rotation", [(0, -14)]),
                 track("Body", "Position", [(0, [0, 0.02, 0]), (0.18, [0.06, -0.03, 0]), (0.9, [0, 0.02, 0])])]
        length = 0.9
    swing = {"name": "Swing", "length": length, "loop": True, "tracks": fight}
    attack = {"name": "Attack", "length": length, "loop": False, "next": "Idle", "tracks": copy.deepcopy(fight)}
    die = {"name": "Die", "length": 0.4, "loop": False, "tracks": [
        track("Body", "Rotation", [(0, 0), (0.4, -85)]),
        track("Body/ArmL", "Rotation", [(0, 0), (0.4, 40)]), track("Body/ArmR", "Rotation", [(0, hold), (0.4, hold + 40)])]}
    return [{"name": "Base", "defaultState": "Idle", "states": [idle, run, swing, attack, die]}]


def limb(name, pos, length, thick, color, end_color, end_kind="Sphere", end_scale=0.15, extra=None, rot=None):
    """A rag-doll bone hanging down from its pivot: kinematic body and box while alive."""
    kids = [part(name + "Mesh", "Cube", color, (0, -length / 2, 0), (thick, length, thick)),
            part(name + "End", end_kind, end_color, (0, -length, 0), end_scale if end_kind == "Sphere" else end_scale)]
    if extra:
        kids.extend(extra)
    return obj(name, pos=pos, rot=rot, oid=name, layer=BONES,
               comps=[body(0.3, kinematic=True), boxc((thick, length, thick), (0, -length / 2, 0))],
               children=kids)


def crew(kind, player, armed_blade=False):
    """An archer or sword fighter facing +x; the enemy's copies are turned in the scene."""
    main, dark, light = (BLUE, BLUE_DARK, BLUE_LIGHT) if player else (RED, RED_DARK, RED_LIGHT)
    archer = kind == "Archer"
    side = "Player" if player else "Enemy"
    head_kids = [part("Eye", "Sphere", INK, (0.4, 0.1, -0.2), (0.14, 0.2, 0.14), edge=False),
                 part("EyeFar", "Sphere", INK, (0.4, 0.1, 0.2), (0.14, 0.2, 0.14), edge=False)]
    if archer:
        head_kids += [part("Hood", "Sphere", main, (-0.08, 0.16, 0), (1.08, 0.86, 1.08)),
                      part("Feather", "Cube", GOLD, (-0.45, 0.5, 0), (0.5, 0.12, 0.06), rot=[0, 0, 35])]
    else:
        head_kids += [part("Helmet", "Cylinder", STEEL, (0, 0.3, 0), (1.1, 0.22, 1.1)),
                      part("Crest", "Cube", main, (0, 0.62, 0), (0.7, 0.25, 0.14))]
    torso_kids = [part("Belt", "Cube", WOOD_DARK, (0, -0.3, 0), (1.04, 0.14, 1.04), edge=False),
                  obj("Blood", active=False, oid="Blood", scale=(1 / 0.44, 1 / 0.56, 1 / 0.32), children=[
                      part("Splat", "Sphere", INK, (0.22, 0.05, -0.18), (0.26, 0.2, 0.08), edge=False),
                      part("Splat2", "Sphere", "#4B2A6B", (0.1, -0.12, -0.17), (0.18, 0.14, 0.07), edge=False),
                      part("Drop", "Sphere", INK, (0.26, -0.22, -0.17), (0.09, 0.09, 0.06), edge=False)])]
    weapon_arm_extra, bow_arm_extra = [], []
    if archer:
        # Shots leave from beyond the bow hand along the arm's aim, lobbed 50 to 86 degrees up as the
        # arm sways: steep enough to clear the crew member in front, at ranges of about 2 to 9 m.
        bow_arm_extra = [obj("SpawnPoint", oid="SpawnPoint", pos=(0, -0.66, 0), rot=[0, 0, -26]),
                         obj("Bow", oid="Weapon", pos=(0, -0.5, 0), children=[
            part("BowTop", "Cube", WOOD_DARK, (0.2, 0.06, 0), (0.42, 0.06, 0.06), rot=[0, 0, 18]),
            part("BowBottom", "Cube", WOOD_DARK, (-0.2, 0.06, 0), (0.42, 0.06, 0.06), rot=[0, 0, -18]),
            part("String", "Cube", WHITE, (0, 0.13, 0), (0.78, 0.015, 0.015), edge=False)])]
    else:
        blade = obj("Blade", oid="Weapon", pos=(0, -0.88, 0), scale=(0.1, 0.66, 0.04), layer=BLADE,
                    comps=[mesh("Cube", STEEL), outline(), boxc(trigger=True, enabled=armed_blade),
                           {"type": "Weapon", "m_isDestroy": False}],
                    children=[part("Guard", "Cube", GOLD, (0, 0.5, 0), (2.6, 0.09, 2.2))])
        weapon_arm_extra = [blade]
    # Four rag-doll bones: the upper body with the head, both arms, and the legs together. The
    # head and the legs are plain parts of their bones, still posed by the animation.
    legs = [obj("LegL", oid="LegL", pos=(0, 0, 0.11), children=[
                part("LegLMesh", "Cube", INK, (0, -0.33, 0), (0.16, 0.66, 0.16)),
                part("FootL", "Cube", WOOD_DARK, (0, -0.66, 0), (0.24, 0.08, 0.16))]),
            obj("LegR", oid="LegR", pos=(0, 0, -0.11), children=[
                part("LegRMesh", "Cube", INK, (0, -0.33, 0), (0.16, 0.66, 0.16)),
                part("FootR", "Cube", WOOD_DARK, (0, -0.66, 0), (0.24, 0.08, 0.16))])]
    upper = [obj("TorsoMesh", scale=(0.44, 0.56, 0.32), comps=[mesh("Cube", main), outline()], children=torso_kids),
             obj("Head", oid="Head", pos=(0, 0.5, 0), scale=0.38, comps=[mesh("Sphere", SKIN), outline()],
                 children=head_kids)]
    figure = obj("Body", oid="Body", children=[
        obj("Torso", oid="Torso", pos=(0, 0.97, 0), layer=BONES,
            comps=[body(0.9, kinematic=True), boxc((0.44, 0.95, 0.36), (0, 0.19, 0))], children=upper),
        limb("ArmL", (0, 1.2, 0.26), 0.5, 0.13, dark, SKIN, extra=bow_arm_extra),
        limb("ArmR", (0, 1.2, -0.26), 0.5, 0.13, dark, SKIN, extra=weapon_arm_extra, rot=None if archer else [0, 0, 65]),
        obj("Legs", oid="Legs", pos=(0, 0.7, 0), layer=BONES,
            comps=[body(0.6, kinematic=True), boxc((0.24, 0.7, 0.4), (0, -0.35, 0))], children=legs),
    ])
    shadow = obj("Shadow", oid="Shadow", active=False, pos=(0, 0.03, 0), scale=(0.95, 0.012, 0.95),
                 comps=[mesh("Cylinder", "#00000055", lit=False)])
    kids = [figure, shadow]
    comps = [body(1.0, constraints=FREEZE_ROT if player else FREEZE_POS_X | FREEZE_POS_Z | FREEZE_ROT, cid="Body0"),
             {"type": "CapsuleCollider", "m_radius": 0.3, "m_height": 1.7, "m_center": [0, 0.85, 0]}]
    characters = {"type": "Characters", "m_body": ref("Body0"), "m_player": player, "m_fadeObject": ref("Shadow"),
                  "m_actualObject": ref("Body"), "m_anim": ref("Anim"), "m_weappon": ref("Weapon"),
                  "m_weaponHandler": ref("Handler"), "m_ragdoll": ref("Body"), "m_blood": ref("Blood")}
    anim = {"type": "Animator", "id": "Anim", "m_layers": crew_states(archer)}
    if archer:
        handler = {"type": "Shoot", "id": "Handler", "m_bullet": "Prefabs/Battle/Arrow" + side, "m_bulletTime": 1.4,
                   "m_spawnPoint": ref("SpawnPoint"), "m_force": 9.5, "m_shooting": not player}
    else:
        handler = {"type": "CharcterWeaponHandler", "id": "Handler"}
    comps += [characters, anim, handler]
    return obj(("" if player else "Enemy") + kind, comps=comps, children=kids, layer=CREW)


def arrow(player):
    main = BLUE if player else RED
    return obj("Arrow", layer=SHOT, comps=[
        body(0.2), {"type": "SphereCollider", "m_radius": 0.14, "m_isTrigger": True},
        {"type": "Weapon", "m_isDestroy": True}, {"type": "WeaponProjectile"}], children=[
        part("Shaft", "Capsule", INK, (0, 0, 0), (0.08, 0.3, 0.08), rot=[0, 0, 90]),
        part("Tip", "Sphere", main, (0.28, 0, 0), (0.14, 0.14, 0.14), edge=False),
        part("Tail", "Sphere", main, (-0.28, 0, 0), (0.14, 0.14, 0.14), edge=False)])


def puff():
    blobs = [((0, 0, 0), 0.7), ((0.35, 0.15, 0), 0.45), ((-0.3, 0.2, 0.1), 0.5), ((0.05, 0.4, -0.1), 0.4),
             ((-0.15, -0.2, -0.1), 0.35)]
    return obj("Puff", comps=[{"type": "PuffEffect", "m_lifeTime": 0.55, "m_growth": 2.0}],
               children=[part("Cloud%d" % i, "Sphere", "#F4F1EA", p, s, edge=False) for i, (p, s) in enumerate(blobs)])


def block(name="Block", pos=(0, 0, 0), rows=2, cols=1, size=0.6, color="#F4A259", moving=False):
    """A breakable block of chunks; the whole block goes when one chunk breaks."""
    chunks = []
    for r in range(rows):
        for c in range(cols):
            comps = [mesh("Cube", color), outline(), boxc(), {"type": "Chunk"}]
            if moving:
                comps.append(body(1.0, kinematic=True))
            chunks.append(obj("Chunk%d%d" % (r, c), pos=((c - (cols - 1) / 2) * size, size / 2 + r * size, 0),
                              scale=(size * 0.96, size * 0.96, size * 1.6), comps=comps,
                              children=[part("Plank", "Cube", WOOD_DARK, (0, 0, -0.51), (0.9, 0.14, 0.02), edge=False)]))
    return obj(name, pos=pos, children=chunks)


def line():
    return obj("Stroke", comps=[{"type": "LineRenderer", "m_startWidth": 0.16, "m_endWidth": 0.16,
                                 "m_useWorldSpace": False, "m_positions": []}])


def character_data(kind, number):
    return {"type": "CharacterData", "Warrior": "Prefabs/Battle/Sprites/" + kind, "Number": number,
            "Characters": kind, "SpawnCharcter": "Prefabs/Battle/" + kind}


# ---------------------------------------------------------------- ids when inlining templates

def suffixed(tree, suffix):
    """A copy of an object tree whose ids (and references to them) carry a suffix."""
    t = copy.deepcopy(tree)

    def walk(node):
        if isinstance(node, dict):
            for k, v in list(node.items()):
                if k in ("id", "$ref") and isinstance(v, str):
                    node[k] = v + suffix
                else:
                    walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)
    walk(t)
    return t


# ---------------------------------------------------------------- vehicles

def wheel(name, tyre_id, color_hub, radius=0.55):
    spokes = [part("Spoke", "Cube", GOLD, (0, 0, 0), (0.86, 1.3, 0.12), edge=False),
              part("Spoke2", "Cube", GOLD, (0, 0, 0), (0.12, 1.3, 0.86), edge=False),
              part("Hub", "Cylinder", color_hub, (0, 0, 0), (0.42, 1.4, 0.42), edge=False)]
    return obj(name, rot=[90, 0, 0], scale=(radius * 2, 0.16, radius * 2),
               comps=[mesh("Cylinder", TYRE), outline(3), {"type": "JointConfig", "m_joint": ref(tyre_id)},
                      {"type": "Tyre"}], children=spokes)


def tyres(prefix, xs, y=0.5):
    out = []
    for i, x in enumerate(xs):
        out.append(obj("%sTyre%d" % (prefix, i), oid="%sTyre%d" % (prefix, i), pos=(x, y, 0),
                       comps=[body(2.0, constraints=FREEZE_POS_Z | 8 | 16, drag=1.2, angular=0.4),
                              {"type": "SphereCollider", "m_radius": 0.5}]))
    return out


def chassis_follow(name, tyre_id, pos, children, active=None):
    """A visual part whose pivot rides the first tyre; its children sit at offsets from it."""
    return obj(name, pos=pos, active=active, comps=[{"type": "JointConfig", "m_joint": ref(tyre_id)}], children=children)


def player_models(front, xs):
    t0 = "PTyre0"
    d = -1  # body extends behind the front tyre (towards -x)

    def shell(main, accent, tall):
        # The nose ends half a metre ahead of the front tyre, where the other vehicle's nose meets it.
        kids = [part("Hull", "Cube", main, (d * 2.1, 0.3, 0), (5.2, 0.5, 1.45)),
                part("Stripe", "Cube", WHITE, (d * 2.1, 0.3, -0.73), (4.9, 0.12, 0.02), edge=False),
                part("Bumper", "Cube", accent, (0.42, 0.2, 0), (0.16, 0.36, 1.5)),
                part("Lamp", "Sphere", GOLD, (0.5, 0.42, -0.5), (0.12, 0.16, 0.1), edge=False)]
        if tall:
            kids += [part("Cab", "Cube", main, (0.15, 1.05, 0), (0.9, 1.0, 1.3)),
                     part("Window", "Cube", "#DFF3FF", (0.61, 1.15, 0), (0.04, 0.5, 1.0), edge=False),
                     part("Exhaust", "Cylinder", HUB, (-4.55, 1.2, 0.45), (0.16, 0.45, 0.16))]
        else:
            kids += [part("Tank", "Cylinder", accent, (-4.45, 0.95, 0), (0.55, 0.3, 0.55)),
                     part("Flag", "Cube", GOLD, (-4.45, 1.6, 0), (0.05, 1.0, 0.05)),
                     part("FlagCloth", "Cube", BLUE, (-4.2, 1.95, 0), (0.5, 0.32, 0.03))]
        return kids
    models = []
    for n, (main, accent, tall) in enumerate([(BLUE, BLUE_DARK, False), (BLUE_DARK, BLUE, True)], start=1):
        wheels = [wheel("Wheel%d" % i, "PTyre%d" % i, HUB) for i in range(len(xs))]
        models.append(obj("PlayerModel%d" % n, oid="PlayerModel%d" % n, children=[
            chassis_follow("Chassis", t0, (front, 0.5, 0), shell(main, accent, tall))] + wheels))
    return models


def enemy_models(front, xs):
    t0 = "ETyre0"

    def shell(main, accent, spiky):
        kids = [part("Hull", "Cube", main, (2.1, 0.3, 0), (5.2, 0.5, 1.45)),
                part("Stripe", "Cube", INK, (2.1, 0.3, -0.73), (4.9, 0.12, 0.02), edge=False),
                part("Ram", "Cube", accent, (-0.42, 0.25, 0), (0.16, 0.42, 1.5)),
                part("Lamp", "Sphere", GOLD, (-0.5, 0.45, -0.5), (0.12, 0.16, 0.1), edge=False)]
        if spiky:
            kids += [part("Spike%d" % i, "Cube", STEEL, (-0.2, 0.72, -0.55 + 0.55 * i), (0.16, 0.3, 0.16), rot=[0, 0, 45])
                     for i in range(3)]
            kids += [part("Horn", "Cube", STEEL, (4.5, 1.0, 0), (0.12, 0.9, 0.12), rot=[0, 0, -20]),
                     part("Pennant", "Cube", INK, (4.75, 1.35, 0), (0.45, 0.28, 0.03))]
        else:
            kids += [part("Tower", "Cube", accent, (4.45, 1.0, 0), (0.5, 0.9, 0.9)),
                     part("Banner", "Cube", INK, (4.45, 1.9, 0), (0.06, 0.9, 0.06)),
                     part("BannerCloth", "Cube", RED, (4.15, 2.2, 0), (0.55, 0.34, 0.03))]
        return kids
    models = []
    for n, (main, accent, spiky) in enumerate([(RED, RED_DARK, True), (RED_DARK, RED, False)], start=1):
        wheels = [wheel("Wheel%d" % i, "ETyre%d" % i, "#F1B5B0") for i in range(len(xs))]
        models.append(obj("EnemyModel%d" % n, oid="EnemyModel%d" % n, children=[
            chassis_follow("Chassis", t0, (front, 0.5, 0), shell(main, accent, spiky))] + wheels))
    return models


PLATFORM_STEP = 1.3
PLATFORM_COUNT = 4


def player_side(xp):
    front = xp + 2.0
    xs = [front, xp - 2.0, xp]
    platforms = []
    for i in range(PLATFORM_COUNT):
        lx = 0.1 - PLATFORM_STEP * i
        # Unscaled, so the crew members fixed to it keep their own proportions.
        platforms.append(obj("Platform%d" % (i + 1), oid="Platform%d" % (i + 1), pos=(lx, 0.7, 0),
                             comps=[body(1.0, kinematic=True), boxc((1.12, 0.3, 1.3)),
                                    {"type": "PLatFormId", "m_id": i + 1}],
                             children=[obj("Slab", scale=(1.12, 0.3, 1.3), comps=[mesh("Cube", BLUE_LIGHT), outline(3, BLUE_DARK)]),
                                       part("Rim", "Cube", BLUE, (0, -0.13, -0.66), (1.0, 0.06, 0.02), edge=False)]))
    deck = obj("PlayerDeck", oid="PlayerDeck", pos=(front, 0.5, 0), comps=[
        {"type": "PlatFormContainer", "m_allPlatform": [ref("Platform%d" % (i + 1)) for i in range(PLATFORM_COUNT)],
         "m_zPoint": ref("AlignPoint")},
        {"type": "JointConfig", "m_joint": ref("PTyre0")}],
        children=platforms)
    vehicle = obj("PlayerVehicle", oid="PlayerVehicle", active=False, comps=[
        {"type": "PlayerTyre", "m_tyre": [ref("PTyre%d" % i) for i in range(3)], "m_frontTyre": [ref("PTyre0")],
         "m_backTyre": [ref("PTyre1")]},
        {"type": "VirtualJoystick", "m_followDistance": 0.3, "m_deadZone": 0.05, "m_factor": 1.0}],
        children=tyres("P", xs) + player_models(front, xs))
    # Drawing stand: the same size as the vehicle, chocked wheels, every part outlined for the highlight.
    stand = obj("DrawVehicle", oid="DrawVehicle", children=[
        part("Bench", "Cube", WOOD, (xp - 0.1, 0.8, 0), (5.4, 0.5, 1.45)),
        part("BenchTop", "Cube", WOOD_DARK, (xp - 0.1, 1.07, 0), (5.5, 0.06, 1.5)),
        part("LegFront", "Cube", WOOD_DARK, (xp + 2.3, 0.28, 0), (0.3, 0.56, 1.2)),
        part("LegBack", "Cube", WOOD_DARK, (xp - 2.5, 0.28, 0), (0.3, 0.56, 1.2)),
        part("Bucket", "Cylinder", INK, (xp + 2.95, 0.3, -0.3), (0.5, 0.3, 0.5)),
        part("Brush", "Cube", WOOD, (xp + 3.0, 0.75, -0.3), (0.08, 0.6, 0.08), rot=[0, 0, -15])])
    for c in stand["children"]:
        c["components"].append(boxc())
    # Strokes are drawn on the stand and go with it at the drive, so steering draws nothing.
    stand["children"].append(obj("Draw", oid="Draw", comps=[
        {"type": "Draw", "m_linerender": "Prefabs/Battle/Line", "m_startObj": ref("DrawPlane"),
         "m_cube": ref("InkBlock"), "m_threshhold": 0.5}]))
    return deck, vehicle, stand


def enemy_side(xe, crew_kinds, shield):
    front = xe - 2.0
    xs = [front, xe + 2.0, xe]
    crew_objs = []
    # A sword fighter only ever reaches the front of the other vehicle: enemy swords stand in front.
    for i, kind in enumerate(crew_kinds):
        c = suffixed(crew(kind, False, armed_blade=True), "_e%d" % i)
        c["position"] = [-0.1 + PLATFORM_STEP * i, 0.88, 0]
        c["rotation"] = [0, 180, 0]
        crew_objs.append(c)
    deck_kids = list(crew_objs)
    if shield:
        deck_kids.append(block("Shield", pos=(0.55, 0.85, 0), rows=2, cols=1, size=0.5, color="#F08A4B", moving=True))
    deck = obj("EnemyDeck", oid="EnemyDeck", pos=(front, 0.5, 0),
               comps=[{"type": "JointConfig", "m_joint": ref("ETyre0")}, body(1.0, kinematic=True),
                      boxc((5.3, 0.3, 1.3), (2.1, 0.7, 0))], children=deck_kids)
    vehicle = obj("EnemyVehicle", oid="EnemyVehicle", active=False, comps=[
        {"type": "Enemy", "m_tyre": [ref("ETyre%d" % i) for i in range(3)], "m_coolDown": 1.6, "m_attackTime": 1.3}],
        children=tyres("E", xs) + [deck] + enemy_models(front, xs))
    return vehicle


def scenery(seed):
    trees = []
    for i, (x, z, s) in enumerate([(-14, 7, 1.2), (-8, 9, 1.6), (-1, 8, 1.0), (6, 9, 1.4), (13, 7, 1.1), (19, 10, 1.7),
                                   (-20, 9, 1.3), (25, 8, 1.2)]):
        x += seed * 1.7
        trees.append(obj("Tree%d" % i, pos=(x, 0, z), children=[
            part("Trunk", "Cylinder", WOOD_DARK, (0, 0.9 * s, 0), (0.35 * s, 0.9 * s, 0.35 * s), edge=False),
            part("Crown", "Sphere", GRASS_DARK if i % 2 else "#6DB85B", (0, 2.3 * s, 0), (1.9 * s, 1.7 * s, 1.9 * s))]))
    hills = [part("Hill%d" % i, "Sphere", c, (x, -3, 34), (s, s * 0.55, 10), edge=False)
             for i, (x, s, c) in enumerate([(-30, 30, "#9ED58A"), (0, 36, "#B2E29C"), (32, 28, "#9ED58A")])]
    clouds = [part("Cloud%d" % i, "Sphere", WHITE, (x, y, 30), (w, w * 0.4, 2), edge=False)
              for i, (x, y, w) in enumerate([(-12, 15, 6), (4, 18, 8), (18, 14, 5), (-25, 19, 7)])]
    # Near side of the track: a low fence, stones and flowers, so the foreground is not bare.
    near = []
    for i in range(-14, 15):
        x = i * 3.0 + seed * 0.9
        near.append(part("Post%d" % i, "Cube", WOOD, (x, 0.35, -3.2), (0.18, 0.7, 0.18)))
        if i % 2 == 0:
            near.append(part("Stone%d" % i, "Sphere", "#B9B4A8", (x + 1.1, 0.05, -1.9 - (i % 3) * 0.3),
                             (0.5, 0.22, 0.4)))
        near.append(part("Flower%d" % i, "Sphere", ["#FF6B9A", "#FFD23F", WHITE][i % 3], (x + 1.9, 0.12, -4.6 - (i % 4)),
                         (0.18, 0.18, 0.18), edge=False))
        near.append(part("Tuft%d" % i, "Sphere", GRASS_DARK, (x + 0.4, 0.0, -7.5 - (i % 5) * 1.6), (1.4, 0.35, 0.7),
                         edge=False))
        if i % 3 == 0:
            near.append(part("Bush%d" % i, "Sphere", "#5DAE4E", (x - 0.8, 0.3, -11 - (i % 2) * 2.5), (1.6, 1.1, 1.2)))
            near.append(part("Rock%d" % i, "Sphere", "#A7A196", (x + 1.5, 0.1, -13.5 + (i % 2)), (0.9, 0.5, 0.7)))
    near.append(part("Rail", "Cube", WOOD, (0, 0.55, -3.2), (90, 0.1, 0.08)))
    near.append(part("Rail2", "Cube", WOOD, (0, 0.25, -3.2), (90, 0.1, 0.08)))
    return obj("Scenery", children=trees + hills + clouds + near)


def stage(name, xp, xe, enemy_crew, shield, ground_blocks, seed, tray):
    deck, vehicle, stand = player_side(xp)
    enemy = enemy_side(xe, enemy_crew, shield)
    # The bench and the ink pot both fit the width of a portrait screen.
    draw_cam_pos = [xp + 0.05, 5.6, -16.0]
    objects = [
        obj("Main Camera", pos=draw_cam_pos, rot=[14, 0, 0],
            comps=[{"type": "Camera", "m_fieldOfView": 42, "m_backgroundColor": SKY, "m_farClipPlane": 200}]),
        obj("DrawCam", oid="DrawCam", pos=draw_cam_pos, rot=[14, 0, 0],
            comps=[{"type": "VirtualCamera", "id": "DrawCamV", "m_priority": 10, "m_fieldOfView": 42}]),
        # Far enough back for both carts across a portrait screen at the fight's start, and looking
        # down less, so the carts sit low and the arrows' arcs use the sky above them.
        obj("FightCam", oid="FightCam", pos=[0, 11.0, -30.0], rot=[12.5, 0, 0],
            comps=[{"type": "VirtualCamera", "id": "FightCamV", "m_priority": 0, "m_fieldOfView": 60,
                    "m_followOffset": [0, 11.0, -30.0]}]),
        obj("FollowPoint", oid="FollowPoint", pos=[0, 0.5, 0]),
        obj("CameraSwitch", comps=[{"type": "CameraSwitch", "m_drawCam": ref("DrawCamV"),
                                    "m_fightCam": ref("FightCamV"), "m_followPoint": ref("FollowPoint")}]),
        obj("Ground", pos=[0, -0.5, 0], scale=[90, 1, 70], comps=[mesh("Cube", GRASS), boxc()], layer=GROUND),
        obj("CollisionLayers", comps=[{"type": "CollisionLayers", "m_ignore": [{"a": a, "b": b} for a, b in IGNORED]}]),
        part("Track", "Cube", DIRT, (0, 0.005, 0.2), (90, 0.01, 2.6), edge=False),
        part("TrackEdge", "Cube", "#C49A62", (0, 0.01, -1.15), (90, 0.012, 0.12), edge=False),
        obj("KillZone", pos=[0, -9, 0], comps=[boxc((400, 6, 120), trigger=True), {"type": "KillTrigger"}], layer=KILL),
        obj("Sun", pos=[-18, 20, 40], scale=6, comps=[mesh("Sphere", "#FFE58A", lit=False)]),
        scenery(seed),
        stand, deck, vehicle, enemy,
        obj("DrawPlane", oid="DrawPlane", pos=[xp, 1.6, -0.9]),
        # The block that tools lay along a stroke (Draw.DrawLine): kept out of sight.
        obj("InkBlock", oid="InkBlock", pos=[0, -30, 0], scale=[0.25, 0.25, 0.25], comps=[mesh("Cube", INK)]),
        obj("SpawnPos", oid="SpawnPos", pos=[xp, 3.0, 0]),
        obj("AlignPoint", oid="AlignPoint", pos=[xp, 1.4, 0]),
        obj("CharacterManger", comps=[{"type": "CharacterManger", "m_Data": tray,
                                       "m_spawnPos": ref("SpawnPos"), "m_CharcterAllign": ref("AlignPoint"),
                                       "m_groundLayers": 1 << GROUND}]),
        obj("FightManager", comps=[{"type": "FightManager"}]),
        obj("SwitchVehicle", comps=[{"type": "SwitchVehicle", "m_drawVehicle": ref("DrawVehicle"),
                                     "m_driveVehicle": [ref("PlayerVehicle"), ref("EnemyVehicle")],
                                     "PlayerVehicle1": ref("PlayerModel1"), "PlayerVEhicle2": ref("PlayerModel2"),
                                     "EnemyVehicle1": ref("EnemyModel1"), "EnmyVehicle2": ref("EnemyModel2")}]),
    ]
    for i, (x, rows) in enumerate(ground_blocks):
        objects.append(block("Crates%d" % i, pos=(x, 0, 0), rows=rows, cols=1, size=0.6))
    return {"name": name, "objects": objects}


def screen_canvas():
    """The game screen on a canvas, as the screen stack would show it, for stand-alone demo scenes."""
    return obj("Canvas", comps=[rect((0.5, 0.5), (0.5, 0.5), (100, 100)), {"type": "Canvas", "m_sortingOrder": 0},
                                {"type": "CanvasScaler"}], children=[game_screen(economy=False)])


def demo_caption(name):
    """What the stand-alone demo shows; it plays itself, so a tap would only get in its way."""
    text = ("<b>%s demo</b>: the crew is dropped onto the cart, a stroke drawn and DRIVE pressed for you; "
            "then the carts fight until one crew is gone, and the stage starts again." % name)
    return obj("Caption", comps=[rect((0.5, 0.5), (0.5, 0.5), (100, 100)), {"type": "Canvas", "m_sortingOrder": 10},
                                 {"type": "CanvasScaler"}], children=[
        ui("Band", rect((0, 1), (1, 1), (0, 120), (0, -320), (0.5, 1)), [image("#22202EB3", raycast=False)], children=[
            ui("Text", rect((0, 0), (1, 1), (-60, -10)),
               [dict(label(text, 30, WHITE, bold=False), m_wrap=True)])])])


def demo(scene, placements):
    d = copy.deepcopy(scene)
    d["name"] = scene["name"] + "Demo"
    d["objects"].append(screen_canvas())
    d["objects"].append(demo_caption(scene["name"]))
    d["objects"].append(obj("DemoDriver", comps=[{"type": "BattleDemoDriver", "m_placements": [
        {"type": t, "platform": p} for t, p in placements]}]))
    return d


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(os.path.join(PREFABS, "Data"), exist_ok=True)
    os.makedirs(os.path.join(PREFABS, "Sprites"), exist_ok=True)
    for kind in ("Archer", "Sword"):
        tray_picture(kind, os.path.join(PREFABS, "Sprites", kind + ".png"))
    stick_pictures(os.path.join(PREFABS, "Sprites"))
    write(os.path.join(PREFABS, "GameScreen.json"), game_screen())
    for kind in ("Archer", "Sword"):
        write(os.path.join(PREFABS, kind + ".json"), crew(kind, True))
        write(os.path.join(PREFABS, "Enemy" + kind + ".json"), crew(kind, False, armed_blade=True))
    write(os.path.join(PREFABS, "ArrowPlayer.json"), arrow(True))
    write(os.path.join(PREFABS, "ArrowEnemy.json"), arrow(False))
    write(os.path.join(PREFABS, "Puff.json"), puff())
    write(os.path.join(PREFABS, "Block.json"), block())
    write(os.path.join(PREFABS, "Line.json"), line())
    trays = {"Archer3": ("Archer", 3), "Sword3": ("Sword", 3), "Archer2": ("Archer", 2), "Sword2": ("Sword", 2),
             "Archer4": ("Archer", 4)}
    for name, (kind, n) in trays.items():
        write(os.path.join(PREFABS, "Data", name + ".json"), character_data(kind, n))
    tray = lambda *names: ["Prefabs/Battle/Data/" + n for n in names]
    stages = [
        ("BattleTest1", -5.5, 5.5, ["Archer", "Archer", "Archer"], False, [], 0, tray("Archer3", "Sword3")),
        ("BattleTest2", -6.0, 6.5, ["Sword", "Archer", "Archer"], True, [], 1, tray("Archer3", "Sword2")),
        ("BattleTest3", -6.0, 7.0, ["Sword", "Archer", "Archer", "Archer"], True, [(0.5, 2)], 2,
         tray("Archer4", "Sword2")),
    ]
    crews = [[("Sword", 1), ("Archer", 2), ("Archer", 3)], [("Sword", 1), ("Sword", 2), ("Archer", 3), ("Archer", 4)],
             [("Archer", 1), ("Sword", 2), ("Archer", 4)]]
    for (name, xp, xe, enemy_crew, shield, blocks, seed, t), placements in zip(stages, crews):
        scene = stage(name, xp, xe, enemy_crew, shield, blocks, seed, t)
        write(os.path.join(SCENES, name + ".json"), scene)
        write(os.path.join(SCENES, name + "Demo.json"), demo(scene, placements))


if __name__ == "__main__":
    main()
