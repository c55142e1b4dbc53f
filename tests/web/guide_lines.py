"""The lines that the guides print, read from the guides, so that the tests
serve and run what a reader is given.

A guide in English, docs/guides/NAME.md, may have one in Japanese,
docs/ja/NAME.md, written for readers of Japanese alone. Both print the same
lines: block for block and in the same order, every configuration block
and every command the same. Only what is said about the lines may differ:
a comment line of a block, and a comment after a command. The code that a
Japanese guide names in passing (`…`) is code that the English guides
name too, so that it names nothing untried.

The hosts' tests read the English guide through english(), which first
checks that the Japanese one agrees: a line changed in one guide and not in
the other fails them, and fails the check below, which the normal suite
runs:

    python3 guide_lines.py      every pair of guides; exits 1 naming each
                                line that differs
"""

import difflib
import pathlib
import re
import sys

CHECKOUT = pathlib.Path(__file__).resolve().parent.parent.parent
ENGLISH = CHECKOUT / 'docs' / 'guides'
JAPANESE = CHECKOUT / 'docs' / 'ja'
README = CHECKOUT / 'README.md'

FENCE = re.compile(r'^( *)```(\S*)\s*$')
SPAN = re.compile(r'`([^`\n]+)`')


class GuidesDisagree(Exception):
    pass


def indentation(line):
    return len(line) - len(line.lstrip(' '))


def parse(text):
    """(blocks, prose) of a guide: its code blocks in order, each as
    (kind, lines), kind being a fenced block's language ('' unmarked, and
    for a block indented by four spaces more than its paragraph), the
    lines without the block's indentation; and the text outside them."""
    lines = text.split('\n')
    blocks, prose = [], []
    i, previous_blank, context = 0, True, 0
    while i < len(lines):
        line = lines[i]
        fence = FENCE.match(line)
        if fence:
            indent, kind, body = len(fence.group(1)), fence.group(2), []
            i += 1
            while i < len(lines) and not re.match(r'^ *```\s*$', lines[i]):
                body.append(lines[i][indent:])
                i += 1
            blocks.append((kind, body))
            i += 1
            previous_blank = False
            continue
        if previous_blank and line.strip() and indentation(line) >= context + 4:
            # An indented block: it runs while its lines keep the indentation
            # (blank lines inside it included).
            indent, body = indentation(line), []
            while i < len(lines) and (not lines[i].strip() or indentation(lines[i]) >= indent):
                body.append(lines[i][indent:])
                i += 1
            while body and not body[-1].strip():
                body.pop()
            blocks.append(('', body))
            previous_blank = True
            continue
        if line.strip():
            # A list item's paragraphs and blocks are indented by its marker.
            item = re.match(r'^( *)(?:[-*]|\d+\.) ', line)
            if item:
                context = len(item.group(0))
            elif previous_blank:
                context = min(context, indentation(line))
        prose.append(line)
        previous_blank = not line.strip()
        i += 1
    return blocks, '\n'.join(prose)


def meaning(kind, lines):
    """What a block says to a server or a shell: without its blank lines and
    comment lines, and for commands without the comment after them."""
    kept = []
    for line in lines:
        if not line.strip() or line.lstrip().startswith('#'):
            continue
        if kind == '':
            line = re.sub(r'\s+#.*$', '', line)
        kept.append(line.rstrip())
    return kept


def differences(name):
    """How docs/ja/NAME.md departs from docs/guides/NAME.md in its lines: a
    list of texts, empty when they agree (or when there is no Japanese
    guide of that name). A Japanese guide without an English one of its
    name prints no lines."""
    japanese, original = JAPANESE / f'{name}.md', ENGLISH / f'{name}.md'
    if not japanese.exists():
        return []
    en_blocks, _ = parse(original.read_text(encoding='utf-8')) if original.exists() else ([], '')
    ja_blocks, ja_prose = parse(japanese.read_text(encoding='utf-8'))
    faults = []
    for number in range(max(len(en_blocks), len(ja_blocks))):
        en = en_blocks[number] if number < len(en_blocks) else None
        ja = ja_blocks[number] if number < len(ja_blocks) else None
        if en is None or ja is None:
            which, block = ('docs/ja', ja) if en is None else ('docs/guides', en)
            faults.append(f'{name}.md: block {number + 1} ({block[0] or "unmarked"}) is in {which} alone:\n    '
                          + '\n    '.join(meaning(*block)))
            continue
        if en[0] != ja[0]:
            faults.append(f'{name}.md: block {number + 1} is marked {en[0]!r} in English, {ja[0]!r} in Japanese')
        diff = list(difflib.unified_diff(meaning(*en), meaning(*ja), 'docs/guides', 'docs/ja', lineterm='', n=0))
        if diff:
            faults.append(f'{name}.md: block {number + 1} ({en[0] or "unmarked"}) differs:\n    ' + '\n    '.join(diff))
    named = english_spans()
    for span in sorted(set(SPAN.findall(ja_prose))):
        if span not in named:
            faults.append(f'docs/ja/{name}.md names `{span}`, which no English guide names')
    return faults


def english_spans():
    spans = set()
    for path in [README] + sorted(ENGLISH.glob('*.md')):
        _, prose = parse(path.read_text(encoding='utf-8'))
        spans.update(SPAN.findall(prose))
    return spans


def english(name):
    """The text of docs/guides/NAME.md, once the Japanese guide of that name
    is found to print the same lines (a guide that the tests read has one)."""
    if not (JAPANESE / f'{name}.md').exists():
        raise GuidesDisagree(f'docs/guides/{name}.md has no guide in Japanese, docs/ja/{name}.md')
    faults = differences(name)
    if faults:
        raise GuidesDisagree('the guides in English and in Japanese print different lines:\n  '
                             + '\n  '.join(faults))
    return (ENGLISH / f'{name}.md').read_text(encoding='utf-8')


def main():
    failed = False
    for path in sorted(JAPANESE.glob('*.md')):
        faults = differences(path.stem)
        for fault in faults:
            print(f'FAIL: {fault}')
        if not faults:
            blocks, _ = parse(path.read_text(encoding='utf-8'))
            print(f'docs/ja/{path.name}: its {len(blocks)} blocks print the lines of docs/guides/{path.name}')
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
