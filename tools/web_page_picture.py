#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The README's picture of the page: a Courier's application typed into the page in headless
Chromium, captured at its end (the last screen, the download link and the file's text).

usage: /usr/bin/python3 tools/web_page_picture.py SITE_DIR OUT.png"""

import base64
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from devtools_page import Browser, StaticSite, type_keys  # noqa: E402
from page_test import COURIER  # noqa: E402


def main():
    site, out = sys.argv[1], sys.argv[2]
    server = StaticSite(site)
    browser = Browser(width=1100, height=900)
    try:
        browser.call("Page.navigate", url=server.url + "index.html?clock=1991-05-21T09:04:07.02")
        browser.wait_for("window.kvxFirstFrameMs !== undefined")
        type_keys(browser, COURIER)
        browser.wait_for("!document.getElementById('download').hidden", seconds=60)
        height = browser.evaluate("document.documentElement.scrollHeight")
        browser.call("Emulation.setDeviceMetricsOverride", width=1100, height=height,
                     deviceScaleFactor=1, mobile=False)
        shot = browser.call("Page.captureScreenshot", format="png")
        with open(out, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    main()
