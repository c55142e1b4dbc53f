"""What the school hosts of the page's tests share (nginx_host.py,
apache_host.py): a server process run from a configuration in a temporary
folder, serving copies of the page under folders of one site on
127.0.0.1, with an access log of one line per request: path, status, bytes
sent with headers, content encoding or '-'."""

import shutil
import subprocess

FOLDER = '/math/havel-hakimi/'


class ServedHost:
    """A subclass sets port, dir (the temporary folder) and process, and
    starts the server."""

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def close(self):
        self.stop()
        shutil.rmtree(self.dir, ignore_errors=True)

    def address(self, folder=FOLDER, file=''):
        return f'http://127.0.0.1:{self.port}{folder}{file}'

    def log(self):
        """Every request so far: (path, status, bytes sent with headers,
        content encoding or '-')."""
        lines = (self.dir / 'access.log').read_text().split('\n')
        return [(p, int(s), int(b), e) for p, s, b, e in (line.split() for line in lines if line.strip())]

    def forget_log(self):
        (self.dir / 'access.log').write_text('')
