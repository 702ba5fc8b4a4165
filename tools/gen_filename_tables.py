#!/usr/bin/env python3
"""Writes strings/ctype_filename_data.cc: the two-character codes of the
filename character set.

A letter of one of the ranges below is written as "@" and two characters
c1 c2, code k = (c1 - 0x30) * 80 + (c2 - 0x30). Each range owns a block of
positions; a position holds a case pair, the upper-case member written with
upper-case letters and the lower-case member with lower-case ones:

  U+00C0-U+017F  c1 "0"-"4", c2 the letter      (5 x 20 positions)
  U+0370-U+03FF  c1 "5"-"9", c2 the letter
  U+0400-U+052F  c1 the letter, c2 "0"-"6"      (Russian letters first)
  U+0530-U+058F  c1 the letter, c2 "7"-"8"
  U+2160-U+217F  c1 the letter, c2 "9"
  U+0180-U+02AF  c1 the letter, c2 "a"-"k"
  U+1E00-U+1EFF  c1 the letter, c2 "l"-"r"
  U+1F00-U+1FFF  c1 the letter, c2 "s"-"z"
  U+24B6-U+24E9  c1 "@", c2 "A"-"Z" / "a"-"z"
  U+FF21-U+FF5A  c1 "A"-"Z" / "a"-"z", c2 "@"

where "the letter" is G-Z for the upper-case and g-z for the lower-case
member (20 per column). Positions follow the code points, a pair taking the
position where its first member appears. Letters and case pairs come from
UnicodeData-4.0.0.txt (../shared/unicode or the directory given).

Code 5993 (the last one) decodes to U+1FF4, which the encoder itself writes
in the four-digit form.

Usage: tools/gen_filename_tables.py [unicode-dir] > strings/ctype_filename_data.cc
"""
import os
import sys

SIZE = 5994


def load(path):
    chars = {}
    with open(path) as f:
        for line in f:
            fields = line.split(';')
            cp = int(fields[0], 16)
            upper = int(fields[12], 16) if fields[12] else None
            lower = int(fields[13], 16) if fields[13] else None
            chars[cp] = (fields[2], upper, lower)
    return chars


def positions(chars, order):
    """Lists (upper, lower) per position; either may be None."""
    seen = set()
    result = []
    members = set(order)
    for cp in order:
        if cp in seen or cp not in chars or not chars[cp][0].startswith('L'):
            continue
        cat, upper, lower = chars[cp]
        if cat == 'Lu' and lower in members and lower not in seen:
            pair = (cp, lower)
        elif cat == 'Ll' and upper in members and upper not in seen:
            pair = (upper, cp)
        elif cat == 'Lu':
            pair = (cp, None)
        else:
            pair = (None, cp)
        seen.update(c for c in pair if c is not None)
        result.append(pair)
    return result


def letter(index, upper):
    return (ord('G') if upper else ord('g')) + index


def assign(touni, pairs, capacity, code_of):
    if len(pairs) > capacity:
        raise SystemExit('range overflows its block: %d > %d' %
                         (len(pairs), capacity))
    for pos, (upper, lower) in enumerate(pairs):
        for cp, is_upper in ((upper, True), (lower, False)):
            if cp is None:
                continue
            c1, c2 = code_of(pos, is_upper)
            touni[(c1 - 0x30) * 80 + (c2 - 0x30)] = cp


def digit_rows(first_row):
    return lambda pos, up: (ord('0') + first_row + pos // 20,
                            letter(pos % 20, up))


def letter_rows(first_col):
    return lambda pos, up: (letter(pos % 20, up), first_col + pos // 20)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, '..', '..', 'shared', 'unicode')
    chars = load(os.path.join(src, 'UnicodeData-4.0.0.txt'))
    touni = [0] * SIZE
    cyrillic = list(range(0x410, 0x530)) + list(range(0x400, 0x410))
    blocks = [
        (range(0xC0, 0x180), 100, digit_rows(0)),
        (range(0x370, 0x400), 100, digit_rows(5)),
        (cyrillic, 140, letter_rows(ord('0'))),
        (range(0x530, 0x590), 40, letter_rows(ord('7'))),
        (range(0x2160, 0x2180), 20, letter_rows(ord('9'))),
        (range(0x180, 0x2B0), 220, letter_rows(ord('a'))),
        (range(0x1E00, 0x1F00), 140, letter_rows(ord('l'))),
        (range(0x1F00, 0x2000), 160, letter_rows(ord('s'))),
    ]
    for order, capacity, code_of in blocks:
        pairs = positions(chars, list(order))
        if order == blocks[4][0]:
            # Roman numerals are letter numbers (Nl), not letters.
            pairs = [(cp, cp + 0x10) for cp in range(0x2160, 0x2170)]
        assign(touni, pairs, capacity, code_of)
    for i in range(26):
        touni[16 * 80 + 17 + i] = 0x24B6 + i
        touni[16 * 80 + 49 + i] = 0x24D0 + i
        touni[(17 + i) * 80 + 16] = 0xFF21 + i
        touni[(49 + i) * 80 + 16] = 0xFF41 + i
    for k, cp in enumerate(touni):
        if cp == 0x1FF4:
            touni[k] = 0
    touni[SIZE - 1] = 0x1FF4

    encoders = [('uni_0C00_05FF', 0xC0, 0x600), ('uni_1E00_1FFF', 0x1E00, 0x2000),
                ('uni_2160_217F', 0x2160, 0x2180), ('uni_24B0_24EF', 0x24B0, 0x24F0),
                ('uni_FF20_FF5F', 0xFF20, 0xFF60)]
    tables = {name: [0] * (hi - lo) for name, lo, hi in encoders}
    for k, cp in enumerate(touni[:SIZE - 1]):
        if not cp:
            continue
        for name, lo, hi in encoders:
            if lo <= cp < hi:
                tables[name][cp - lo] = k

    out = ['// Generated by tools/gen_filename_tables.py from UnicodeData 4.0.0.',
           '// Do not edit.', '', '#include "strings/ctype_filename_data.h"', '']

    def emit(name, values):
        out.append('const uint16 %s[%d] = {' % (name, len(values)))
        for i in range(0, len(values), 12):
            out.append('    ' + ', '.join('0x%04X' % v for v in values[i:i + 12]) + ',')
        out.append('};')
        out.append('')

    emit('filename_touni', touni)
    for name, lo, hi in encoders:
        emit('filename_' + name, tables[name])
    counts = ', '.join('%s %d' % (n, sum(1 for v in tables[n] if v))
                       for n, _, _ in encoders)
    out.append('// Codes in use: touni %d; %s.' %
               (sum(1 for v in touni if v), counts))
    out.append('')
    sys.stdout.write('\n'.join(out))


if __name__ == '__main__':
    main()
