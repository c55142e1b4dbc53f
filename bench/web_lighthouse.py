#!/usr/bin/python3
"""Lighthouse on the page, served as a school's nginx serves it (Debian's
nginx with the lines of docs/guides/school-host.md, tests/web/nginx_host.py),
in its mobile and its desktop profile, with Debian's Chromium:

    bench/web_lighthouse.py [PAGE] [--report FOLDER]

Installs the pinned Lighthouse from npm into build/bench-node the first time.
Prints, per profile, the four scores (performance, accessibility, best
practices, SEO) and the metrics, and every audit that did not pass in the
last three categories. Figures, not assertions: they are recorded in
docs/records/accessibility.md. The page draws its window on a canvas, so
Lighthouse's largest contentful paint is the loading note's, not the
window's; bench/web_page.py measures the window.
"""

import argparse
import json
import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
CHECKOUT = HERE.parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(CHECKOUT / 'tests' / 'web'))
from browsers import free_port  # noqa: E402
from nginx_host import FOLDER, Nginx, docs_http, docs_lines  # noqa: E402

LIGHTHOUSE = 'lighthouse@12.2.3'
TOOLS = CHECKOUT / 'build' / 'bench-node'
CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo']
METRICS = ['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'total-blocking-time',
           'cumulative-layout-shift', 'interactive']


def lighthouse():
    binary = TOOLS / 'node_modules' / '.bin' / 'lighthouse'
    if not binary.exists():
        subprocess.run(['npm', 'install', '--prefix', str(TOOLS), '--no-audit', '--no-fund', '--no-save',
                        '--save-exact', LIGHTHOUSE], check=True, stdout=subprocess.DEVNULL)
    return binary


def run(binary, address, profile, report):
    settings = ['--preset=desktop'] if profile == 'desktop' else []
    out = report / f'lighthouse-{profile}.json'
    env = dict(os.environ, CHROME_PATH='/usr/bin/chromium')
    subprocess.run([str(binary), address, *settings, '--output=json', f'--output-path={out}', '--quiet',
                    '--chrome-flags=--headless=new --no-sandbox', f'--only-categories={",".join(CATEGORIES)}'],
                   check=True, env=env)
    return json.loads(out.read_text())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('page', nargs='?', default=str(CHECKOUT / 'build' / 'web'))
    parser.add_argument('--report', help='a folder for the JSON reports (a temporary one by default)')
    args = parser.parse_args()
    page = pathlib.Path(args.page).resolve()
    report = pathlib.Path(args.report or tempfile.mkdtemp(prefix='hh-lighthouse-'))
    report.mkdir(parents=True, exist_ok=True)
    binary = lighthouse()
    _, location = docs_lines()
    host = Nginx(free_port(), {FOLDER: page}, http=docs_http(), location=location).start()
    try:
        for profile in ('mobile', 'desktop'):
            result = run(binary, host.address(), profile, report)
            scores = ', '.join(f'{c} {round(result["categories"][c]["score"] * 100)}' for c in CATEGORIES)
            print(f'{profile}: {scores}')
            audits = result['audits']
            print('    ' + ', '.join(f'{m} {audits[m]["displayValue"]}' for m in METRICS))
            for category in CATEGORIES[1:]:
                for ref in result['categories'][category]['auditRefs']:
                    audit = audits[ref['id']]
                    if ref['weight'] and audit['score'] is not None and audit['score'] < 1:
                        print(f'    {category} misses {ref["id"]}: {audit["title"]}')
        print(f'reports: {report}')
    finally:
        host.close()


if __name__ == '__main__':
    main()
