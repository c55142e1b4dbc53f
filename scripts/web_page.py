#!/usr/bin/python3
"""Puts the page together from the program built for WebAssembly.

    web_page.py INSTALLED OUT ZIP VERSION [--program WASM [--rest WASM]]

INSTALLED is the installation of the program built for WebAssembly
(havel-hakimi.js, .wasm, Qt's qtloader.js, Qt's licences and the relink kit,
as cmake/web.cmake installs them). --program puts another module in the
place of its havel-hakimi.wasm, and --rest adds the rest of a program split
in two (scripts/web_split.py): the page then loads the first part before
the window and the rest behind it. OUT is emptied and then holds index.html and every file the
page needs, and nothing else; ZIP holds the same folder. Every file but
index.html and sw.js carries a hash of its content in its name, so that a
browser or the service worker never mixes files of two versions.

The faces come in two cuts each. The first holds what the window needs
before it is drawn: the program's own texts, ASCII and full-width ASCII,
kana and punctuation (about 0.1 MB for both IPA faces). The later cut, which
the page loads once the window is up, holds every character of Japanese text
(JIS X 0208, with ASCII, Latin-1 and half-width katakana) and takes the
first one's place. The IPA faces' hinting is left out, which halves them. A
changed face may not keep the IPA names (IPA Font License Agreement v1.0,
Article 3.1 (4)): they are renamed, and the program asks for them under
their IPA names through substitutions. DejaVu Sans, Qt's own face for the
boxes' Latin text, is cut the same way, from the file Qt ships, and keeps
its name and hinting.

The program and its faces are also written compressed with gzip (by Zopfli)
beside the plain files (NAME.gz; --quick: by gzip -9): the page fetches those and
decompresses them itself where the browser can, so that a host that
compresses nothing still sends little.
"""

import argparse
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys
import zipfile

from fontTools import subset
from fontTools.ttLib import TTFont

CHECKOUT = pathlib.Path(__file__).resolve().parent.parent
FACES = {
    # file in the page's file system: (IPA face, new family name)
    'gothic.ttf': ('/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf', 'Havel-Hakimi Gothic'),
    'mincho.ttf': ('/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf', 'Havel-Hakimi Mincho'),
}
# Qt's own face (the boxes' Latin text), kept beside Qt by
# scripts/web_toolchain.sh: (file in the page's file system, file in the
# installed folder).
SANS = ('sans.ttf', 'qt-fonts/DejaVuSans.ttf')
# The icons that cmake/web.cmake draws: iOS's touch icon and the manifest's.
ICON_SIZES = (180, 192, 512)
# The page's script, one module a job in data/web/page/, put together in
# this order into one file (page.js), so that they cost the page no request
# and no round trip more than one script: each module sees those before it.
PAGE_MODULES = ('notes', 'offline', 'input', 'interface', 'checks', 'fetching', 'progress', 'script', 'faces', 'rest',
                'start')
# What the page fetches itself, compressed where the browser can decompress
# it: the program, its faces and the program's script (Emscripten's, which
# the page runs from its decompressed copy where the host's content policy
# lets it, data/web/page/script.js). Qt's loader and the page's own script
# come by the page's script elements, as the host sends them.
COMPRESSED = ('.wasm', '.ttf')
PACKED_SCRIPTS = ('havel-hakimi.js',)


def japanese_characters():
    """JIS X 0208 (every character that EUC-JP's two-byte codes name), ASCII,
    Latin-1 and half-width katakana."""
    chars = set()
    for first in range(0xA1, 0xFF):
        for second in range(0xA1, 0xFF):
            try:
                chars.add(bytes([first, second]).decode('euc_jp'))
            except UnicodeDecodeError:
                pass
    chars.update(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0xA0, 0x100))
    chars.update(chr(c) for c in range(0xFF61, 0xFFA0))
    return chars


def first_characters():
    """What the window shows before the rest of the faces has come: ASCII,
    full-width ASCII, kana, Japanese and general punctuation, and the
    program's own texts."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for first, last in ((0xFF01, 0xFF5E), (0x3000, 0x303F), (0x3041, 0x309F), (0x30A0, 0x30FF),
                        (0x2010, 0x2027), (0x2030, 0x203B)):
        chars.update(chr(c) for c in range(first, last + 1))
    return chars | program_characters()


def program_characters():
    """Every character beyond ASCII in the program's sources: its texts."""
    chars = set()
    for source in (CHECKOUT / 'src').rglob('*.cpp'):
        for literal in re.findall(r'QStringLiteral\("((?:[^"\\]|\\.)*)"\)', source.read_text(encoding='utf-8')):
            chars.update(c for c in literal if ord(c) > 0x7E)
    return chars


def subset_of(source, chars, hinting):
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.hinting = hinting
    options.notdef_outline = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    return font


def cut_sans(source, chars, target):
    """Qt's DejaVu Sans cut to chars, under its own name (its licence asks
    a new name only of a face named Bitstream or Vera)."""
    subset_of(source, chars, hinting=True).save(target)


def cut_face(source, family, chars, target):
    font = subset_of(source, chars, hinting=False)
    missing = sorted(c for c in program_characters() if ord(c) not in font.getBestCmap())
    if missing:
        sys.exit(f'{source} lacks characters of the program: {"".join(missing)}')
    postscript = family.replace(' ', '').replace('-', '')
    names = font['name']
    for record in list(names.names):
        if record.nameID in (1, 16):
            names.setName(family, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID in (4, 18):
            names.setName(family, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(postscript, 6, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            names.setName(f'{postscript}: cut from {pathlib.Path(source).name} for the Havel-Hakimi page',
                          3, record.platformID, record.platEncID, record.langID)
    font.save(target)


def page_script(folder):
    """The page's modules in one script."""
    found = {p.stem for p in folder.glob('*.js')}
    if found != set(PAGE_MODULES):
        sys.exit(f'{folder} holds {sorted(found)}, the page is put together from {PAGE_MODULES}')
    modules = [f'// ---- {name}.js\n' + (folder / f'{name}.js').read_text(encoding='utf-8') for name in PAGE_MODULES]
    return ("// Starts the program in the page and stands in for what a desktop gives it\n"
            "// (data/web/page/, put together by scripts/web_page.py).\n"
            "'use strict';\n(() => {\n" + '\n'.join(modules) + '})();\n')


def gzip_copy(path, quick=False):
    """path's gzip copy, as Zopfli writes it: ordinary gzip, which every
    browser's DecompressionStream takes, 5 % smaller than gzip -9 writes
    it (1.37 MB against 1.44 for the program's first part), in about two
    seconds a megabyte. quick: gzip -9 (for a page that is only tried)."""
    if quick:
        return gzip.compress(path.read_bytes(), compresslevel=9, mtime=0)
    if not shutil.which('zopfli'):
        sys.exit('zopfli is missing (scripts/setup.sh web-toolchain installs it)')
    return subprocess.run(['zopfli', '--i5', '-c', str(path)], check=True, stdout=subprocess.PIPE).stdout


def hashed(path):
    """Renames path to carry the first 10 hex digits of its SHA-256."""
    digest = hashlib.sha256(path.read_bytes()).hexdigest()[:10]
    target = path.with_name(f'{path.stem}.{digest}{path.suffix}')
    path.rename(target)
    return target


def main():
    parser = argparse.ArgumentParser()
    for name in ('installed', 'out', 'zip'):
        parser.add_argument(name, type=pathlib.Path)
    parser.add_argument('version')
    parser.add_argument('--program', type=pathlib.Path)
    parser.add_argument('--rest', type=pathlib.Path)
    parser.add_argument('--quick', action='store_true')
    args = parser.parse_args()
    build, out, zip_path, version = args.installed, args.out, args.zip, args.version
    web = CHECKOUT / 'data' / 'web'
    if out.exists():
        shutil.rmtree(out)
    (out / 'fonts' / 'later').mkdir(parents=True)
    names = {}
    sizes = {}

    def add(source, name, transform=None):
        target = out / name
        if transform:
            transform(target)
        else:
            shutil.copyfile(source, target)
        final = hashed(target)
        names[name] = final.relative_to(out).as_posix()
        sizes[names[name]] = final.stat().st_size
        if final.suffix in COMPRESSED or name in PACKED_SCRIPTS:
            packed = final.with_name(final.name + '.gz')
            packed.write_bytes(gzip_copy(final, args.quick))
            sizes[names[name] + '.gz'] = packed.stat().st_size

    add(args.program or build / 'havel-hakimi.wasm', 'havel-hakimi.wasm')
    if args.rest:
        add(args.rest, 'havel-hakimi-rest.wasm')
    # The program's script names its wasm file.
    script = (build / 'havel-hakimi.js').read_text()
    if script.count('havel-hakimi.wasm') != 1:
        sys.exit('havel-hakimi.js does not name havel-hakimi.wasm exactly once')
    add(None, 'havel-hakimi.js', lambda t: t.write_text(script.replace('havel-hakimi.wasm', names['havel-hakimi.wasm'])))
    add(build / 'qtloader.js', 'qtloader.js')
    add(None, 'page.js', lambda t: t.write_text(page_script(web / 'page'), encoding='utf-8'))

    first = first_characters()
    later = japanese_characters() | program_characters()
    for file, (source, family) in FACES.items():
        add(None, f'fonts/{file}', lambda t, s=source, f=family: cut_face(s, f, first, t))
        add(None, f'fonts/later/{file}', lambda t, s=source, f=family: cut_face(s, f, later, t))
    sans = build / SANS[1]
    add(None, f'fonts/{SANS[0]}', lambda t: cut_sans(sans, first, t))
    add(sans, f'fonts/later/{SANS[0]}')   # whole, as Qt ships it

    for size in ICON_SIZES:
        add(build / f'icon-{size}.png', f'icon-{size}.png')
    manifest = {
        'id': './',
        'name': 'Ｈａｖｅｌ-Ｈａｋｉｍｉ の判定法',
        'short_name': 'Havel-Hakimi',
        'description': '次数の列からグラフが存在するかどうかを Havel-Hakimi の判定法で判定し、グラフを描きます。',
        'lang': 'ja',
        'start_url': './',
        'scope': './',
        'display': 'standalone',
        'background_color': '#d8d8d8',
        'theme_color': '#eeeeee',
        'icons': [{'src': names[f'icon-{size}.png'], 'sizes': f'{size}x{size}', 'type': 'image/png'}
                  for size in ICON_SIZES if size != 180],
    }
    add(None, 'manifest.webmanifest',
        lambda t: t.write_text(json.dumps(manifest, ensure_ascii=False, indent=2) + '\n', encoding='utf-8'))

    # What the page loads, by the names the program asks for them under:
    # before the window, and once it is up; each file with its size, and
    # its compressed copy's.
    faces = list(FACES) + [SANS[0]]
    described = lambda name: {'file': name, 'size': sizes[name], 'packed': sizes.get(name + '.gz')}
    loads = {
        'program': described(names['havel-hakimi.wasm']),
        'fonts': {file: described(names[f'fonts/{file}']) for file in faces},
        'later': {file: described(names[f'fonts/later/{file}']) for file in faces},
    }
    if args.rest:
        loads['rest'] = described(names['havel-hakimi-rest.wasm'])
    loads['script'] = described(names['havel-hakimi.js'])
    page = (web / 'index.html').read_text(encoding='utf-8')
    for key, value in {'manifest': names['manifest.webmanifest'], 'icon192': names['icon-192.png'],
                       'icon180': names['icon-180.png'], 'qtloader': names['qtloader.js'],
                       'program': names['havel-hakimi.js'], 'page': names['page.js'],
                       'loads': json.dumps(loads).replace('"', '&quot;')}.items():
        page = page.replace(f'@{key}@', value)
    (out / 'index.html').write_text(page, encoding='utf-8')

    # The licences, which the page carries but never loads.
    licenses = out / 'licenses'
    shutil.copytree(build / 'qt-licenses', licenses / 'Qt')
    (licenses / 'IPA-fonts').mkdir()
    shutil.copyfile('/usr/share/doc/fonts-ipafont-gothic/copyright', licenses / 'IPA-fonts' / 'copyright')
    (licenses / 'DejaVu-fonts').mkdir()
    shutil.copyfile(build / 'qt-fonts' / 'DEJAVU-LICENSE', licenses / 'DejaVu-fonts' / 'LICENSE')
    shutil.copytree(build / 'relink', licenses / 'relink')
    shutil.copyfile(web / 'LICENSES.txt', licenses / 'README.txt')

    # The service worker keeps every file that the page loads: all but the
    # licences. Never the folder's address: a host without a folder index
    # refuses it, and the worker answers it with the kept index.html.
    # Of a file with a compressed copy it keeps the one the page loaded
    # (data/web/sw.js).
    kept = ['index.html'] + sorted(names.values())
    packed = sorted(name for name in names.values() if name + '.gz' in sizes)
    build_id = hashlib.sha256(''.join(kept).encode()).hexdigest()[:12]
    worker = (web / 'sw.js').read_text(encoding='utf-8')
    worker = worker.replace('@version@', f'{version}-{build_id}').replace('@files@', json.dumps(kept))
    worker = worker.replace('@packed@', json.dumps(packed))
    (out / 'sw.js').write_text(worker, encoding='utf-8')

    folder = f'havel-hakimi-{version}-web'
    zip_path.unlink(missing_ok=True)
    with zipfile.ZipFile(zip_path, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in sorted(out.rglob('*')):
            if path.is_file():
                archive.write(path, f'{folder}/{path.relative_to(out).as_posix()}')
    print(f'{out}: {sum(p.stat().st_size for p in out.rglob("*") if p.is_file()) / 1e6:.1f} MB; {zip_path}')


if __name__ == '__main__':
    main()
