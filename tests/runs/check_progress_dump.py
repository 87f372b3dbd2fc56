#!/usr/bin/env python3
"""Checks a new player's progress as nrbf-dump prints it: level 1, 100 coins, three of each booster."""
import json
import sys


def objects(node):
    if isinstance(node, dict):
        if "class" in node:
            yield node
        for value in node.values():
            yield from objects(value)
    elif isinstance(node, list):
        for value in node:
            yield from objects(value)


def records(dump, suffix):
    found = {}
    for obj in objects(dump):
        if obj["class"].endswith(suffix):
            members = obj["members"]
            found[members["type"]["members"]["value__"]] = members["value"]
    return found


dump = json.load(sys.stdin)
properties = records(dump, ".PropertyData")
boosters = records(dump, ".BoosterData")
problems = []
if properties.get(0) != 1:
    problems.append(f"level is {properties.get(0)}, not 1")
if properties.get(1) != 100:
    problems.append(f"coins are {properties.get(1)}, not 100")
if sorted(boosters.items()) != [(0, 3), (1, 3), (2, 3)]:
    problems.append(f"boosters are {boosters}, not 3/3/3")
if problems:
    print("; ".join(problems))
    sys.exit(1)
