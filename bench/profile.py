#!/usr/bin/env python3
"""Reads the stack samples that `./dev bench --profile FILE NAME...` writes, and prints where the time went.

usage: bench/profile.py FILE [--within TEXT] [--top N]

The release DLLs carry no symbols, so this links copies of them that do into build/win64/symbols, with the
commands that built them and without stripping: the code and its offsets are the same. Each sample counts once for
the function that it was in (self) and once for every function on its stack (inclusive). With --within, only the
samples whose stack has a function whose name holds TEXT count.
"""

import argparse
import bisect
import collections
import pathlib
import re
import shlex
import subprocess

BUILD = pathlib.Path(__file__).resolve().parent.parent / "build" / "win64"
SYMBOLS = BUILD / "symbols"
MODULES = ["vtll7.dll", "VTOGUB7.DLL", "tabulon.dll"]
TOOL = "x86_64-w64-mingw32-"


def link_with_symbols(module):
    """Links the module again as the build did, minus `-s`, into SYMBOLS."""
    commands = subprocess.run(["ninja", "-C", BUILD, "-t", "commands", f"bin/{module}"], capture_output=True,
                              text=True, check=True).stdout.splitlines()
    link = commands[-1].removeprefix(": && ").split(" && ")[0]
    words = [word for word in shlex.split(link) if word != "-s"]
    words[words.index("-o") + 1] = str(SYMBOLS / module)
    subprocess.run(words, cwd=BUILD, check=True)


def function_table(module):
    """The start offsets of the module's functions, sorted, and their names."""
    path = SYMBOLS / module
    headers = subprocess.run([TOOL + "objdump", "-p", path], capture_output=True, text=True, check=True).stdout
    base = int(re.search(r"ImageBase\s+([0-9a-fA-F]+)", headers).group(1), 16)
    listing = subprocess.run([TOOL + "nm", "-C", "--defined-only", path], capture_output=True, text=True,
                             check=True).stdout
    functions = []
    for line in listing.splitlines():
        address, kind, name = line.split(" ", 2)
        if kind in "tT":
            # The parameter lists say little and are long; an unnamed namespace is not one of them.
            name = re.sub(r"\(.*", "", name.replace("(anonymous namespace)", "{anonymous}"))
            functions.append((int(address, 16) - base, name))
    functions.sort()
    return [offset for offset, _ in functions], [name for _, name in functions]


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("samples")
    arguments.add_argument("--within", default="")
    arguments.add_argument("--top", type=int, default=30)
    options = arguments.parse_args()

    SYMBOLS.mkdir(exist_ok=True)
    tables = {}
    for module in MODULES:
        link_with_symbols(module)
        tables[module.lower()] = function_table(module)

    def name(frame):
        module, _, offset = frame.rpartition("+")
        table = tables.get(module.lower())
        if not table:
            return module
        index = bisect.bisect_right(table[0], int(offset, 16)) - 1
        return module.split(".")[0] + ": " + (table[1][index] if index >= 0 else "?")

    stacks = [[name(frame) for frame in line.split()] for line in open(options.samples) if line.strip()]
    stacks = [stack for stack in stacks if any(options.within in frame for frame in stack)]
    if not stacks:
        raise SystemExit("no samples")
    own = collections.Counter(stack[0] for stack in stacks)
    within = collections.Counter(frame for stack in stacks for frame in set(stack))
    print(f"{len(stacks)} samples")
    for title, counts in (("self", own), ("inclusive", within)):
        print(f"--- {title}")
        for frame, count in counts.most_common(options.top):
            print(f"{100 * count / len(stacks):5.1f}%  {frame[:160]}")


if __name__ == "__main__":
    main()
