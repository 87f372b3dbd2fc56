#!/usr/bin/env python3
"""Checks the progress as nrbf-dump prints it after the bot has won levels 1 to N: each of them has its stars
and the level given is the current one. Usage: nrbf-dump Database.bytes | check_won_levels.py N CURRENT"""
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


won = int(sys.argv[1])
current = int(sys.argv[2])
dump = json.load(sys.stdin)
level = None
stars = {}
for obj in objects(dump):
    members = obj.get("members", {})
    if obj["class"].endswith(".PropertyData") and members["type"]["members"]["value__"] == 0:
        level = members["value"]
    if obj["class"].endswith(".LevelMapData"):
        stars[members["levelID"]] = members["starsCount"]
problems = []
if level != current:
    problems.append(f"the current level is {level}, not {current}")
for number in range(1, won + 1):
    if not 1 <= stars.get(number, 0) <= 3:
        problems.append(f"level {number} has {stars.get(number, 0)} stars")
if problems:
    print("; ".join(problems))
    sys.exit(1)
