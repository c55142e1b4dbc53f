"""Known degree texts for the health checks, and what the window must show
after judging one, worked out here independently of the program.

The first two degree lines (as typed, and sorted) are fixed by the text. The
later lines depend on the random tie-breaking, so for them only what every
Havel–Hakimi step must satisfy is checked: the vertex in front joins the
vertices of the highest remaining degrees, each of those loses one, and the
edges of all steps are the adjacency listing and the picture's description.
"""

MAX_VERTICES = 26
INT_MAX = 2**31 - 1

NOT_GRAPHICAL_TEXT = "\n\u3000\u3000ｎｏｔ Ｇｒａｐｈｉｃａｌ\u3000\u3000\n"

# Stray characters of the known texts and the names the error box gives them.
STRAY_NAMES = {"\u3000": "全角スペース", "\t": "タブ", "\u200b": "U+200B", "\u00a0": "U+00A0", "\u0301": "U+0301"}


class Outcome:
    def __init__(self, kind, degrees=(), message=None):
        self.kind = kind              # "graphical", "not graphical" or "error"
        self.degrees = list(degrees)
        self.message = message        # the error box's text

    def __repr__(self):
        return "%s %s" % (self.kind, self.message or self.degrees)


def erdos_gallai(degrees):
    ordered = sorted(degrees, reverse=True)
    if sum(ordered) % 2:
        return False
    for k in range(1, len(ordered) + 1):
        if sum(ordered[:k]) > k * (k - 1) + sum(min(d, k) for d in ordered[k:]):
            return False
    return True


def expected_outcome(text):
    """How the program must judge the text: the first fault from the left
    gives the error box, otherwise the verdict of the Erdős–Gallai test."""
    degrees = []
    at = 0
    while True:
        while at < len(text) and text[at] == " ":
            at += 1
        if at == len(text):
            break
        if not "0" <= text[at] <= "9":
            name = STRAY_NAMES.get(text[at], text[at])
            return Outcome("error", message="半角の数字と空白以外の文字「%s」があります." % name)
        if len(degrees) == MAX_VERTICES:
            return Outcome("error", message="頂点は26個以下にしてください.")
        value = 0
        while at < len(text) and "0" <= text[at] <= "9":
            value = value * 10 + int(text[at])
            at += 1
            if value > INT_MAX:
                return Outcome("error", message="整数のオーバーフロー.")
        if value > MAX_VERTICES:
            return Outcome("error", message="範囲チェックエラー.")
        degrees.append(value)
    graphical = len(degrees) > 0 and erdos_gallai(degrees)
    return Outcome("graphical" if graphical else "not graphical", degrees)


def known_text(rng):
    """A degree text whose judgement is known, drawn from the seed."""
    kind = rng.random()
    if kind < 0.4:
        return random_graph_text(rng)
    if kind < 0.65:
        return not_graphical_text(rng)
    if kind < 0.9:
        return error_text(rng)
    return rng.choice(["4 1 2 3 2 2 3 2 1", "3 2 2 2 1", "2 2 3 1", " ".join(["25"] * 26),
                       " ".join(["25"] + ["1"] * 25), "0", "0 0 0", "1 1", "26 " * 3])


def join(rng, numbers):
    """Numbers with spaces between them; now and then more spaces, or leading zeros."""
    words = [("0" * rng.randint(1, 3) if rng.random() < 0.05 else "") + str(n) for n in numbers]
    text = ""
    for index, word in enumerate(words):
        text += (" " * rng.choice([1, 1, 1, 2, 3]) if index else "") + word
    if rng.random() < 0.1:
        text = " " * rng.randint(1, 3) + text + " " * rng.randint(0, 3)
    return text


def random_graph_text(rng):
    n = rng.randint(1, MAX_VERTICES)
    density = rng.random()
    degrees = [0] * n
    for u in range(n):
        for v in range(u + 1, n):
            if rng.random() < density:
                degrees[u] += 1
                degrees[v] += 1
    return join(rng, degrees)


def not_graphical_text(rng):
    choice = rng.random()
    if choice < 0.15:
        return rng.choice(["3 3 1 1", "", "   ", "1", "5 1 1 1 1 1 0", " ".join(["25"] * 25 + ["24"])])
    n = rng.randint(1, MAX_VERTICES)
    degrees = [rng.randint(0, min(MAX_VERTICES, n + 2)) for _ in range(n)]
    if erdos_gallai(degrees):
        # One degree more or less makes the sum odd.
        at = rng.randrange(n)
        degrees[at] += 1 if degrees[at] < MAX_VERTICES else -1
    return join(rng, degrees)


def error_text(rng):
    choice = rng.randrange(7)
    prefix = join(rng, [rng.randint(0, 5) for _ in range(rng.randint(0, 5))])
    space = " " if prefix else ""
    if choice == 0:
        return prefix + space + str(rng.randint(27, INT_MAX))
    if choice == 1:
        return prefix + space + rng.choice(["2147483648", "99999999999", "4294967296", "1" + "0" * 20])
    if choice == 2:
        return join(rng, [rng.randint(0, 3) for _ in range(MAX_VERTICES + 1 + rng.randint(0, 3))])
    if choice == 3:
        return prefix + space + rng.choice(["a", "Ｘ", "３", "あ", "-1", "1,2", "😀", "x"]) + " 1"
    if choice == 4:
        return prefix + rng.choice(["\u3000", "\u00a0", "\u200b"]) + "1"
    if choice == 5:
        return prefix + "\t1"
    return prefix + space + "1 27 x"


class Listing:
    """What the process listing, the adjacency listing and the picture must
    show after a judgement. Each check returns a list of problems."""

    def __init__(self, outcome):
        self.outcome = outcome
        self.degrees = outcome.degrees
        self.edges = set()

    @staticmethod
    def degree_line(entries):
        return "".join("%3s(%2d)" % (chr(ord("A") + v), d) for v, d in entries)

    @staticmethod
    def parse_line(line, n):
        if len(line) != 7 * n:
            return None
        entries = []
        for at in range(0, len(line), 7):
            cell = line[at:at + 7]
            if cell[:2] != "  " or not "A" <= cell[2] <= "Z" or cell[3] != "(" or cell[6] != ")":
                return None
            try:
                entries.append((ord(cell[2]) - ord("A"), int(cell[4:6])))
            except ValueError:
                return None
        if sorted(v for v, _ in entries) != list(range(n)):
            return None
        return entries

    def check_process(self, text):
        """The process listing: the typed and sorted lines exactly, then one
        valid step after another, ending as the verdict says."""
        if not text.endswith("\n"):
            return ["the process listing does not end with a line break: %r" % text[-80:]]
        lines = text[:-1].split("\n")
        n = len(self.degrees)
        typed = list(enumerate(self.degrees))
        ordered = sorted(typed, key=lambda entry: -entry[1])   # stable: ties keep their typed order
        if len(lines) < 2:
            return ["the process listing has %d lines: %r" % (len(lines), text[:400])]
        problems = []
        if lines[0] != self.degree_line(typed):
            problems.append("first line %r, expected %r" % (lines[0], self.degree_line(typed)))
        if lines[1] != self.degree_line(ordered):
            problems.append("sorted line %r, expected %r" % (lines[1], self.degree_line(ordered)))
        if problems:
            return problems
        state = ordered
        for step, line in enumerate(lines[2:], start=1):
            entries = self.parse_line(line, n)
            if entries is None:
                return ["step %d: a malformed degree line %r" % (step, line)]
            problem = self.check_step(step, state, entries)
            if problem:
                return ["step %d: %s (%r after %r)" % (step, problem, line, self.degree_line(state))]
            state = entries
        steps = len(lines) - 2
        next_degree = state[steps][1] if steps < n else 0
        if self.outcome.kind == "graphical":
            if next_degree != 0:
                return ["the listing stops after step %d, but a vertex still needs %d edges" % (steps, next_degree)]
        else:
            # The step that did not go: its vertex needs more partners than
            # there are vertices of positive degree after it.
            partners = [d for _, d in state[steps + 1:] if d > 0] if steps < n else []
            if next_degree == 0 and n > 0:
                return ["the listing ends with all degrees 0, yet the verdict is not graphical"]
            if n > 0 and next_degree <= len(partners):
                return ["the listing stops after step %d although the next step could be made" % steps]
        return []

    def check_step(self, step, before, after):
        """One step: the vertex at position `step` (1-based) joins the next
        ones of highest degree; ties may stand in any order."""
        old = dict(before)
        new = dict(after)
        for position in range(step - 1):
            if after[position][1] != 0:
                return "position %d is not 0" % (position + 1)
        pivot, pivot_new = after[step - 1]
        degree = before[step - 1][1]
        if pivot_new != 0 or old[pivot] != degree:
            return "the vertex in front is %s of degree %d, the step's degree is %d" % (
                chr(ord("A") + pivot), old[pivot], degree)
        if degree == 0:
            return "a step with a vertex of degree 0"
        rest = [v for v, _ in before[step - 1:] if v != pivot]
        lowered = [v for v in rest if new[v] == old[v] - 1]
        kept = [v for v in rest if new[v] == old[v]]
        if len(lowered) + len(kept) != len(rest):
            return "a degree changed by more than 1"
        if len(lowered) != degree:
            return "%d vertices lowered, expected %d" % (len(lowered), degree)
        if kept and lowered and min(old[v] for v in lowered) < max(old[v] for v in kept):
            return "a vertex of lower degree was joined before one of higher degree"
        if any(new[v] < 0 for v in lowered):
            return "a degree below 0"
        remaining = [d for _, d in after[step:]]
        if remaining != sorted(remaining, reverse=True):
            return "the remaining degrees are not in order"
        for v in lowered:
            edge = (min(pivot, v), max(pivot, v))
            if edge in self.edges:
                return "the edge %s–%s twice" % (chr(ord("A") + edge[0]), chr(ord("A") + edge[1]))
            self.edges.add(edge)
        return None

    def matrix_text(self):
        n = len(self.degrees)
        rows = []
        for r in range(n):
            rows.append("".join("%2d" % (1 if (min(r, c), max(r, c)) in self.edges else 0) for c in range(n)))
        return "".join(row + "\n" for row in rows)

    def check_matrix(self, text):
        expected = self.matrix_text()
        if text != expected:
            return ["the adjacency listing %r does not hold the steps' edges %r" % (text[:400], expected[:400])]
        return []

    def description(self):
        n = len(self.degrees)
        edges = ["%s\u2013%s" % (chr(ord("A") + u), chr(ord("A") + v)) for u, v in sorted(self.edges)]
        text = "頂点 %d 個、辺 %d 本" % (n, len(edges))
        if edges:
            text += "：" + ", ".join(edges)
        return text + "。"

    def verdict(self):
        return "グラフが存在します。頂点 %d 個、辺 %d 本。" % (len(self.degrees), sum(self.degrees) // 2)
