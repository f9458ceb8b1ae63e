#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Every relative link of the README and the docs/ pages leads somewhere: the file exists, and
a #anchor names a heading of the page it points into, as GitHub makes heading anchors.

    doc_links_test.py SOURCE_DIR
"""
import pathlib
import re
import sys
import tempfile
import unittest

LINK = re.compile(r"!?\[(?:[^\]\[]|\[[^\]]*\])*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")


def unfenced(text):
    """The text with the lines of fenced code blocks blanked out, its line breaks kept."""
    lines, fenced = [], False
    for line in text.split("\n"):
        fence = line.lstrip().startswith("```")
        lines.append("" if fence or fenced else line)
        fenced ^= fence
    return "\n".join(lines)


def anchor(heading):
    """The anchor GitHub gives a heading: its text lower-cased, punctuation dropped, spaces as
    hyphens."""
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link's text
    text = text.replace("`", "").replace("*", "").lower()
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


def anchors(path):
    seen = {}
    for line in unfenced(path.read_text(encoding="utf-8")).split("\n"):
        match = HEADING.match(line)
        if match:
            name = anchor(match.group(2))
            seen[name] = seen.get(name, -1) + 1
            yield name if seen[name] == 0 else f"{name}-{seen[name]}"


def broken_links(pages):
    """'page:line: target (why)' for each link that leads nowhere."""
    found = []
    for page in pages:
        # Inline code (which may run across a line break) holds no links.
        text = re.sub(r"`[^`]*`", lambda code: "\n" * code.group(0).count("\n"),
                      unfenced(page.read_text(encoding="utf-8")))
        for link in LINK.finditer(text):
            target, number = link.group(1), text.count("\n", 0, link.start()) + 1
            if re.match(r"[a-z]+:", target):
                continue  # http:, https:, mailto: lead off the repository
            path, _, fragment = target.partition("#")
            goal = (page.parent / path).resolve() if path else page
            if not goal.exists():
                found.append(f"{page}:{number}: {target} (no such file)")
            elif fragment and goal.suffix == ".md" and fragment not in set(anchors(goal)):
                found.append(f"{page}:{number}: {target} (no such heading in {goal.name})")
    return found


class DocLinks(unittest.TestCase):
    def test_every_link_of_the_readme_and_the_docs_leads_somewhere(self):
        pages = [ROOT / "README.md", ROOT / "bench" / "README.md",
                 *sorted((ROOT / "docs").glob("*.md"))]
        self.assertEqual(broken_links(pages), [])

    def test_a_missing_page_picture_or_heading_is_found(self):
        with tempfile.TemporaryDirectory() as work:
            root = pathlib.Path(work)
            (root / "docs").mkdir()
            (root / "docs" / "web.md").write_text(
                "# In a web browser\n\n## Size and speed\n\n## The page's address\n\n"
                "## `kvxapp read`\n\n```\n## not a heading\n```\n")
            (root / "README.md").write_text(
                "[web](docs/web.md), [size](docs/web.md#size-and-speed),\n"
                "[address](docs/web.md#the-pages-address), [site](https://example.org/x.md)\n"
                "`[code](nowhere.md)`\n"
                "```\n[fenced](nowhere.md)\n```\n"
                "[door](docs/door.md) ![title](docs/images/title.gif)\n"
                "[speed](docs/web.md#speed) [fence](docs/web.md#not-a-heading)\n"
                "[read](docs/web.md#kvxapp-read) [a link across\ntwo lines](docs/dos.md)\n")
            found = broken_links([root / "README.md"])
        self.assertEqual([f.split(": ", 1)[1] for f in found], [
            "docs/door.md (no such file)", "docs/images/title.gif (no such file)",
            "docs/web.md#speed (no such heading in web.md)",
            "docs/web.md#not-a-heading (no such heading in web.md)",
            "docs/dos.md (no such file)"])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    ROOT = pathlib.Path(sys.argv[1]).resolve()
    unittest.main(argv=sys.argv[:1], verbosity=2)
