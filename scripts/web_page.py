#!/usr/bin/python3
"""Puts the page together from the program built for WebAssembly.

    web_page.py INSTALLED OUT ZIP VERSION

INSTALLED is the installation of the program built for WebAssembly
(havel-hakimi.js, .wasm, Qt's qtloader.js, Qt's licences and the relink kit,
as cmake/web.cmake installs them). OUT is emptied and then holds index.html and every file the
page needs, and nothing else; ZIP holds the same folder. Every file but
index.html and sw.js carries a hash of its content in its name, so that a
browser or the service worker never mixes files of two versions.

The IPA faces are cut to the characters of Japanese text (JIS X 0208, with
ASCII, Latin-1 and half-width katakana) and every character of the
program's own texts, which the script checks they hold. Their hinting is
left out, which halves them. A changed face may not keep the IPA names
(IPA Font License Agreement v1.0, Article 3.1 (4)): they are renamed, and
the program asks for them under their IPA names through substitutions.
"""

import hashlib
import json
import pathlib
import re
import shutil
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
# The icons that cmake/web.cmake draws: iOS's touch icon and the manifest's.
ICON_SIZES = (180, 192, 512)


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


def program_characters():
    """Every character beyond ASCII in the program's sources: its texts."""
    chars = set()
    for source in (CHECKOUT / 'src').rglob('*.cpp'):
        for literal in re.findall(r'QStringLiteral\("((?:[^"\\]|\\.)*)"\)', source.read_text(encoding='utf-8')):
            chars.update(c for c in literal if ord(c) > 0x7E)
    return chars


def cut_face(source, family, chars, target):
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.hinting = False
    options.notdef_outline = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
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


def hashed(path):
    """Renames path to carry the first 10 hex digits of its SHA-256."""
    digest = hashlib.sha256(path.read_bytes()).hexdigest()[:10]
    target = path.with_name(f'{path.stem}.{digest}{path.suffix}')
    path.rename(target)
    return target


def main():
    build, out, zip_path = (pathlib.Path(a) for a in sys.argv[1:4])
    version = sys.argv[4]
    web = CHECKOUT / 'data' / 'web'
    if out.exists():
        shutil.rmtree(out)
    (out / 'fonts').mkdir(parents=True)
    names = {}

    def add(source, name, transform=None):
        target = out / name
        if transform:
            transform(target)
        else:
            shutil.copyfile(source, target)
        names[name] = hashed(target).relative_to(out).as_posix()

    add(build / 'havel-hakimi.wasm', 'havel-hakimi.wasm')
    # The program's script names its wasm file.
    script = (build / 'havel-hakimi.js').read_text()
    if script.count('havel-hakimi.wasm') != 1:
        sys.exit('havel-hakimi.js does not name havel-hakimi.wasm exactly once')
    add(None, 'havel-hakimi.js', lambda t: t.write_text(script.replace('havel-hakimi.wasm', names['havel-hakimi.wasm'])))
    add(build / 'qtloader.js', 'qtloader.js')
    add(web / 'page.js', 'page.js')

    chars = japanese_characters() | program_characters()
    for file, (source, family) in FACES.items():
        add(None, f'fonts/{file}', lambda t, s=source, f=family: cut_face(s, f, chars, t))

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

    fonts = {pathlib.Path(file).name: names[f'fonts/{file}'] for file in FACES}
    page = (web / 'index.html').read_text(encoding='utf-8')
    for key, value in {'manifest': names['manifest.webmanifest'], 'icon192': names['icon-192.png'],
                       'icon180': names['icon-180.png'], 'qtloader': names['qtloader.js'],
                       'program': names['havel-hakimi.js'], 'page': names['page.js'],
                       'fonts': json.dumps(fonts).replace('"', '&quot;')}.items():
        page = page.replace(f'@{key}@', value)
    (out / 'index.html').write_text(page, encoding='utf-8')

    # The licences, which the page carries but never loads.
    licenses = out / 'licenses'
    shutil.copytree(build / 'qt-licenses', licenses / 'Qt')
    (licenses / 'IPA-fonts').mkdir()
    shutil.copyfile('/usr/share/doc/fonts-ipafont-gothic/copyright', licenses / 'IPA-fonts' / 'copyright')
    shutil.copytree(build / 'relink', licenses / 'relink')
    shutil.copyfile(web / 'LICENSES.txt', licenses / 'README.txt')

    # The service worker keeps every file that the page loads: all but the
    # licences. Never the folder's address: a host without a folder index
    # refuses it, and the worker answers it with the kept index.html.
    kept = ['index.html'] + sorted(names.values())
    build_id = hashlib.sha256(''.join(kept).encode()).hexdigest()[:12]
    worker = (web / 'sw.js').read_text(encoding='utf-8')
    worker = worker.replace('@version@', f'{version}-{build_id}').replace('@files@', json.dumps(kept))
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
