#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""CPU time of the page while the program waits for a key. First side by side: the page in the
form (the cursor blinking in the Handle field, the audio started by the keys that got there,
left alone) in one headless browser, and a bare page whose canvas only blinks one row at the
cursor's rate (what the browser itself spends on showing that change) in another of the same
kind, measured over the same seconds, three rounds; the renderer processes' CPU time (where the
program and the page's drawing run; in Firefox every process) is read from /proc, and the ratio
of the two printed. Then, in Chromium, one after the other: the page at the start-up report and
bare pages (a canvas that never changes, one blinking with a plain context), and
bench/window_idle_cpu.sh measures kvxapp --window at its start-up report.

usage: /usr/bin/python3 bench/web_idle_cpu.py [--browser=chromium|firefox] SITE_DIR KVXAPP_BINARY
       [SECONDS]"""

import os
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "web"))
from devtools_page import Browser  # noqa: E402
from page_driver import StaticSite, browser_argument, open_browser, type_keys  # noqa: E402

HZ = os.sysconf("SC_CLK_TCK")


def processes_of(root):
    """The process ids under `root` (its children, theirs, ...), with their command lines."""
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{name}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        children.setdefault(parent, []).append((int(name), command))
    found, todo = [], [root]
    while todo:
        for pid, command in children.get(todo.pop(), []):
            found.append((pid, command))
            todo.append(pid)
    return found


def cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime, stime
    except OSError:
        return 0


def kind_of(command):
    for kind in ("renderer", "gpu-process", "utility", "zygote"):
        if f"--type={kind}" in command:
            return kind
    return "browser"


def measure(browser, seconds):
    """Per kind of Chromium process: the percentage of one core used over `seconds`."""
    processes = [(browser.process.pid, "")] + processes_of(browser.process.pid)
    before = {pid: cpu_ticks(pid) for pid, _ in processes}
    time.sleep(seconds)
    used = {}
    for pid, command in processes:
        kind = kind_of(command)
        used[kind] = used.get(kind, 0) + cpu_ticks(pid) - before[pid]
    return {kind: 100.0 * ticks / HZ / seconds for kind, ticks in used.items()}


def report(what, seconds, used):
    others = ", ".join(f"{kind} {used.get(kind, 0):.2f} %" for kind in ("gpu-process", "browser"))
    print(f"page, {what}, {seconds} s: renderer {used.get('renderer', 0):.2f} % of one core "
          f"({others})")


# For comparison, bare pages with a 720x400 canvas: one that never changes (the floor: a page
# that shows a still picture), and one that changes one text row's band as often as the cursor
# blinks (every 8 frames of the VGA's 70.09 a second) and nothing else, with the page's own
# kind of context and with a plain one (what Chromium itself spends on showing each change).
def canvas_page(context_options, blinks):
    script = f"const g = c.getContext('2d', {{{context_options}}});"
    if blinks:
        script += ("let on = 0; setInterval(() => { g.fillStyle = (on ^= 1) ? '%23aaa' : '%23000';"
                   " g.fillRect(0, 208, 720, 16); }, 8000 / 70.09);")
    return f"data:text/html,<canvas id=c width=720 height=400></canvas><script>{script}</script>"


BARE_PAGES = [
    ("a bare canvas that never changes", canvas_page("alpha: false", False)),
    ("a bare canvas blinking one row, a plain context", canvas_page("alpha: false", True)),
]


def renders_pages(command):
    """Whether the process is where a page's scripts and drawing run: Chromium's renderers,
    Firefox's content processes for tabs."""
    return "--type=renderer" in command or ("-contentproc" in command and " tab" in command)


def tree_ticks(browser, renderers_only):
    """CPU ticks so far of the browser's processes (only those that render pages, when
    asked)."""
    processes = [(browser.process.pid, "")] + processes_of(browser.process.pid)
    return sum(cpu_ticks(pid) for pid, command in processes
               if not renderers_only or renders_pages(command))


def side_by_side(site, rounds, seconds, name):
    """The page waiting in the form's first field and a bare canvas blinking one row at the
    cursor's rate, each in a browser of its own, measured over the same seconds, `rounds` times;
    the percentages of one core of each over all rounds (the renderers, and every process)."""
    server = StaticSite(site)
    page, bare = open_browser(name), open_browser(name)
    try:
        url = server.url + "index.html?clock=1991-05-21T09:04:07.02"
        page.open(url, "document.getElementById('screen-text').textContent"
                       ".includes('Press any key to continue...')", what="the report")
        type_keys(page, "{Enter}{Enter}{Enter}")
        page.wait_for("document.getElementById('screen-text').textContent"
                      ".includes('At the cursor: Handle')", seconds=60, what="the form")
        bare.navigate(canvas_page("alpha: false, desynchronized: true", True))
        time.sleep(2)  # past the second of silence after which the audio sleeps
        totals = {"page": [0, 0], "bare": [0, 0]}
        for _ in range(rounds):
            before = {k: (tree_ticks(b, True), tree_ticks(b, False))
                      for k, b in (("page", page), ("bare", bare))}
            time.sleep(seconds)
            for k, b in (("page", page), ("bare", bare)):
                totals[k][0] += tree_ticks(b, True) - before[k][0]
                totals[k][1] += tree_ticks(b, False) - before[k][1]
        span = rounds * seconds
        return {k: [100.0 * t / HZ / span for t in v] for k, v in totals.items()}
    finally:
        page.close()
        bare.close()
        server.close()


def main():
    browser_name = browser_argument(sys.argv)
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    site, kvxapp = sys.argv[1], sys.argv[2]
    seconds = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    used = side_by_side(site, 3, seconds, browser_name)
    print(f"{browser_name}, side by side, 3 x {seconds} s: the page waiting in the form "
          f"{used['page'][0]:.2f} % of one core (where pages render; all processes "
          f"{used['page'][1]:.2f} %), "
          f"a bare canvas blinking one row {used['bare'][0]:.2f} % "
          f"(all processes {used['bare'][1]:.2f} %): "
          f"{used['page'][0] / max(used['bare'][0], 0.01):.2f} times")
    if browser_name != "chromium":
        return
    server = StaticSite(site)
    browser = Browser()
    try:
        url = server.url + "index.html?clock=1991-05-21T09:04:07.02"
        browser.call("Page.navigate", url=url)
        browser.wait_for("document.getElementById('screen-text').textContent"
                         ".includes('Press any key to continue...')", what="the report")
        time.sleep(1)  # the page's own start settles
        report("the start-up report", seconds, measure(browser, seconds))
        for what, page in BARE_PAGES:
            browser.call("Page.navigate", url=page)
            time.sleep(1)
            report(what, seconds, measure(browser, seconds))
    finally:
        browser.close()
        server.close()
    window = subprocess.run([os.path.join(here, "window_idle_cpu.sh"), kvxapp, str(seconds)],
                            capture_output=True, text=True)
    print("window, the start-up report: " + (window.stdout.strip() or window.stderr.strip()))


if __name__ == "__main__":
    main()
