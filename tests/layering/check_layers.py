#!/usr/bin/env python3
"""Reads every #include "..." of the tree and fails on an edge the layers do not allow, naming
the file and the line, and on any circle between modules.

A module is a folder that holds source files (magazine/shell, pc/hardware, frontends/sdl, ...).
Which module may include which is written once, in ALLOWED below, as patterns over module names:
a module matching the left side may include modules matching one of the right side's patterns.
A module that matches no rule may include nothing but itself.
"""
import fnmatch
import os
import re
import sys

# The layers, top to bottom. "*" in a pattern matches within one folder name or across several.
ALLOWED = [
    # The magazine: its own modules and the run-time layer, never the PC itself.
    ("magazine/*", ["magazine/*", "runtime"]),
    # The run-time layer: the only way from the magazine to the virtual PC.
    ("runtime", ["pc", "pc/*"]),
    # The virtual PC knows nothing above it; pc/host is the only code that calls the system.
    ("pc", ["pc/*"]),
    ("pc/*", ["pc", "pc/*"]),
    # Companion programs run on the PC beside the magazine.
    ("companions", ["pc", "pc/*"]),
    # Front ends show the PC and share frontends/common; they never see the magazine.
    ("frontends/common", ["pc", "pc/*"]),
    ("frontends/*", ["pc", "pc/*", "frontends/common"]),
    # The program composes everything.
    ("app", ["*"]),
    # The organisers' tools: what they build from.
    ("tools/art", ["pc", "pc/*", "frontends/common", "magazine/screen", "tools/art"]),
    ("tools/datafile", ["magazine/*", "runtime"]),
    ("tools/gif", ["tools/gif", "frontends/common", "magazine/issue"]),
    ("tools/hsc", []),
    ("tools/pack", ["pc", "pc/*", "companions", "tools/gif"]),
    ("tools/psf_font", []),
    # Tests, fuzz targets and benchmarks may reach anything.
    ("tests", ["*"]),
    ("tests/*", ["*"]),
    ("fuzz", ["*"]),
    ("fuzz/*", ["*"]),
    ("bench", ["*"]),
]

SOURCE_DIRS = ["app", "bench", "companions", "frontends", "fuzz", "magazine", "pc", "runtime",
               "tests", "tools"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def matches(module, pattern):
    return fnmatch.fnmatchcase(module, pattern)


def allowed_targets(module):
    for who, targets in ALLOWED:
        if matches(module, who):
            return targets
    return []


def edge_allowed(source, target):
    if source == target:
        return True
    return any(matches(target, t) for t in allowed_targets(source))


def module_of(path):
    return os.path.dirname(path) or "."


def includes(root):
    """(file, line number, included path) for every quoted include under the source folders."""
    for top in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        m = INCLUDE.match(text)
                        if m:
                            yield rel, number, m.group(1)


def find_circle(graph):
    """One circle of modules as a list, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    faults = []
    graph = {}
    witness = {}
    for rel, number, included in includes(root):
        if "/" not in included:
            continue  # a generated header beside the file, or a system one in quotes
        source, target = module_of(rel), module_of(included)
        if not edge_allowed(source, target):
            faults.append(f"{rel}:{number}: {source} may not include {included} ({target})")
        if source != target:
            graph.setdefault(source, set()).add(target)
            witness.setdefault((source, target), f"{rel}:{number}")
    circle = find_circle(graph)
    if circle:
        steps = [f"{a} -> {b} ({witness[(a, b)]})" for a, b in zip(circle, circle[1:])]
        faults.append("a circle between modules: " + "; ".join(steps))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s); the allowed edges are the table in {__file__}")
        return 1
    print(f"{len(graph)} modules, {sum(len(t) for t in graph.values())} edges between them, "
          "all allowed, no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
