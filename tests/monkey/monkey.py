"""A monkey test of the real window: starts the program under Xvfb and
openbox with the accessibility bus, sends random user actions for a given
time from a seed it prints, and checks the program's health every few dozen
actions by judging a known text and reading back what the window shows.

It fails on a crash or any exit of the program, a sanitizer report, a hang
(no answer for the hang limit, 5 s), a box left open after the health check
tried to close it, or a wrong listing. Run it through monkey.sh, which
starts the session bus and checks for the tools it needs.

    monkey.sh PROGRAM [SECONDS [SEED]] [options]
"""

import argparse
import collections
import os
import random
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import actions as actions_module   # noqa: E402
import desktop as desktop_module   # noqa: E402
import health as health_module     # noqa: E402
import window as window_module     # noqa: E402
import xserver                     # noqa: E402

# The program's window gets this long to appear; the sanitizer build starts slowly.
START_SECONDS = 60
# How long the program may take to end after Alt+X: the leak check runs then.
EXIT_SECONDS = 120
# How long the window may go on taking in what was sent before it.
INPUT_LAG_SECONDS = 60


def size(text):
    width, _, height = text.partition("x")
    return int(width), int(height)


def options():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("seconds", nargs="?", type=float, default=60, help="how long to send actions (60)")
    parser.add_argument("seed", nargs="?", type=int, default=None, help="the seed; a new one when left out")
    parser.add_argument("--actions", type=int, default=None, help="stop after this many actions")
    parser.add_argument("--check-every", type=int, default=30, help="actions between health checks (30)")
    parser.add_argument("--hang-seconds", type=float, default=5, help="the longest wait for an answer (5)")
    parser.add_argument("--big-paste-every", type=float, default=100,
                        help="one paste of 1 MB in about this many actions; 0 for none (100)")
    parser.add_argument("--largest-window", type=size, default=(8000, 8000),
                        help="the largest size to resize the window to (8000x8000)")
    parser.add_argument("--rss-limit-mib", type=int, default=4096,
                        help="stop when the program's resident memory passes this (4096)")
    parser.add_argument("--display", type=int, default=None, help="the X display number; a free one when left out")
    parser.add_argument("--screen", default="1280x800x24", help="Xvfb's screen (1280x800x24)")
    parser.add_argument("--screenshots", default=None, help="a folder for a screenshot at every health check")
    return parser.parse_args()


class Monkey:
    def __init__(self, args):
        self.args = args
        self.seed = args.seed if args.seed is not None else int.from_bytes(os.urandom(4), "little")
        self.history = collections.deque(maxlen=25)
        self.findings = []
        self.sent = 0
        self.slowest = (0.0, None)
        self.rss_start = self.rss_end = self.rss_peak = None
        self.desktop = None
        self.clipboard = None

    # -- Geometry for the actions -------------------------------------------

    def on_screen(self, point):
        return 0 <= point[0] < self.screen[0] and 0 <= point[1] < self.screen[1]

    def _point_in(self, rect, fx, fy):
        """A point at the fractions fx, fy of the part of rect on the screen."""
        x, y, width, height = rect
        left, top = max(x, 0), max(y, 0)
        right, bottom = min(x + width, self.screen[0]), min(y + height, self.screen[1])
        if right <= left or bottom <= top:
            return None
        return left + int(fx * (right - left - 1)), top + int(fy * (bottom - top - 1))

    def frame_rect(self, window):
        client = xserver.client_geometry(window)
        extents = xserver.frame_extents(window) or (0, 0, 0, 0)
        if client is None:
            return None
        left, right, top, bottom = extents
        return client[0] - left, client[1] - top, client[2] + left + right, client[3] + top + bottom

    def point_in_window(self, fx, fy):
        client = xserver.client_geometry(self.main_window)
        return self._point_in(client, fx, fy) if client else None

    def point_on_box(self, fx, fy):
        for other in xserver.visible_windows(self.app.pid):
            if other != self.main_window:
                client = xserver.client_geometry(other)
                return self._point_in(client, fx, fy) if client else None
        return None

    def point_outside_windows(self, fx, fy):
        point = (int(fx * (self.screen[0] - 1)), int(fy * (self.screen[1] - 1)))
        for window in xserver.visible_windows(self.app.pid):
            frame = self.frame_rect(window)
            if frame and frame[0] <= point[0] < frame[0] + frame[2] and frame[1] <= point[1] < frame[1] + frame[3]:
                return None
        return point

    def point_on_title_bar(self, fx):
        client = xserver.client_geometry(self.main_window)
        extents = xserver.frame_extents(self.main_window)
        if client is None or extents is None:
            return None
        left, right, top, _ = extents
        # The title bar's label, clear of the window menu's icon on its left
        # and of the iconify, maximise and close buttons on its right.
        low, high = client[0] - left + 30, client[0] + client[2] + right - 80
        low, high = max(low, 0), min(high, self.screen[0] - 1)
        y = client[1] - top // 2 - 1
        if high <= low or not 0 <= y < self.screen[1]:
            return None
        return low + int(fx * (high - low)), y

    def on_quit_button(self, point, margin=4):
        box = self.window.quit_button_extents()
        if box is None:
            return False
        x, y, width, height = box
        return x - margin <= point[0] < x + width + margin and y - margin <= point[1] < y + height + margin

    def keep_off_quit_button(self):
        """Moves the focus on when it is on the quit button, where Enter,
        Space or a typed space would end the program."""
        for _ in range(3):
            if not self.window.quit_button_focused():
                return
            xserver.key("Tab")
            self.history.append("   (Tab: off the quit button)")
            self.window.pump(0.05)

    # -- Health -------------------------------------------------------------

    def settle(self):
        """Waits until the window has taken in the input sent so far, as a
        user looks at the screen before the next action: until its texts
        and boxes stay as they are for a while, longer when they changed
        slowly. Returns how long that took. Every look is a question that
        must be answered within the hang limit; a window still changing
        after INPUT_LAG_SECONDS is a finding of its own."""
        window = self.window
        start = changed = time.monotonic()
        last = window.state()
        longest_gap = 0.0
        while True:
            window.pump(0.05)
            now = window.state()
            moment = time.monotonic()
            if now != last:
                longest_gap = max(longest_gap, moment - changed)
                last, changed = now, moment
            elif moment - changed >= max(0.3, 1.5 * longest_gap):
                return moment - start
            if moment - start > INPUT_LAG_SECONDS:
                raise health_module.Failure("input lag: the window was still taking in earlier input %d s later"
                                            % INPUT_LAG_SECONDS)

    def check_alive(self):
        """Fails on an exit, a sanitizer report, a hang, or too much memory."""
        status = self.desktop.program_exit()
        report = self.desktop.sanitizer_report()
        if status is not None:
            raise health_module.Failure("the program ended with exit status %d%s" % (
                status, "" if report is None else ":\n" + report))
        if report is not None:
            raise health_module.Failure("a sanitizer report:\n" + report)
        start = time.monotonic()
        try:
            self.window.ping()
        except window_module.Hang as hang:
            raise health_module.Failure("hang: " + str(hang))
        elapsed = time.monotonic() - start
        if elapsed > self.slowest[0]:
            self.slowest = (elapsed, self.history[-1] if self.history else None)
        rss = self.desktop.resident_kib()
        if rss is not None:
            self.rss_peak = max(self.rss_peak or 0, rss)
            if rss > self.args.rss_limit_mib * 1024:
                raise health_module.Failure("resident memory %d KiB passed the limit of %d MiB" % (
                    rss, self.args.rss_limit_mib))

    def explain(self, error):
        """A failure in words: a program that has gone is what matters most."""
        if isinstance(error, health_module.Failure):
            return str(error)
        status = self.desktop.program_exit() if self.desktop and self.desktop.app else None
        if status is not None:
            return "the program ended with exit status %d (seen as: %s)" % (status, error)
        if isinstance(error, window_module.Hang):
            return "hang: " + str(error)
        return "%s: %s" % (type(error).__name__, error)

    # -- The run ------------------------------------------------------------

    def run(self):
        args = self.args
        print("monkey: seed %d" % self.seed, flush=True)
        self.desktop = desktop_module.Desktop(args.program, args.display, args.screen)
        self.screen = xserver.screen_size()
        self.keyboard = xserver.Keyboard()
        if self.keyboard.capacity < actions_module.TYPING_PALETTE:
            raise xserver.XError("only %d spare keys for typing" % self.keyboard.capacity)
        self.clipboard = xserver.Clipboard(self.desktop.work)
        # Listening before the program starts: it asks the bus at its start
        # which events anyone listens to.
        self.window = window_module.Window(args.hang_seconds)
        self.app = self.desktop.start_program({})
        self.main_window = xserver.wait_for_window(self.app.pid, START_SECONDS)
        if self.main_window is None:
            raise health_module.Failure("no window appeared within %d s" % START_SECONDS)
        self.window.attach(START_SECONDS)
        print("monkey: %s on %s, actions for %g s, a health check every %d actions" % (
            args.program, self.desktop.display, args.seconds, args.check_every), flush=True)
        self.rss_start = self.desktop.resident_kib()

        self.health = health_module.HealthCheck(self, random.Random(self.seed ^ 0x5EED), args.hang_seconds,
                                                args.screenshots)
        self.actions = actions_module.Actions(self, random.Random(self.seed), args.big_paste_every)
        self.health.run("start")
        self.deadline = end = time.monotonic() + args.seconds
        while time.monotonic() < end and (args.actions is None or self.sent < args.actions):
            try:
                said = self.actions.next()
            except Exception:
                self.history.append("%5d %s (did not finish)" % (self.sent + 1, self.actions.current))
                raise
            self.sent += 1
            self.history.append("%5d %s" % (self.sent, said))
            self.check_alive()
            self.settle()
            self.keep_off_quit_button()
            if self.sent % args.check_every == 0:
                self.health.run("%05d" % self.sent)
                self.check_alive()
        self.health.run("end")
        self.rss_end = self.desktop.resident_kib()
        self.close_program()

    def close_program(self):
        """Alt+X, as at the end of a lesson; the leak check runs on the way out."""
        self.health.close_leftovers()
        xserver.activate(self.main_window)
        xserver.key("alt+x")
        status = self.desktop.wait_for_exit(EXIT_SECONDS)
        report = self.desktop.sanitizer_report()
        if status is None:
            raise health_module.Failure("the program did not end within %d s of Alt+X" % EXIT_SECONDS)
        if status != 0 or report is not None:
            raise health_module.Failure("the program ended with exit status %d%s" % (
                status, "" if report is None else ":\n" + report))

    def report(self, elapsed):
        health = self.health if hasattr(self, "health") else None
        window = self.window if hasattr(self, "window") else None
        counts = self.actions.counts if hasattr(self, "actions") else {}
        print("== monkey report")
        print("seed            %d (replay: monkey.sh %s %g %d)" % (self.seed, self.args.program, self.args.seconds, self.seed))
        print("ran             %.1f s" % elapsed)
        print("actions sent    %d: %s" % (self.sent, ", ".join("%s %d" % item for item in sorted(counts.items()))))
        if health:
            print("judgements      %d health checks judged a known text as expected (%s)" % (
                health.judgements, ", ".join("%s %d" % item for item in health.checked.items())))
        if window:
            print("                %d judgements heard on the accessibility bus: %d graphical verdicts announced, "
                  "%d boxes" % (window.verdicts_heard + window.boxes_heard, window.verdicts_heard, window.boxes_heard))
            print("boxes seen      %d opened%s" % (
                window.boxes_heard, "" if not health else
                "; %d from the health checks' own judgements, closed by them; %d left open by the actions, "
                "closed by the health checks" % (health.boxes_judged, health.boxes_closed)))
        if health and health.stacked:
            print("observed        %d times two or more boxes open at once, one over the other (all closed)"
                  % health.stacked)
        print("findings        %s" % ("none" if not self.findings else "%d" % len(self.findings)))
        for finding in self.findings:
            print("  - " + finding.replace("\n", "\n    "))
        kib = lambda value: "?" if value is None else "{:,} KiB".format(value)
        print("resident memory %s at start, %s at end (highest seen %s)" % (
            kib(self.rss_start), kib(self.rss_end), kib(self.rss_peak)))
        if self.slowest[1] is not None:
            print("slowest answer  %.2f s, after %s" % (self.slowest[0], self.slowest[1].strip()))
        if self.findings:
            print("last actions:")
            for line in self.history:
                print("  " + line)


def shots_folder():
    """The folder for the screenshot of a failure, which it makes: as the
    other tests of the real program keep theirs (tests/require.sh), never
    the folder the test runs in."""
    folder = os.environ.get("HH_TEST_SHOTS") or os.path.join(os.environ.get("TMPDIR") or "/tmp",
                                                             "havel-hakimi-test-shots")
    os.makedirs(folder, exist_ok=True)
    return folder


def stop(signal_number, frame):
    raise KeyboardInterrupt


def main():
    # Ended from outside (CTest's time limit), it still ends what it started.
    signal.signal(signal.SIGTERM, stop)
    args = options()
    monkey = Monkey(args)
    start = time.monotonic()
    try:
        monkey.run()
    except KeyboardInterrupt:
        monkey.findings.append("interrupted")
    except Exception as error:   # every way of failing ends in the report
        monkey.findings.append(monkey.explain(error))
        if monkey.desktop is not None:
            shot = os.path.join(shots_folder(), "monkey-failure.png")
            xserver.screenshot(shot)
            print("monkey: the screen at the failure is in %s" % shot)
            output = monkey.desktop.program_output() if monkey.desktop.app else ""
            if output.strip():
                print("== the program's output (last 3000 characters)\n" + output[-3000:])
    finally:
        if monkey.rss_end is None and monkey.desktop is not None and monkey.desktop.app is not None:
            monkey.rss_end = monkey.desktop.resident_kib()
        monkey.report(time.monotonic() - start)
        if monkey.clipboard is not None:
            monkey.clipboard.close()
        if monkey.desktop is not None:
            monkey.desktop.close()
    return 1 if monkey.findings else 0


if __name__ == "__main__":
    sys.exit(main())
