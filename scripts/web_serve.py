#!/usr/bin/python3
"""Serves the page on this machine, as a static host would:

    web_serve.py FOLDER [--port N] [--quiet]
    web_serve.py FOLDER --precompress

Binds 127.0.0.1 only and prints the address. Files go out with their proper
types (application/wasm above all), compressed with brotli (at its best,
quality 11) or gzip where the browser accepts it, and with Cache-Control:
no-cache, as many school hosts send, so that the browser asks again on
every visit. Only files within FOLDER are served.

Brotli at quality 11 takes most of a minute for the program: what it makes
is kept in ~/.cache/havel-hakimi/served (or $HH_QT_CACHE/served) under the
hash of the file's content, and --precompress makes it ahead, as
scripts/web.sh does after each build.
"""

import argparse
import functools
import gzip
import hashlib
import os
import http.server
import io
import pathlib
import sys

try:
    import brotli
except ImportError:
    brotli = None

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.html': 'text/html; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
    '.ttf': 'font/ttf',
    '.png': 'image/png',
    '.txt': 'text/plain; charset=utf-8',
}


CACHE = pathlib.Path(os.environ.get('HH_QT_CACHE') or
                     pathlib.Path(os.environ.get('XDG_CACHE_HOME') or pathlib.Path.home() / '.cache') / 'havel-hakimi'
                     ) / 'served'
COMPRESSED = ('.wasm', '.js', '.html', '.webmanifest', '.ttf', '.txt')


def compressed(path, encoding):
    data = path.read_bytes()
    kept = CACHE / f'{hashlib.sha256(data).hexdigest()}.{encoding}'
    if kept.is_file():
        return kept.read_bytes()
    if encoding == 'br':
        result = brotli.compress(data, quality=11)
    else:
        result = gzip.compress(data, compresslevel=9, mtime=0)
    CACHE.mkdir(parents=True, exist_ok=True)
    partial = kept.with_suffix(f'.{os.getpid()}.partial')
    partial.write_bytes(result)
    partial.replace(kept)
    return result


def precompress(folder):
    """Makes the compressed copies of every file of folder ahead, and drops
    those that earlier builds left."""
    kept = set()
    for path in sorted(folder.rglob('*')):
        if path.is_file() and path.suffix in COMPRESSED:
            digest = hashlib.sha256(path.read_bytes()).hexdigest()
            for encoding in ('br', 'gzip') if brotli else ('gzip',):
                compressed(path, encoding)
                kept.add(f'{digest}.{encoding}')
    for old in CACHE.iterdir():
        if old.name not in kept:
            old.unlink()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = pathlib.Path(self.translate_path(self.path))
        if path.is_dir():
            path = path / 'index.html'
        accepted = {e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')}
        encoding = 'br' if brotli and 'br' in accepted else 'gzip' if 'gzip' in accepted else None
        if not path.is_file() or encoding is None or path.suffix not in COMPRESSED:
            return super().send_head()
        body = compressed(path, encoding)
        # Browsers ask again for each file (no-cache); an unchanged one costs
        # a "not modified" without its body.
        tag = f'"{hashlib.sha256(body).hexdigest()[:20]}-{encoding}"'
        if tag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header('ETag', tag)
        self.send_header('Content-Type', self.guess_type(str(path)))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        if self.command == 'HEAD':
            return None
        return io.BytesIO(body)

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--quiet', action='store_true')
    parser.add_argument('--precompress', action='store_true')
    args = parser.parse_args()
    folder = pathlib.Path(args.folder).resolve()
    if not (folder / 'index.html').is_file():
        sys.exit(f'{folder} holds no index.html: build the page with scripts/web.sh first')
    if args.precompress:
        precompress(folder)
        return
    handler = functools.partial(Handler, directory=str(folder))
    with http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler) as server:
        server.verbose = not args.quiet
        print(f'The page is at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C ends the server)', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
