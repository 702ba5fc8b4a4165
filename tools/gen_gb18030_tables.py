#!/usr/bin/env python3
"""Writes strings/ctype_gb18030_data.cc: the conversion, case, weight and
single-byte tables of gb18030.

Usage: tools/gen_gb18030_tables.py [shared-dir] [output-file]

Sources:
- the mapping is ICU's GB18030 converter (the 2005 mapping), asked through
  `uconv` (Debian icu-devtools); the linear four-byte ranges are checked
  against their formulas and every BMP code point's encoding against ICU's;
- case pairs: UnicodeData-5.2.0.txt (simple mappings);
- pinyin order of the Chinese characters: the CLDR 30 `pinyin` collation of
  common/collation/zh.xml (characters in the order the rules list them).
The choices the tables make are in tools/gb18030_data_note.md.
"""
import os
import re
import struct
import subprocess
import sys

# Non-linear four-byte index ranges and their offset into tab_gb18030_4_uni.
TABLE_RANGES = [(0, 819, 0), (7457, 9218, 6637), (11329, 19042, 8747),
                (33469, 33549, 23173), (37845, 38077, 27468), (39108, 39419, 28498)]
LINEAR_RANGES = [(820, 7456, 0x11E), (9219, 11328, 576), (19043, 33468, 21827),
                 (33550, 37844, 25943), (38078, 39107, 25964)]
WEIGHT_BASE = 0x600000
PINYIN_BASE = 0xFF200000
P1_FIRST, P1_SIZE = 11328, 7745     # 81 38 FD 38 .. 82 35 92 32
P2_FIRST, P2_SIZE = 254536, 46841   # 95 32 82 36 .. 98 39 98 36


def uconv(data, frm, to):
    r = subprocess.run(['uconv', '-f', frm, '-t', to, '--callback', 'stop'],
                       input=data, capture_output=True, check=False)
    if r.stderr:
        raise SystemExit('uconv: ' + r.stderr.decode(errors='replace'))
    return r.stdout


def four_bytes(i):
    return bytes([0x81 + i // 12600, 0x30 + i // 1260 % 10, 0x81 + i // 10 % 126, 0x30 + i % 10])


def index_of(b):
    return (b[0] - 0x81) * 12600 + (b[1] - 0x30) * 1260 + (b[2] - 0x81) * 10 + (b[3] - 0x30)


def decode_all(seqs):
    out = uconv(b''.join(seqs), 'gb18030', 'utf-32be')
    cps = struct.unpack('>%dI' % (len(out) // 4), out)
    assert len(cps) == len(seqs)
    return cps


def two_byte_table():
    trails = list(range(0x40, 0x7F)) + list(range(0x80, 0xFF))
    seqs = [bytes([l, t]) for l in range(0x81, 0xFF) for t in trails]
    cps = dict(zip(seqs, decode_all(seqs)))
    table = [0] * 24192
    for seq, cp in cps.items():
        table[(seq[0] - 0x81) * 192 + (seq[1] - 0x40)] = cp
    return table


def four_byte_table(notes):
    cps = decode_all([four_bytes(i) for i in range(39420)])
    table = [0] * 10922
    for first, last, offset in TABLE_RANGES:
        for i in range(first, last + 1):
            table[i - offset] = cps[i]
    for first, last, add in LINEAR_RANGES:
        for i in range(first, last + 1):
            if cps[i] != i + add:
                notes.append('four-byte index %d: ICU U+%04X, formula U+%04X' % (i, cps[i], i + add))
    sup = decode_all([four_bytes(i) for i in range(189000, 1237576, 4099)])
    for k, i in enumerate(range(189000, 1237576, 4099)):
        if sup[k] != i - 189000 + 0x10000:
            notes.append('four-byte index %d: ICU U+%X' % (i, sup[k]))
    return table, cps


def reverse_tables(notes):
    cps = [c for c in range(0x80, 0x10000) if not 0xD800 <= c <= 0xDFFF]
    encoded = {}
    for start in range(0, len(cps), 8192):
        chunk = cps[start:start + 8192]
        out = uconv(struct.pack('>%dI' % len(chunk), *chunk), 'utf-32be', 'gb18030')
        pos = 0
        for c in chunk:
            n = 2 if out[pos] >= 0x81 and out[pos + 1] >= 0x40 else 4
            encoded[c] = out[pos:pos + n]
            pos += n
        assert pos == len(out)

    def value(c, p2):
        b = encoded[c]
        if len(b) == 2:
            return (b[0] << 8) | b[1]
        return index_of(b) - (7456 if p2 else 0)
    p1 = [value(c, False) for c in range(0x80, 0x9FA6)]
    p2 = [value(c, True) for c in list(range(0xE000, 0xE865)) + list(range(0xF92C, 0x10000))]
    for lo, hi, sub in ((0x9FA6, 0xD7FF, 21827), (0xE865, 0xF92B, 25943)):
        for c in range(lo, hi + 1):
            if encoded[c] != four_bytes(c - sub):
                notes.append('U+%04X: ICU %s, formula index %d' % (c, encoded[c].hex(), c - sub))
    return p1, p2, encoded


def pinyin_ranks(zh_xml):
    text = open(zh_xml, encoding='utf-8').read()
    start = text.index("<collation type='pinyin'>")
    body = text[start:text.index('</collation>', start)]
    ranks = {}
    for line in body.splitlines():
        line = line.split('#', 1)[0].strip()
        if not line.startswith('<*'):
            continue
        for ch in line[2:]:
            if ord(ch) >= 0x2E80 and ord(ch) not in ranks:
                ranks[ord(ch)] = len(ranks)
    return ranks


def weight_tables(two, encoded_bmp, ranks):
    def weight(cp):
        r = ranks.get(cp)
        return 0 if r is None else WEIGHT_BASE + PINYIN_BASE + r
    w2 = []
    for i in range(23845):
        lead, rest = 0x81 + i // 190, i % 190
        trail = 0x40 + rest + (1 if rest >= 0x3F else 0)
        w2.append(weight(two[(lead - 0x81) * 192 + trail - 0x40]))
    # Four-byte characters of the two ranges: decode their code points.
    cps = decode_all([four_bytes(i) for i in range(P1_FIRST, P1_FIRST + P1_SIZE)])
    p1 = [weight(c) for c in cps]
    p2 = [weight(P2_FIRST - 189000 + 0x10000 + i) for i in range(P2_SIZE)]
    return w2, p1, p2


def read_case_pairs(path):
    pairs = {}
    for line in open(path, encoding='ascii'):
        f = line.split(';')
        cp = int(f[0], 16)
        up = int(f[12], 16) if f[12] else cp
        lo = int(f[13], 16) if f[13] else cp
        if up != cp or lo != cp:
            pairs[cp] = (up, lo)
    return pairs


def case_code(b):
    """The code a character has in the case pages, or None outside them."""
    if len(b) == 2:
        return (b[0] << 8) | b[1] if 0xA0 <= b[0] <= 0xDF else None
    i = index_of(b)
    if i < 40832:
        return i + 128
    if 189000 + 952 <= i <= 189000 + 1207:
        return i & 0xFFFF
    return None


def encode_cp(cp, encoded_bmp):
    if cp < 0x80:
        return bytes([cp])
    if cp < 0x10000:
        return encoded_bmp[cp]
    return four_bytes(cp + 123464)


def case_pages(pairs, encoded_bmp):
    pages = {}
    for cp, (up, lo) in sorted(pairs.items()):
        if cp < 0x80 or 0xD800 <= cp <= 0xDFFF or cp > 0x10FFFF:
            continue
        b = encode_cp(cp, encoded_bmp)
        code = case_code(b)
        if code is None:
            continue

        def target(c):
            if c < 0x80:
                return c
            t = case_code(encode_cp(c, encoded_bmp))
            return t if t is not None else code
        entry = (target(up), target(lo), target(up))
        pages.setdefault(code >> 8, {})[code & 0xFF] = entry
    return pages


def ascii_class(c):
    bits = 0
    if 0x41 <= c <= 0x5A: bits |= 0x01
    if 0x61 <= c <= 0x7A: bits |= 0x02
    if 0x30 <= c <= 0x39: bits |= 0x04
    if c in (0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20): bits |= 0x08
    if 0x21 <= c <= 0x2F or 0x3A <= c <= 0x40 or 0x5B <= c <= 0x60 or 0x7B <= c <= 0x7E: bits |= 0x10
    if c < 0x20 or c == 0x7F: bits |= 0x20
    if c == 0x20: bits |= 0x40
    if 0x30 <= c <= 0x39 or 0x41 <= c <= 0x46 or 0x61 <= c <= 0x66: bits |= 0x80
    return bits


def write(out_path, two, four, p1, p2, w2, wp1, wp2, pages):
    L = ['// Generated by tools/gen_gb18030_tables.py from ICU\'s GB18030 converter,',
         '// UnicodeData-5.2.0.txt and the CLDR 30 pinyin order; do not edit.',
         '#include "strings/ctype_gb18030_data.h"', '']

    def array(decl, values, fmt='0x%04X', per=10):
        L.append(decl + ' = {')
        for i in range(0, len(values), per):
            L.append('    ' + ', '.join(fmt % v for v in values[i:i + per]) + ',')
        L.append('};')
        L.append('')
    array('const uint16 tab_gb18030_2_uni[24192]', two)
    array('const uint16 tab_gb18030_4_uni[10922]', four)
    array('const uint16 tab_uni_gb18030_p1[40742]', p1)
    array('const uint16 tab_uni_gb18030_p2[3897]', p2)
    array('const uint32 gb18030_2_weight_py[23845]', w2, '0x%08X', 8)
    array('const uint32 gb18030_4_weight_py_p1[7745]', wp1, '0x%08X', 8)
    array('const uint32 gb18030_4_weight_py_p2[46841]', wp2, '0x%08X', 8)
    for page in sorted(pages):
        entries = [pages[page].get(i) for i in range(256)]
        L.append('static const MY_UNICASE_CHARACTER gb18030_case_page_%02X[256] = {' % page)
        for i, e in enumerate(entries):
            if e is None:
                c = (page << 8) | i
                e = (c, c, c)
            L.append('    {0x%04X, 0x%04X, 0x%04X},' % e)
        L.append('};')
        L.append('')
    L.append('static const MY_UNICASE_CHARACTER *const gb18030_case_pages[256] = {')
    for i in range(256):
        L.append('    %s,' % ('gb18030_case_page_%02X' % i if i in pages else 'nullptr'))
    L.append('};')
    L.append('')
    L.append('const MY_UNICASE_INFO my_caseinfo_gb18030 = {0xFFFF, gb18030_case_pages};')
    L.append('')
    ctype = [0] + [ascii_class(c) for c in range(256)]
    array('const uchar ctype_gb18030[257]', ctype, '0x%02X', 16)
    array('const uchar to_lower_gb18030[256]', [c + 32 if 0x41 <= c <= 0x5A else c for c in range(256)], '0x%02X', 16)
    array('const uchar to_upper_gb18030[256]', [c - 32 if 0x61 <= c <= 0x7A else c for c in range(256)], '0x%02X', 16)
    array('const uchar sort_order_gb18030[256]', [c - 32 if 0x61 <= c <= 0x7A else c for c in range(256)], '0x%02X', 16)
    with open(out_path, 'w') as f:
        f.write('\n'.join(L) + '\n')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    shared = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, '..', 'shared')
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, 'strings', 'ctype_gb18030_data.cc')
    notes = []
    two = two_byte_table()
    four, _ = four_byte_table(notes)
    p1, p2, encoded = reverse_tables(notes)
    ranks = pinyin_ranks(os.path.join(shared, 'cldr30', 'common', 'collation', 'zh.xml'))
    w2, wp1, wp2 = weight_tables(two, encoded, ranks)
    pairs = read_case_pairs(os.path.join(shared, 'unicode', 'UnicodeData-5.2.0.txt'))
    pages = case_pages(pairs, encoded)
    write(out, two, four, p1, p2, w2, wp1, wp2, pages)
    print('%d pinyin characters, %d case pages' % (len(ranks), len(pages)))
    for n in notes:
        print('differs:', n)


if __name__ == '__main__':
    main()
