#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The web build's two figures: the site's size (each file as served and gzipped), and the time
from navigation to the first frame on the canvas in headless Chromium, from a local static
server, with the browser's cache off (a first visit) and on (a visit again).

usage: /usr/bin/python3 bench/web_bench.py [SITE_DIR] [LOADS]"""

import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from devtools_page import Browser, StaticSite  # noqa: E402


def site_size(site):
    total_raw = total_gzip = 0
    print(f"{'file':<14} {'bytes':>9} {'gzipped':>9}")
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gzip += packed
        print(f"{name:<14} {len(data):>9} {packed:>9}")
    print(f"{'all':<14} {total_raw:>9} {total_gzip:>9}   (goal: under 300 KB gzipped)")


def first_frame_ms(browser, url):
    browser.call("Page.navigate", url="about:blank")
    browser.wait_for("location.href === 'about:blank'")
    browser.call("Page.navigate", url=url)
    # performance.now() counts from the navigation's start.
    return browser.wait_for(f"location.href === {url!r} && window.kvxFirstFrameMs", seconds=30)


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build-web"
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    site_size(site)
    server = StaticSite(site)
    browser = Browser()
    try:
        url = server.url + "index.html?clock=1991-05-21T09:04:07.02"
        for cache in (False, True):
            browser.call("Network.enable")
            browser.call("Network.setCacheDisabled", cacheDisabled=not cache)
            first_frame_ms(browser, url)  # the browser's own first start is not the page's
            times = [first_frame_ms(browser, url) for _ in range(loads)]
            print(f"navigation to first frame, cache {'on ' if cache else 'off'}: "
                  f"median {statistics.median(times):.0f} ms, min {min(times):.0f}, "
                  f"max {max(times):.0f} ({loads} loads; goal: under 300 ms)")
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    main()
