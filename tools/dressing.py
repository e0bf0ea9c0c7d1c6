"""Shared pieces of the scripts that write the scene dressing templates (street details, the
home room's furnishing): plain mesh objects without colliders, groups of them, and the
template file with one object a line under its group (Python standard library only)."""
import json


def r(v):
    return round(v, 3)


def obj(name, mesh, color, pos, scale, rot=None):
    o = {"name": name, "position": [r(p) for p in pos]}
    if rot:
        o["rotation"] = [r(a) for a in rot]
    o["scale"] = [r(s) for s in scale]
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "material": {"color": color}}]
    return o


def group(name, children):
    return {"name": name, "components": [], "children": children}


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def write_template(path, name, groups):
    """The template `name` holding `groups`: one object a line, a group's children indented
    under it."""
    lines = ['{ "name": "%s",' % name, '  "children": [']
    for gi, g in enumerate(groups):
        lines.append('    { "name": "%s", "components": [],' % g["name"])
        lines.append('      "children": [')
        for ci, child in enumerate(g["children"]):
            lines.append("        " + compact(child) + ("," if ci + 1 < len(g["children"]) else ""))
        lines.append("      ]")
        lines.append("    }" + ("," if gi + 1 < len(groups) else ""))
    lines += ["  ]", "}"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
