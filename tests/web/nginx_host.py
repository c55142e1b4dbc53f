"""A school's web host on this machine: Debian's nginx, run from a
configuration in a temporary folder, serving copies of the page under
folders of one site, on 127.0.0.1.

    host = Nginx(port, {'/math/havel-hakimi/': page}, http=INSTALLED)
    host.start(); …; host.stop()

The lines a teacher is given live in docs/guides/school-host.md, in its first
block marked nginx: docs_lines() reads them from there, so that the lines
tested are the lines printed (and those of docs/ja/school-host.md, which
must print the same: guide_lines.py).
"""

import os
import pathlib
import re
import shutil
import socket
import subprocess
import tempfile
import time

import guide_lines
from served_host import FOLDER, ServedHost  # noqa: F401 (FOLDER is imported from here too)

MODULES = ('ngx_http_brotli_filter_module.so',)

# nginx as Debian installs it: its types and gzip on (text/html only).
INSTALLED = """
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    gzip on;
"""
# A host that sends every file as it is on the disk.
RAW = """
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    gzip off;
"""


def docs_lines():
    """The teacher's lines for nginx: (lines for http {}, lines for the
    folder's location {})."""
    text = guide_lines.english('school-host')
    block = re.search(r'```nginx\n(.*?)```', text, re.S).group(1)
    http, location = block.split('location /math/havel-hakimi/ {')
    location = location.rsplit('}', 1)[0]
    return http, location


def docs_http():
    """nginx as installed, with the teacher's lines."""
    http, _ = docs_lines()
    return INSTALLED + http


class Nginx(ServedHost):
    """sites: {URL folder: local folder}. http: lines for http {};
    server: lines for server {} before the folders' locations; location:
    lines inside each folder's location (the teacher's, by default none);
    folder_index: whether a folder's address answers with its index.html."""

    def __init__(self, port, sites, http=INSTALLED, server='', location='', folder_index=True):
        self.port = port
        self.sites = dict(sites)
        self.http = http
        self.server = server
        self.location = location
        self.folder_index = folder_index
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix='hh-nginx-'))
        self.process = None

    def configuration(self):
        root = self.dir / 'www'
        if root.exists():
            shutil.rmtree(root)
        root.mkdir()
        for folder, local in self.sites.items():
            target = root / folder.strip('/')
            target.parent.mkdir(parents=True, exist_ok=True)
            target.symlink_to(pathlib.Path(local).resolve(), target_is_directory=True)
        temp = self.dir / 'temp'
        temp.mkdir(exist_ok=True)
        modules = ''.join(f'load_module /usr/lib/nginx/modules/{m};\n' for m in MODULES
                          if (pathlib.Path('/usr/lib/nginx/modules') / m).exists())
        locations = ''.join(f"""
        location {folder} {{
            {self.location}
        }}""" for folder in self.sites)
        # Root reads files under a private temporary folder only as root.
        user = 'user root;' if os.getuid() == 0 else ''
        return f"""{user}
worker_processes 1;
pid {self.dir}/nginx.pid;
error_log {self.dir}/error.log;
{modules}
events {{ worker_connections 256; }}
http {{
    {self.http}
    log_format counted '$request_uri $status $bytes_sent $sent_http_content_encoding';
    access_log {self.dir}/access.log counted;
    client_body_temp_path {temp}/body;
    proxy_temp_path {temp}/proxy;
    fastcgi_temp_path {temp}/fastcgi;
    uwsgi_temp_path {temp}/uwsgi;
    scgi_temp_path {temp}/scgi;
    sendfile on;
    server {{
        listen 127.0.0.1:{self.port};
        root {root};
        autoindex off;
        {'' if self.folder_index else 'index no-folder-index;'}
        {self.server}
        {locations}
    }}
}}
"""

    def start(self):
        conf = self.dir / 'nginx.conf'
        conf.write_text(self.configuration())
        (self.dir / 'access.log').write_text('')
        self.process = subprocess.Popen(['nginx', '-c', str(conf), '-p', str(self.dir), '-g', 'daemon off;'],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + 15
        while True:
            if self.process.poll() is not None:
                raise RuntimeError(f'nginx did not start: {self.process.stderr.read()}')
            try:
                with socket.create_connection(('127.0.0.1', self.port), timeout=1):
                    break
            except OSError:
                if time.monotonic() > deadline:
                    raise RuntimeError('nginx does not listen')
                time.sleep(0.05)
        return self

    def restart(self, **changes):
        """Stops nginx and starts it again at the same address, with some
        of its settings changed."""
        self.stop()
        for name, value in changes.items():
            setattr(self, name, value)
        return self.start()
