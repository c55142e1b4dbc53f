"""The virtual desktop the program runs on: an X server (Xvfb), a window
manager (openbox), the accessibility bus, and the program itself.

Every process is started here and ended here, by the process it is; the
accessibility bus launcher starts a bus daemon of its own, so it gets a
process group of its own, which is ended with it.
"""

import os
import re
import select
import signal
import subprocess
import tempfile
import time

# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer write
# when they find something.
SANITIZER_REPORT = re.compile(
    r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer")


MONKEY_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")


class DesktopError(Exception):
    pass


class Desktop:
    def __init__(self, program, display=None, screen="1280x800x24"):
        self.program = program
        self.work = tempfile.mkdtemp(prefix="hh-monkey-")
        self.processes = []   # (Popen, whether it leads a process group of its own)
        self.app = None
        self.display = None
        self._output_size = 0
        try:
            self._start_x(display, screen)
            self._start_window_manager()
            self._start_accessibility_bus()
        except BaseException:
            self.close()
            raise

    def path(self, name):
        return os.path.join(self.work, name)

    def _spawn(self, argv, log, group=False, **kwargs):
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                   start_new_session=group, **kwargs)
        self.processes.append((process, group))
        return process

    def _start_x(self, display, screen):
        # Xvfb writes the display's number to the pipe once it takes
        # clients, on the display asked for or else on a free one it picks;
        # should it fail, say on a display that is taken, it closes the pipe
        # with nothing written.
        read_end, write_end = os.pipe()
        where = [":%d" % display] if display is not None else []
        self._spawn(["Xvfb"] + where + ["-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
                    open(self.path("xvfb.log"), "w"), pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            ready, _, _ = select.select([pipe], [], [], 30)
            number = pipe.readline().strip() if ready else ""
        if not number:
            raise DesktopError("Xvfb did not start%s (%s)" % (
                "" if display is None else " on :%d; is it taken?" % display,
                open(self.path("xvfb.log")).read().strip()[-300:]))
        self.display = ":" + number
        os.environ["DISPLAY"] = self.display

    def _start_window_manager(self):
        # openbox with its default settings, whatever the user running this has.
        home = self.path("home")
        os.makedirs(home)
        # openbox reads the keyboard map anew whenever it changes, as it does
        # whenever characters are typed that it lacks, and with it the
        # locale's whole table of compose sequences: a twentieth of a second
        # each time, which left it minutes behind in mapping the program's
        # boxes. A window manager needs no compose sequences.
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XCOMPOSEFILE="/dev/null")
        self._spawn(["openbox"], open(self.path("openbox.log"), "w"), env=env)
        for _ in range(100):
            area = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], capture_output=True, text=True).stdout
            if re.search(r"= \d", area):
                return
            time.sleep(0.1)
        raise DesktopError("openbox did not start")

    def _start_accessibility_bus(self):
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    open(self.path("bus.log"), "w"), group=True)

    def start_program(self, environment):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", NO_AT_BRIDGE="0", **environment)
        env.pop("QT_QPA_PLATFORM", None)
        env["LSAN_OPTIONS"] = self._leak_options(env.get("LSAN_OPTIONS", ""))
        self.app = self._spawn([self.program], open(self.path("program.log"), "w"), env=env)
        return self.app

    def _leak_options(self, options):
        """LeakSanitizer's options with the monkey's suppressions added to
        those of the build (LeakSanitizer reads one file)."""
        given = re.search(r"suppressions=([^:]*)", options)
        combined = self.path("lsan.supp")
        with open(combined, "w") as out:
            for path in ([given.group(1)] if given else []) + [MONKEY_SUPPRESSIONS]:
                with open(path) as suppressions:
                    out.write(suppressions.read() + "\n")
        kept = re.sub(r"(^|:)suppressions=[^:]*", "", options).strip(":")
        return (kept + ":" if kept else "") + "suppressions=" + combined

    def program_exit(self):
        """The program's exit status, or None while it runs."""
        return self.app.poll()

    def resident_kib(self):
        try:
            with open("/proc/%d/status" % self.app.pid) as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return None

    def program_output(self):
        with open(self.path("program.log"), errors="replace") as log:
            return log.read()

    def sanitizer_report(self):
        """The program's output when it holds a sanitizer report, else None.
        Read again only when it has grown; it is empty while all is well."""
        size = os.path.getsize(self.path("program.log"))
        if size == self._output_size:
            return None
        self._output_size = size
        output = self.program_output()
        return output if SANITIZER_REPORT.search(output) else None

    def wait_for_exit(self, seconds):
        try:
            return self.app.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def close(self):
        for process, group in reversed(self.processes):
            try:
                if group:
                    os.killpg(process.pid, signal.SIGTERM)   # its children too, after it has gone
                elif process.poll() is None:
                    process.terminate()
            except OSError:
                pass
        for process, group in self.processes:
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                try:
                    if group:
                        os.killpg(process.pid, signal.SIGKILL)
                    else:
                        process.kill()
                except OSError:
                    pass
        subprocess.run(["rm", "-rf", self.work])
