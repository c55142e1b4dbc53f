#!/usr/bin/python3 -B
"""The page on a school's Apache, Debian's 2.4 (tests/web/apache_host.py),
in Chromium:

    apache_test.py PAGE SHOTS [GROUP…]

- three hosts: Apache as installed, with the lines of
  docs/guides/school-host.md in an .htaccess of the page's folder, and with
  them in a <Directory> block. In each the page opens from its folder,
  judges and is kept for use offline; a new version is found at the next
  visit; the page opens and judges again with Apache stopped; and the
  folder taken off the host (404) ends the offline copy;
- what each sends: the types; the gzip copies as they are on the disk;
  the big files small; with the lines, a year's caching for the hashed
  files, no-cache for index.html and sw.js, and the content security
  policy, under which the page runs with no violation; as installed,
  neither caching nor policy;
- a host that adds Content-Encoding: gzip to the gzip copies: the page
  still runs and is kept;
- what the docs warn of: an .htaccess under AllowOverride None is not
  read, one under an AllowOverride without FileInfo answers 500, and
  without mod_headers only the lines for the headers are skipped.
"""

import sys

sys.dont_write_bytecode = True

import json  # noqa: E402
import pathlib  # noqa: E402
import re  # noqa: E402
import shutil  # noqa: E402
import tempfile  # noqa: E402
import traceback  # noqa: E402
import urllib.error  # noqa: E402
import urllib.request  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import guide_lines  # noqa: E402
from apache_host import APACHE, DOCS_DIRECTORY, DOCS_HTACCESS, FOLDER, INSTALLED, Apache  # noqa: E402
from browsers import free_port, wait_for  # noqa: E402
from page_test import Checks, PageTest, graph_sentence, page_and_shots  # noqa: E402
from school_host import OFFLINE, VIOLATIONS, WORKERS, Tab, folder_caches, judged, with_version  # noqa: E402

YEAR = 'public, max-age=31536000, immutable'
# The type each kind of file must go out with.
TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.ttf': 'font/ttf',
         '.png': 'image/png', '.webmanifest': 'application/manifest+json'}
# A file this large is one of the big ones, which must reach the browser
# compressed: as its gzip copy, or at most this part of its size.
BIG, SMALL = 100_000, 0.6
# Room for an answer's headers.
HEADERS = 2000


def files_of(page):
    """The page's files as its service worker names them: (every file the
    page loads, sw.js among them; those with a gzip copy beside them)."""
    worker = (page / 'sw.js').read_text(encoding='utf-8')
    files = json.loads(re.search(r'^const FILES = (\[.*?\]);', worker, re.M | re.S).group(1))
    packed = re.search(r'^const PACKED = new Set\((\[.*?\])\);', worker, re.M | re.S)
    return files + ['sw.js'], json.loads(packed.group(1)) if packed else []


def sent(host, file):
    """What the host sends for a file of the page's folder to a client
    that takes gzip and brotli, as a browser does: (status, headers, the
    first two bytes of the body as sent)."""
    request = urllib.request.Request(host.address(FOLDER, file), headers={'Accept-Encoding': 'gzip, deflate, br'})
    try:
        with urllib.request.urlopen(request, timeout=20) as response:
            return response.status, response.headers, response.read(2)
    except urllib.error.HTTPError as error:
        return error.code, error.headers, b''


def docs_policy():
    """The content security policy of the docs' own section on it."""
    text = guide_lines.english('school-host')
    return re.search(r'^    (default-src .*)$', text.split('\n## Content security policy\n', 1)[1], re.M).group(1)


def what_is_sent(page, host, test, name, with_lines):
    """Types, the gzip copies, and the caching and policy headers, for
    every file of the page."""
    files, packed = files_of(page)
    wrong_types, encoded_copies, wrong_caching, policies = [], [], [], set()
    for file in files + [f'{f}.gz' for f in packed]:
        status, headers, start = sent(host, file)
        if file.endswith('.gz'):
            # As they are on the disk: gzip's own bytes, no encoding added.
            if status != 200 or headers.get('Content-Encoding') or start != b'\x1f\x8b':
                encoded_copies.append((file, status, headers.get('Content-Encoding'), start.hex()))
        else:
            kind = (headers.get('Content-Type') or '').split(';')[0]
            if status != 200 or kind != TYPES[pathlib.PurePath(file).suffix]:
                wrong_types.append((file, status, kind))
        # index.html and sw.js are the two names without a hash.
        wanted = ('no-cache' if file in ('index.html', 'sw.js') else YEAR) if with_lines else None
        if headers.get('Cache-Control') != wanted:
            wrong_caching.append((file, headers.get('Cache-Control')))
        policies.add(headers.get('Content-Security-Policy'))
    test.check(not wrong_types, f'{name}: every file goes out with its type (wrong: {wrong_types})')
    test.check(len(packed) > 0 and not encoded_copies,
               f'{name}: the {len(packed)} gzip copies go out as they are, no encoding added (else: {encoded_copies})')
    if with_lines:
        test.check(not wrong_caching, f"{name}: a year's caching for the hashed files, no-cache for index.html "
                                      f'and sw.js (else: {wrong_caching})')
        test.check(policies == {docs_policy()}, f"{name}: every file carries the docs' content security policy "
                                                f'({len(policies)} policies sent)')
    else:
        test.check(not wrong_caching and policies == {None},
                   f'{name}: no Cache-Control and no content security policy, as the docs say '
                   f'(sent: {wrong_caching}, {policies})')


def came_small(page, host, test, name):
    """The big files as the log has them sent on the first visit: each no
    larger than its gzip copy (or, without one, SMALL of its size), with
    HEADERS for the answer's headers."""
    files, packed = files_of(page)
    sizes = {FOLDER + f: (page / f).stat().st_size for f in files}
    # The program's script comes by its script element where the host's
    # policy forbids the page to run its copy (data/web/page/script.js), as
    # the host compresses it.
    limits = {FOLDER + f: (page / f'{f}.gz').stat().st_size if f in packed and not f.endswith('.js')
              else SMALL * sizes[FOLDER + f] for f in files}
    big = [(path, sent_bytes, sizes[path.removesuffix('.gz')]) for path, _, sent_bytes, _ in host.log()
           if sizes.get(path.removesuffix('.gz'), 0) > BIG]
    large = [entry for entry in big if entry[1] > limits[entry[0].removesuffix('.gz')] + HEADERS]
    program = max(sizes, key=sizes.get)
    test.check(any(path.startswith(program) for path, _, _ in big) and not large,
               f'{name}: the {len(big)} big files came compressed, '
               f'{sum(b for _, b, _ in big) / 1e6:.1f} MB for {sum(s for _, _, s in big) / 1e6:.1f} '
               f'(too large: {large})')


def hosts(page, shots, test, scratch):
    """Each mode: the page opens, judges, is kept, finds a new version,
    works with Apache stopped, and ends its copy at a 404."""
    newer = with_version(page, scratch / 'newer', 'newer')
    for mode, name in [(INSTALLED, 'Apache as installed'), (DOCS_HTACCESS, "Apache with the docs' .htaccess"),
                       (DOCS_DIRECTORY, "Apache with the docs' lines in <Directory>")]:
        host = Apache(free_port(), {FOLDER: page}, mode).start()
        tab = Tab()
        try:
            with_lines = mode != INSTALLED
            what_is_sent(page, host, test, name, with_lines)
            host.forget_log()
            tab.send('Log.enable')
            tab.send('Page.addScriptToEvaluateOnNewDocument', {'source': VIOLATIONS})
            t = PageTest(tab, host.address(), shots)
            seconds = t.start(f'{name}: the window')
            test.check(True, f'{name}: the window is up from {FOLDER} after {seconds:.1f} s')
            judged(test, t, name)
            state = tab.wait(OFFLINE, 60, f'{name}: the keeping to end')
            kept = folder_caches(tab)
            count = sum(len(paths) for paths in kept.values())
            test.check(state == 'kept' and len(kept) == 1 and count > 10,
                       f'{name}: kept for use offline ({state}, {count} files in {list(kept)})')
            came_small(page, host, test, name)
            if with_lines:
                violations = tab.evaluate('globalThis.policyViolations')
                logged = [m for m in tab.log() if 'Content Security Policy' in m or 'EvalError' in m]
                test.check(violations == [] and logged == [],
                           f'{name}: the page runs under the content security policy with no violation '
                           f'({violations}, {logged})')
            t.shot(f'apache-{mode}')

            host.restart(sites={FOLDER: newer})
            t.start(f'{name}: the new version')
            version = tab.evaluate('document.body.dataset.version || null')
            renewed = wait_for(lambda: [k for k in folder_caches(tab) if 'newer' in k and len(folder_caches(tab)) == 1],
                               60, f'{name}: the new version to be kept')
            test.check(version == 'newer' and bool(renewed),
                       f'{name}: the next visit finds the new version ({version}) and keeps it in place of the old')

            host.stop()
            t.start(f'{name}: the window with Apache stopped')
            version = tab.evaluate('document.body.dataset.version || null')
            test.check(version == 'newer' and t.judge('3 2 2 2 1', graph_sentence(5, 5)),
                       f'{name}, Apache stopped: the kept page ({version}) opens and judges 3 2 2 2 1')

            # The folder taken off the host.
            host.restart(sites={})
            tab.open(host.address())
            title = tab.wait("document.title.includes('404') && document.title", 20, f"{name}: the host's 404")
            workers = wait_for(lambda: FOLDER not in tab.evaluate(WORKERS) and tab.evaluate(WORKERS) or ['none'],
                               20, f'{name}: the worker to go')
            left = folder_caches(tab)
            test.check(FOLDER not in workers and not left and tab.evaluate("document.getElementById('screen') === null"),
                       f"{name}: the folder taken off (404) shows Apache's answer ({title!r}) and ends the copy "
                       f'(workers left: {workers}, caches left: {list(left)})')
        finally:
            tab.close()
            host.close()


def encoded_copies(page, shots, test, scratch):
    """A host that sends the gzip copies with Content-Encoding: gzip
    (AddEncoding x-gzip .gz, commented out in Debian's mime.conf): the
    browser unpacks them before the page sees them."""
    _, packed = files_of(page)
    host = Apache(free_port(), {FOLDER: page}, INSTALLED, server='AddEncoding x-gzip .gz').start()
    tab = Tab()
    try:
        encodings = {sent(host, f'{f}.gz')[1].get('Content-Encoding') for f in packed}
        t = PageTest(tab, host.address(), shots)
        t.start('the window with its copies sent encoded')
        judged(test, t, 'the gzip copies sent with Content-Encoding: gzip')
        state = tab.wait(OFFLINE, 60, 'the keeping of copies sent encoded')
        test.check(encodings == {'gzip'} and state == 'kept',
                   f'the gzip copies sent with Content-Encoding {encodings}: the page is kept ({state})')
    finally:
        tab.close()
        host.close()


def warnings(page, shots, test, scratch):
    """What the docs warn of when the server lacks what the lines need:
    (index.html, the program's gzip copy) each as (status, Cache-Control,
    a policy sent, charset utf-8 for index.html)."""
    _, packed = files_of(page)
    program = max(packed, key=lambda f: (page / f).stat().st_size) + '.gz'

    def answers(host):
        found = []
        for file in ('index.html', program):
            status, headers, _ = sent(host, file)
            found.append((status, headers.get('Cache-Control'), bool(headers.get('Content-Security-Policy')),
                          'charset=utf-8' in (headers.get('Content-Type') or '').lower() if file == 'index.html' else None))
        return found

    for what, settings, wanted in [
            ("an .htaccess under AllowOverride None (Debian's /var/www) is not read",
             {'allow_override': 'None'}, [(200, None, False, False), (200, None, False, None)]),
            ('an .htaccess under an AllowOverride without FileInfo makes every file answer 500',
             {'allow_override': 'AuthConfig'}, [(500, None, False, False), (500, None, False, None)]),
            ('without mod_headers the lines for the headers are skipped, the others still read',
             {'enabled': ()}, [(200, None, False, True), (200, None, False, None)])]:
        host = Apache(free_port(), {FOLDER: page}, DOCS_HTACCESS, **settings).start()
        try:
            found = answers(host)
            test.check(found == wanted, f'{what}: {found}')
        finally:
            host.close()


def main():
    page, shots = page_and_shots(sys.argv[1], sys.argv[2], 1500)
    if not pathlib.Path(APACHE).exists():
        sys.exit(f'FAIL: no {APACHE}: scripts/setup.sh web installs it')
    test = Checks()
    scratch = pathlib.Path(tempfile.mkdtemp(prefix='hh-apache-test-'))
    only = sys.argv[3:]
    try:
        # One copy of the page for the whole run, so that a rebuild of it
        # meanwhile changes nothing.
        copy = scratch / 'page'
        shutil.copytree(page, copy)
        files, packed = files_of(copy)
        missing = [f for f in files + [f'{f}.gz' for f in packed] if not (copy / f).is_file()]
        if missing:
            sys.exit(f'FAIL: the page in {page} is not whole (no {missing}): build it again with scripts/web.sh')
        for group in (hosts, encoded_copies, warnings):
            if only and group.__name__ not in only:
                continue
            print(f'-- {group.__name__}', flush=True)
            try:
                group(copy, shots, test, scratch)
            except Exception as error:
                traceback.print_exc()
                test.check(False, f'{group.__name__}: {error}')
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    test.finish(' on Apache')


if __name__ == '__main__':
    main()
