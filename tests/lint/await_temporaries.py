#!/usr/bin/env python3
"""Finds co_await expressions that make a temporary g++ 12 destroys twice (the rule in engine/tasks/Task.h):
a lambda that captures by copy anything but `this`, or a designated initializer. A lambda passed straight to
WaitUntil is left to WaitUntil's own compile-time check, which knows the capture types. A line marked
NOLINT(await-temporaries) is skipped.

Usage: await_temporaries.py SOURCE_ROOT      (checks engine, game, tools, bench and tests)
       await_temporaries.py --self-test
"""

import pathlib
import re
import sys

FOLDERS = ("engine", "game", "tools", "bench", "tests")
MARKER = "NOLINT(await-temporaries)"
OPENING = {"(": ")", "[": "]", "{": "}"}


def blank_comments_and_literals(text):
    """The text with comments and string/char literals turned to spaces, keeping every offset and newline."""
    out = list(text)
    i = 0
    n = len(text)

    def blank(start, end):
        for k in range(start, end):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            blank(i, end)
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            blank(i, end)
            i = end
        elif text.startswith('R"', i):
            match = re.match(r'R"([^(]*)\(', text[i:])
            delimiter = ")" + (match.group(1) if match else "") + '"'
            end = text.find(delimiter, i)
            end = n if end < 0 else end + len(delimiter)
            blank(i + 1, end)
            i = end
        elif text[i] in "\"'" and not (text[i] == "'" and i > 0 and text[i - 1].isalnum()):
            quote = text[i]
            k = i + 1
            while k < n and text[k] != quote and text[k] != "\n":
                k += 2 if text[k] == "\\" else 1
            blank(i + 1, min(k, n))
            i = k + 1
        else:
            i += 1
    return "".join(out)


def expression_bounds(code, at):
    """The full expression around the co_await at `at`: g++ 12 keeps every temporary of it in the frame. It
    runs back to the end of the previous statement and on to the end of this one (or the body of the if,
    while or for whose condition it is). A lambda or braced temporary that ends before the co_await is not
    seen."""
    depth = 0
    start = at
    while start > 0:
        c = code[start - 1]
        if c in ")]}":
            if c == "}" and depth <= 0:
                break
            depth += 1
        elif c in "([{":
            if c == "{" and depth <= 0:
                break
            depth -= 1
        elif c == ";" and depth <= 0:
            break
        start -= 1
    depth = 0
    end = at
    while end < len(code):
        c = code[end]
        if c in "([{":
            if c == "{" and depth < 0:
                break
            depth += 1
        elif c in ")]}":
            if c == "}" and depth <= 0:
                break
            depth -= 1
        elif c == ";" and depth <= 0:
            break
        end += 1
    return start, end


def split_top_level(text):
    parts, depth, current = [], 0, ""
    for c in text:
        if c in OPENING:
            depth += 1
        elif c in ")]}":
            depth -= 1
        if c == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += c
    if current.strip():
        parts.append(current.strip())
    return parts


def copies_something(captures):
    for capture in split_top_level(captures):
        if capture == "this" or capture.startswith("&"):
            continue
        return True  # =, *this, a name, or an init-capture by copy
    return False


def findings_in(expression):
    """Why this expression makes a temporary that is destroyed twice, if it does."""
    found = []
    for match in re.finditer(r"\[", expression):
        start = match.start()
        before = expression[:start].rstrip()
        if before and (before[-1].isalnum() or before[-1] in "_)]"):
            continue  # a subscript, not a lambda
        end = start + 1
        depth = 1
        while end < len(expression) and depth:
            depth += {"[": 1, "]": -1}.get(expression[end], 0)
            end += 1
        after = expression[end:].lstrip()
        if not after or after[0] not in "({" and not after.startswith(("mutable", "->", "<")):
            continue
        captures = expression[start + 1 : end - 1]
        if not copies_something(captures):
            continue
        if re.search(r"\bWaitUntil\s*\($", before):
            continue  # checked by WaitUntil itself
        found.append("a lambda that captures by copy ([%s])" % captures.strip())
    if re.search(r"\{\s*\.[A-Za-z_]\w*\s*=", expression):
        found.append("a designated initializer")
    return found


def check_text(text):
    """(line number, reason) for every co_await in the text that breaks the rule."""
    code = blank_comments_and_literals(text)
    lines = text.splitlines()
    problems = []
    for match in re.finditer(r"\bco_await\b", code):
        if re.search(r"\boperator\s*$", code[max(0, match.start() - 40) : match.start()]):
            continue  # the declaration of an operator co_await
        start, end = expression_bounds(code, match.start())
        expression = code[start:end]
        line = code.count("\n", 0, match.start()) + 1
        first, last = code.count("\n", 0, start), code.count("\n", 0, end) + 1
        if any(MARKER in text_line for text_line in lines[first:last]):
            continue
        for reason in findings_in(expression):
            problems.append((line, reason))
    return problems


SELF_TEST = [
    ("co_await Engine::WaitUntil([gate] { return gate->open; });", 0),
    ("co_await Engine::WaitUntil([life, self] { return life.expired(); });", 0),
    ("co_await Engine::WaitUntil(ready);", 0),
    ("co_await Run(gate, [this, &x] { return x; });", 0),
    ("co_await Engine::Delay(values[2]);", 0),
    ("co_await Show(std::string(\"[a] {\"), 1);", 0),
    ("co_await StopAnimation({});", 0),
    ("auto f = [s] { return s; }; co_await Run(f);", 0),
    ("co_await Run(gate, [s] { return s; });", 1),
    ("co_await Run(gate, [=]() mutable { return s; });", 1),
    ("co_await Run(gate,\n    [self = shared_from_this()] { return self->Done(); });", 1),
    ("co_await Open(Options{.title = name});", 1),
    ("co_await Run(gate, [s] { return s; }); // NOLINT(await-temporaries)", 0),
    ("Engine::WaitUntil([s] { return *s; }); // not in an await", 0),
    ("int v = Use(co_await Next(), [s] { return s; });", 1),
    ("if (Use(co_await Next(), [s] { return s; })) {\n    Run([s] { return s; });\n}", 1),
    ("Run([s] { return s; });\nco_await Next();", 0),
    ("Awaiter operator co_await() {\n    return Wait([s] { return s; });\n}", 0),
]


def self_test():
    failures = 0
    for text, expected in SELF_TEST:
        found = check_text(text)
        if len(found) != expected:
            print("self-test: %r gives %r, expected %d finding(s)" % (text, found, expected))
            failures += 1
    return failures


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return 1 if self_test() else 0
    if len(argv) != 2:
        print(__doc__)
        return 2
    if self_test():
        return 1
    root = pathlib.Path(argv[1])
    problems = 0
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or "build" in path.relative_to(root).parts:
                continue
            for line, reason in check_text(path.read_text(encoding="utf-8", errors="replace")):
                print("%s:%d: co_await with %s: name it before the await (engine/tasks/Task.h)"
                      % (path.relative_to(root), line, reason))
                problems += 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
