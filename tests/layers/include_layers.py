#!/usr/bin/env python3
"""Fails when an include in src/ or resources/ runs against the layer order.

Usage: include_layers.py SOURCE_DIR LAYER...   (LAYER lowest first)

Checked: a file includes only headers of its own layer or a lower one; Qt
headers and the Qt platform's headers only in src/platform/gui/qt/ and
src/app/main.cpp; no files include each other in a circle, where a header
and its .cpp count as one (x.cpp -> y.h, y.cpp -> x.h is a circle).
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HOME = ("src/platform/gui/qt/", "src/app/main.cpp")


def layer_of(path):
    """The layer of a project path ("src/ui/x.h", "ui/x.h", "resources/y.h")."""
    parts = path.split("/")
    if parts[0] == "src":
        parts = parts[1:]
    if parts[0] == "resources":
        return "platform"
    return parts[0] if len(parts) > 1 else None


def project_files(root):
    for top in ("src", "resources"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def main():
    root, layers = sys.argv[1], sys.argv[2:]
    rank = {name: i for i, name in enumerate(layers)}
    faults = []
    graph = {}
    for path in project_files(root):
        here = layer_of(path)
        if here not in rank:
            faults.append(f"{path}: in no layer (known: {' '.join(layers)})")
            continue
        may_use_qt = path.startswith(QT_HOME)
        edges = graph.setdefault(os.path.splitext(path)[0], [])
        with open(os.path.join(root, path), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quote, name = m.groups()
                where = f"{path}:{number}: #include {quote}{name}{'>' if quote == '<' else quote}"
                if quote == "<":
                    if re.match(r"Q[A-Za-z]|Qt", name) and not may_use_qt:
                        faults.append(f"{where}: Qt outside src/platform/gui/qt/ and app/main.cpp")
                    continue
                if name.startswith("platform/gui/qt/") and not may_use_qt:
                    faults.append(f"{where}: the Qt platform outside src/platform/gui/qt/ and app/main.cpp")
                there = layer_of(name)
                if there not in rank:
                    faults.append(f"{where}: not a header of any layer")
                    continue
                if rank[there] > rank[here]:
                    faults.append(f"{where}: {there} is above {here}")
                target = os.path.splitext(name if name.startswith("resources/") else "src/" + name)[0]
                if target != os.path.splitext(path)[0]:
                    edges.append((target, where))

    # A circle of includes, found by a depth-first walk.
    state = {}
    stack = []

    def walk(node):
        state[node] = "open"
        stack.append(node)
        for target, where in graph.get(node, []):
            if state.get(target) == "open":
                circle = stack[stack.index(target):] + [target]
                faults.append(f"{where}: closes the circle {' -> '.join(circle)}")
            elif target not in state:
                walk(target)
        stack.pop()
        state[node] = "done"

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in state:
            walk(node)

    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers {' < '.join(layers)}")
        return 1
    print(f"includes follow the layers {' < '.join(layers)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
