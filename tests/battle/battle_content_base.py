"""Shared palette, layers and object-tree builders of the battle content scripts."""

# Palette: the player's side is blue, the enemy's red; everything else stays out of their way.
BLUE, BLUE_DARK, BLUE_LIGHT = "#2F80ED", "#1A4E9E", "#9CCBFF"
RED, RED_DARK, RED_LIGHT = "#E8413C", "#94201C", "#FFB0A8"
SKIN, INK, WHITE = "#F5CBA7", "#22202E", "#FFFFFF"
WOOD, WOOD_DARK, STEEL, GOLD = "#D49A5A", "#8A5A2B", "#DCE4EE", "#FFC93C"
GRASS, GRASS_DARK, DIRT, SKY = "#8ACB6E", "#5FA552", "#D8B27A", "#A7DDF7"
TYRE, HUB = "#2B2D42", "#C9CED6"
OUTLINE = "#1D1B29"

FREEZE_POS_X, FREEZE_POS_Y, FREEZE_POS_Z = 1, 2, 4
# Physics layers: pairs that can never matter are kept out of the step (see CollisionLayers).
BONES, CREW, SHOT, GROUND, KILL, BLADE = 8, 9, 10, 11, 12, 13
IGNORED = [(BONES, BONES), (BONES, CREW), (BONES, SHOT), (BONES, KILL), (BONES, BLADE), (SHOT, SHOT),
           (SHOT, GROUND), (SHOT, KILL), (BLADE, BLADE), (BLADE, GROUND)]
FREEZE_ROT = 56


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, oid=None, active=None, layer=None):
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    if oid:
        o["id"] = oid
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(v, 4) for v in pos]
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = [round(v, 4) for v in scale] if isinstance(scale, (list, tuple)) else [scale] * 3
    o["components"] = comps or []
    if children:
        o["children"] = children
    return o


def mesh(kind, color, lit=True):
    c = {"type": "MeshRenderer", "m_mesh": kind, "m_color": color}
    if not lit:
        c["m_lit"] = False
    return c


def outline(width=3, color=OUTLINE):
    return {"type": "Outline", "m_outlineColor": color, "m_outlineWidth": width}


def body(mass=1.0, kinematic=False, gravity=True, constraints=0, drag=0.0, angular=0.05, cid=None):
    c = {"type": "Rigidbody", "m_mass": mass, "m_isKinematic": kinematic, "m_useGravity": gravity,
         "m_constraints": constraints, "m_drag": drag, "m_angularDrag": angular}
    if cid:
        c["id"] = cid
    return c


def boxc(size=(1, 1, 1), center=(0, 0, 0), trigger=False, enabled=True):
    c = {"type": "BoxCollider", "m_size": list(size), "m_center": list(center), "m_isTrigger": trigger}
    if not enabled:
        c["enabled"] = False
    return c


def ref(i):
    return {"$ref": i}


def part(name, kind, color, pos, scale, rot=None, edge=True, children=None, lit=True):
    comps = [mesh(kind, color, lit)]
    if edge:
        comps.append(outline())
    return obj(name, pos=pos, rot=rot, scale=scale, comps=comps, children=children)
