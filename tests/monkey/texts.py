"""Random texts for typing and pasting: degree-like texts, and characters
from everywhere a user's text may bring them."""

# Ranges of code points, by kind.
POOLS = {
    "digits": [(0x30, 0x39), (0x20, 0x20)],
    "ascii": [(0x21, 0x7E)],
    "full-width": [(0xFF01, 0xFF5E), (0x3000, 0x3000), (0x3041, 0x3096), (0x30A1, 0x30FA), (0x4E00, 0x9FFF)],
    "combining": [(0x0300, 0x036F), (0x0483, 0x0489), (0x20D0, 0x20F0), (0x3099, 0x309A), (0x1AB0, 0x1ACE)],
    "emoji": [(0x1F300, 0x1F5FF), (0x1F600, 0x1F64F), (0x1F900, 0x1F9FF), (0x2600, 0x26FF),
              (0x1F1E6, 0x1F1FF), (0x1F3FB, 0x1F3FF), (0x200D, 0x200D), (0xFE0F, 0xFE0F), (0x20E3, 0x20E3)],
    "invisible": [(0x200B, 0x200F), (0x202A, 0x202E), (0x2060, 0x2064), (0x2066, 0x2069), (0xFEFF, 0xFEFF),
                  (0x00AD, 0x00AD), (0x034F, 0x034F), (0x180E, 0x180E), (0x115F, 0x1160), (0x3164, 0x3164),
                  (0xFFA0, 0xFFA0), (0xE0001, 0xE0001), (0xE0020, 0xE007F), (0xFFF9, 0xFFFB)],
    "spaces": [(0x00A0, 0x00A0), (0x2000, 0x200A), (0x202F, 0x202F), (0x205F, 0x205F), (0x1680, 0x1680),
               (0x2800, 0x2800), (0x3000, 0x3000)],
    "scripts": [(0x0590, 0x05FF), (0x0600, 0x06FF), (0x0900, 0x097F), (0x0E00, 0x0E7F), (0xAC00, 0xD7A3),
                (0x1100, 0x11FF), (0x0400, 0x04FF), (0x0370, 0x03FF)],
    "odd": [(0xFFFD, 0xFFFD), (0xFFFC, 0xFFFC), (0xE000, 0xF8FF), (0xF0000, 0xF00FF), (0x10000, 0x100FF),
            (0x1D100, 0x1D1FF), (0x0080, 0x00FF)],
    "control": [(0x01, 0x1F), (0x7F, 0x9F), (0x2028, 0x2029)],
}


def character(rng, kind):
    first, last = rng.choice(POOLS[kind])
    return chr(rng.randint(first, last))


def length(rng):
    """Mostly short; now and then a run thousands long."""
    roll = rng.random()
    if roll < 0.6:
        return rng.randint(1, 20)
    if roll < 0.95:
        return rng.randint(20, 300)
    return rng.randint(1000, 3000)


def degree_text(rng, count=None):
    """Numbers and spaces, as a student types them, mostly valid."""
    count = rng.randint(0, 30) if count is None else count
    words = []
    for _ in range(count):
        roll = rng.random()
        words.append(str(rng.randint(0, 9)) if roll < 0.7 else str(rng.randint(10, 30)) if roll < 0.95
                     else str(rng.randint(0, 10**12)))
    return " ".join(words)


def mixed_text(rng, size, kinds, palette_size=None):
    """Characters of the given kinds. With a palette, at most that many
    distinct characters outside ASCII, which a keyboard map can hold."""
    weights = [rng.random() + 0.05 for _ in kinds]
    palette = None
    if palette_size is not None:
        palette = {kind: [character(rng, kind) for _ in range(max(1, palette_size // len(kinds)))]
                   for kind in kinds}
    chosen = rng.choices(kinds, weights, k=size)
    out = []
    for kind in chosen:
        if palette is not None and kind not in ("digits", "ascii"):
            out.append(rng.choice(palette[kind]))
        else:
            out.append(character(rng, kind))
    return "".join(out)


def typing_text(rng, palette_size):
    """A text to type: degree-like now and then, otherwise random characters
    of a few kinds, control characters among them."""
    if rng.random() < 0.3:
        return degree_text(rng)
    kinds = rng.sample(sorted(POOLS), rng.randint(1, 4))
    return mixed_text(rng, length(rng), kinds, palette_size)


def paste_bytes(rng, size):
    """A clipboard's content of about `size` characters, in UTF-8, now and
    then with bytes that are not UTF-8 at all."""
    roll = rng.random()
    if roll < 0.3:
        text = degree_text(rng, max(1, size // 3))[:size]
    else:
        kinds = rng.sample(sorted(POOLS), rng.randint(1, 5))
        text = mixed_text(rng, size, kinds)
    data = text.encode("utf-8", "surrogatepass")
    if rng.random() < 0.1:
        at = rng.randint(0, len(data))
        data = data[:at] + bytes(rng.choice([0x80, 0xC3, 0xED, 0xFF, 0xFE, 0x00]) for _ in range(rng.randint(1, 4))) + data[at:]
    return data


def big_paste_bytes(rng, size=1_000_000):
    """One of the large texts a user may paste: a million characters of
    "1 1 1 …", of degree-like text, or of anything."""
    roll = rng.random()
    if roll < 0.4:
        return ("1 " * (size // 2)).encode()
    if roll < 0.7:
        block = degree_text(rng, 3000)
        return (block * (size // max(1, len(block)) + 1))[:size].encode()
    kinds = rng.sample(sorted(POOLS), rng.randint(2, 5))
    block = mixed_text(rng, 20_000, kinds)
    return (block * (size // len(block) + 1))[:size].encode("utf-8", "surrogatepass")
