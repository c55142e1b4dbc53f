"""A school's web host on this machine: Debian's Apache 2.4, run from a
configuration of its own in a temporary folder, serving copies of the page
under folders of one site, on 127.0.0.1.

    host = Apache(port, {'/math/havel-hakimi/': page}, INSTALLED)
    host.start(); …; host.stop()

Its modes:
- INSTALLED: Apache as `apt install apache2` leaves it: the modules Debian
  enables, each with its own .conf from /etc/apache2/mods-available (read
  there, not copied), /etc/mime.types, and the folders as Debian's /var/www
  has them (AllowOverride None);
- DOCS_HTACCESS: that, with the teacher's lines of
  docs/guides/school-host.md in an .htaccess in the page's folder, and the
  modules and the AllowOverride the docs ask the administrator for;
- DOCS_DIRECTORY: the same lines in a <Directory> block of the server's
  configuration instead.

The lines, the modules (a2enmod) and the AllowOverride are read from the
docs' Apache section, so that what is tested is what is printed, in English
and in Japanese alike (guide_lines.py).

Apache's parent runs as the current user; when that is root, its children
run as www-data, as Debian's envvars have them (Apache refuses to serve as
root), so the copies are made readable to everyone.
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

APACHE = '/usr/sbin/apache2'
MODULES = pathlib.Path('/usr/lib/apache2/modules')
AVAILABLE = pathlib.Path('/etc/apache2/mods-available')
# What /etc/apache2/mods-enabled holds after `apt install apache2` on
# Debian 12 (Apache 2.4): no headers, expires or brotli among them.
ENABLED = ('mpm_event', 'access_compat', 'alias', 'auth_basic', 'authn_core', 'authn_file', 'authz_core',
           'authz_host', 'authz_user', 'autoindex', 'deflate', 'dir', 'env', 'filter', 'mime', 'negotiation',
           'reqtimeout', 'setenvif', 'status')

INSTALLED = 'installed'
DOCS_HTACCESS = 'docs-htaccess'
DOCS_DIRECTORY = 'docs-directory'
MODES = (INSTALLED, DOCS_HTACCESS, DOCS_DIRECTORY)


def docs_section():
    text = guide_lines.english('school-host')
    return text.split('\n## Apache\n', 1)[1].split('\n## ', 1)[0]


def docs_lines():
    """The teacher's lines for Apache: the first block marked apache of the
    docs' Apache section."""
    return re.search(r'```apache\n(.*?)```', docs_section(), re.S).group(1)


def docs_modules():
    """The modules the docs have the administrator enable (a2enmod)."""
    return tuple(m for line in re.findall(r'^\s*a2enmod (.+)$', docs_section(), re.M) for m in line.split())


def docs_override():
    """The AllowOverride the docs ask for the page's folder, for an
    .htaccess."""
    return re.search(r'^\s*AllowOverride (.+)$', docs_section(), re.M).group(1).strip()


class Apache(ServedHost):
    """sites: {URL folder: local folder}, each copied under the site's
    document root. mode: INSTALLED, DOCS_HTACCESS or DOCS_DIRECTORY.
    server: lines for the server's configuration after everything else.
    enabled: the modules enabled beyond Debian's (by default, in the docs'
    modes, those the docs name). allow_override: the folders' AllowOverride
    (by default None, or in DOCS_HTACCESS what the docs ask for)."""

    def __init__(self, port, sites, mode=INSTALLED, server='', enabled=None, allow_override=None):
        if mode not in MODES:
            raise ValueError(f'no such mode: {mode!r}')
        self.port = port
        self.sites = dict(sites)
        self.mode = mode
        self.server = server
        self.enabled = enabled
        self.allow_override = allow_override
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix='hh-apache-'))
        self.process = None

    def modules(self):
        extra = self.enabled if self.enabled is not None else docs_modules() if self.mode != INSTALLED else ()
        return ENABLED + tuple(m for m in extra if m not in ENABLED)

    def override(self):
        if self.allow_override is not None:
            return self.allow_override
        return docs_override() if self.mode == DOCS_HTACCESS else 'None'

    def copy_sites(self, root):
        """The copies of the page under the document root, with the docs'
        .htaccess where the mode has one."""
        if root.exists():
            shutil.rmtree(root)
        root.mkdir()
        for folder, local in self.sites.items():
            target = root / folder.strip('/')
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copytree(local, target)
            if self.mode == DOCS_HTACCESS:
                (target / '.htaccess').write_text(docs_lines(), encoding='utf-8')
        for folder, folders, files in os.walk(root):
            os.chmod(folder, 0o755)
            for name in files:
                os.chmod(os.path.join(folder, name), 0o644)

    def configuration(self):
        root = self.dir / 'www'
        self.copy_sites(root)
        loads = ''.join(f'LoadModule {m}_module {MODULES}/mod_{m}.so\n' for m in self.modules())
        confs = ''.join(f'Include {AVAILABLE}/{m}.conf\n' for m in self.modules() if (AVAILABLE / f'{m}.conf').exists())
        folders = ''
        for folder in self.sites:
            inside = docs_lines() if self.mode == DOCS_DIRECTORY else ''
            folders += f"""
<Directory {root / folder.strip('/')}>
    AllowOverride {self.override()}
{inside}
</Directory>
"""
        user = 'User www-data\nGroup www-data\n' if os.getuid() == 0 else ''
        # The rest as Debian's apache2.conf and its default site have it.
        return f"""ServerRoot {self.dir}
ServerName 127.0.0.1
Listen 127.0.0.1:{self.port}
PidFile {self.dir}/apache2.pid
DefaultRuntimeDir {self.dir}/run
ErrorLog {self.dir}/error.log
LogLevel warn
{user}
Timeout 300
KeepAlive On
MaxKeepAliveRequests 100
KeepAliveTimeout 5
HostnameLookups Off
{loads}
{confs}
<Directory />
    Options FollowSymLinks
    AllowOverride None
    Require all denied
</Directory>
<Directory {root}/>
    Options Indexes FollowSymLinks
    AllowOverride None
    Require all granted
</Directory>
AccessFileName .htaccess
<FilesMatch "^\\.ht">
    Require all denied
</FilesMatch>
LogFormat "%U%q %>s %O %{{Content-Encoding}}o" counted
CustomLog {self.dir}/access.log counted
DocumentRoot {root}
{folders}
{self.server}
"""

    def start(self):
        os.chmod(self.dir, 0o755)
        (self.dir / 'run').mkdir(exist_ok=True)
        conf = self.dir / 'apache2.conf'
        conf.write_text(self.configuration(), encoding='utf-8')
        (self.dir / 'access.log').write_text('')
        (self.dir / 'error.log').write_text('')
        self.process = subprocess.Popen([APACHE, '-f', str(conf), '-DFOREGROUND'], env={'LANG': 'C', 'PATH': os.environ['PATH']},
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + 15
        while True:
            if self.process.poll() is not None:
                raise RuntimeError(f'apache2 did not start: {self.process.stderr.read()}{self.errors()}')
            try:
                with socket.create_connection(('127.0.0.1', self.port), timeout=1):
                    break
            except OSError:
                if time.monotonic() > deadline:
                    raise RuntimeError(f'apache2 does not listen: {self.errors()}')
                time.sleep(0.05)
        return self

    def restart(self, **changes):
        """Stops Apache and starts it again at the same address, with some
        of its settings changed (sites, mode, server, enabled,
        allow_override)."""
        self.stop()
        for name, value in changes.items():
            if not hasattr(self, name) or name in ('port', 'dir', 'process'):
                raise TypeError(f'no such setting: {name}')
            setattr(self, name, value)
        return self.start()

    def errors(self):
        """Apache's error log so far."""
        log = self.dir / 'error.log'
        return log.read_text(errors='replace') if log.exists() else ''
