#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Every .cpp and .asm under src/ is listed in the CMakeLists.txt of its folder or of a folder
above it, by its path from there: the native, web and DOS builds all take their sources from
those lists, so a file left out of them would be built by none.

    sources_listed_test.py SOURCE_DIR
"""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1]) / "src"
missing = []
for source in sorted(list(src.rglob("*.cpp")) + list(src.rglob("*.asm"))):
    folder = source.parent
    while True:
        lists = folder / "CMakeLists.txt"
        relative = source.relative_to(folder).as_posix()
        if lists.exists() and re.search(rf"(^|[\s(]){re.escape(relative)}($|[\s)])",
                                        lists.read_text(), re.M):
            break
        if folder == src:
            missing.append(source.relative_to(src.parent).as_posix())
            break
        folder = folder.parent
for path in missing:
    print(f"FAIL: {path} is in no CMakeLists.txt, so no build has it")
sys.exit(1 if missing else 0)
