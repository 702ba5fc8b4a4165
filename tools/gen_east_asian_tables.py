#!/usr/bin/env python3
"""Writes strings/ctype_<set>_data.cc for the East Asian multi-byte sets and
tools/east_asian_data_notes.md, the list of every row where the tables
differ from their source.

Sources (no glibc BIG5: it maps C6A1-C7FC to private use):
  big5     Python "big5", plus cp950's F9D6-F9DC
  sjis     Python "shift_jis", with 815F read as U+005C
  cp932    decoded with Python "cp932" (without the single bytes 80, A0 and
           FD-FF), encoded as glibc iconv "WINDOWS-31J" does
  ujis     Python "euc_jp", with 8FA2B7 as U+FF5E
  eucjpms  glibc iconv "EUC-JP-MS" in both directions
  euckr    Python "cp949"
  gb2312   Python "gb2312"
  gbk      Python "gbk"

Case pages map each two- (or three-) byte code to the codes of its upper-
and lower-case forms under UnicodeData 4.0.0 (../shared/unicode, or the
directory given as the first argument), where the set can write them.

Usage: tools/gen_east_asian_tables.py [unicode-dir]   (run from the top of
the tree; writes the files in place)
       tools/gen_east_asian_tables.py --dump SET|all   (the source's mapping)
"""
import codecs
import ctypes
import ctypes.util
import os
import sys

from ctype_classes import L, U, ascii_class

# ---------------------------------------------------------------- iconv

_libc = ctypes.CDLL(ctypes.util.find_library('c'), use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                        ctypes.POINTER(ctypes.c_size_t),
                        ctypes.POINTER(ctypes.c_char_p),
                        ctypes.POINTER(ctypes.c_size_t)]


class Iconv:
    def __init__(self, to, frm):
        self.cd = _libc.iconv_open(to.encode(), frm.encode())
        if self.cd in (None, ctypes.c_void_p(-1).value):
            raise SystemExit('iconv does not know %s -> %s' % (frm, to))

    def __call__(self, data):
        _libc.iconv(self.cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        inp = ctypes.c_char_p(ctypes.addressof(inbuf))
        inleft = ctypes.c_size_t(len(data))
        out = ctypes.create_string_buffer(64)
        outp = ctypes.c_char_p(ctypes.addressof(out))
        outleft = ctypes.c_size_t(64)
        r = _libc.iconv(self.cd, ctypes.byref(inp), ctypes.byref(inleft),
                        ctypes.byref(outp), ctypes.byref(outleft))
        if r == ctypes.c_size_t(-1).value or inleft.value:
            return None
        r = _libc.iconv(self.cd, None, None, ctypes.byref(outp),
                        ctypes.byref(outleft))
        return out.raw[:64 - outleft.value]


def iconv_decoder(name):
    conv = Iconv('UTF-32BE', name)

    def decode(b):
        out = conv(b)
        if not out or len(out) != 4:
            return None
        return int.from_bytes(out, 'big')
    return decode


def iconv_encoder(name):
    conv = Iconv(name, 'UTF-32BE')
    return lambda wc: conv(wc.to_bytes(4, 'big'))


def python_decoder(name):
    def decode(b):
        try:
            s = b.decode(name)
        except UnicodeDecodeError:
            return None
        return ord(s) if len(s) == 1 else None
    return decode


def python_encoder(name):
    def encode(wc):
        try:
            return chr(wc).encode(name)
        except UnicodeEncodeError:
            return None
    return encode

# ------------------------------------------------------------ byte rules


def rng(*pairs):
    s = set()
    for lo, hi in pairs:
        s.update(range(lo, hi + 1))
    return s


SETS = {
    'big5': dict(lead=rng((0xA1, 0xF9)), trail=rng((0x40, 0x7E), (0xA1, 0xFE)),
                 ranges=[(0xA140, 0xC7FC), (0xC940, 0xF9DC)]),
    'sjis': dict(lead=rng((0x81, 0x9F), (0xE0, 0xFC)),
                 trail=rng((0x40, 0x7E), (0x80, 0xFC)),
                 ranges=[(0x8140, 0xFCFC)], single=rng((0xA1, 0xDF))),
    'cp932': dict(lead=rng((0x81, 0x9F), (0xE0, 0xFC)),
                  trail=rng((0x40, 0x7E), (0x80, 0xFC)),
                  ranges=[(0x8140, 0xFCFC)], single=rng((0xA1, 0xDF))),
    'euckr': dict(lead=rng((0x81, 0xFE)),
                  trail=rng((0x41, 0x5A), (0x61, 0x7A), (0x81, 0xFE)),
                  ranges=[(0x8141, 0xC8FE), (0xCAA1, 0xFDFE)]),
    'gb2312': dict(lead=rng((0xA1, 0xF7)), trail=rng((0xA1, 0xFE)),
                   ranges=[(0xA1A1, 0xA6D8), (0xA7A1, 0xA9EF),
                           (0xB0A1, 0xF7FE)]),
    'gbk': dict(lead=rng((0x81, 0xFE)), trail=rng((0x40, 0x7E), (0x80, 0xFE)),
                ranges=[(0x8140, 0xFE4F)]),
    'ujis': dict(lead=rng((0xA1, 0xFE)), trail=rng((0xA1, 0xFE)),
                 ranges=[(0xA1A1, 0xFEFE), (0x8FA1A1, 0x8FFEFE)]),
    'eucjpms': dict(lead=rng((0xA1, 0xFE)), trail=rng((0xA1, 0xFE)),
                    ranges=[(0xA1A1, 0xFEFE), (0x8FA1A1, 0x8FFEFE)]),
}


def codes_of(cfg):
    for lo, hi in cfg['ranges']:
        for code in range(lo, hi + 1):
            if code > 0xFFFF:
                b1, b2 = (code >> 8) & 0xFF, code & 0xFF
                if b1 in cfg['trail'] and b2 in cfg['trail']:
                    yield code
            elif (code >> 8) in cfg['lead'] and (code & 0xFF) in cfg['trail']:
                yield code


def code_bytes(code):
    if code > 0xFFFF:
        return bytes([code >> 16, (code >> 8) & 0xFF, code & 0xFF])
    if code > 0xFF:
        return bytes([code >> 8, code & 0xFF])
    return bytes([code])


def sources(name):
    """(decode(bytes) -> wc, encode(wc) -> bytes, overrides {code: wc},
    extra encodings {wc: code}, skipped single bytes)."""
    if name == 'big5':
        big5, cp950 = python_decoder('big5'), python_decoder('cp950')

        def decode(b):
            code = int.from_bytes(b, 'big')
            if 0xF9D6 <= code <= 0xF9DC:
                return cp950(b)
            return big5(b)
        enc_big5, enc_950 = python_encoder('big5'), python_encoder('cp950')

        def encode(wc):
            r = enc_big5(wc)
            if r is None:
                r = enc_950(wc)
                if r is not None and not (
                        len(r) == 2 and 0xF9D6 <= int.from_bytes(r, 'big') <= 0xF9DC):
                    r = None
            return r
        return decode, encode, {}, {}
    if name == 'sjis':
        return (python_decoder('shift_jis'), python_encoder('shift_jis'),
                {0x815F: 0x5C}, {})
    if name == 'cp932':
        return (python_decoder('cp932'), iconv_encoder('WINDOWS-31J'), {}, {})
    if name == 'ujis':
        return (python_decoder('euc_jp'), python_encoder('euc_jp'),
                {0x8FA2B7: 0xFF5E}, {0xFF5E: 0x8FA2B7})
    if name == 'eucjpms':
        return (iconv_decoder('EUC-JP-MS'), iconv_encoder('EUC-JP-MS'), {}, {})
    if name == 'euckr':
        return python_decoder('cp949'), python_encoder('cp949'), {}, {}
    return python_decoder(name), python_encoder(name), {}, {}


def build(name, notes):
    cfg = SETS[name]
    decode, encode, overrides, extra = sources(name)
    to_uni = {}
    for code in codes_of(cfg):
        wc = decode(code_bytes(code))
        if code in overrides:
            notes.append('%s: %X reads as U+%04X (source: %s)' % (
                name, code, overrides[code],
                'U+%04X' % wc if wc is not None else 'unassigned'))
            wc = overrides[code]
        if wc is not None and 0x80 <= wc <= 0xFFFF or (wc is not None and code in overrides):
            to_uni[code] = wc
    # Two-byte codes the source assigns outside the table ranges.
    if name in ('big5', 'gb2312', 'euckr', 'gbk'):
        in_ranges = set(codes_of(cfg))
        for lead in cfg['lead']:
            for trail in cfg['trail']:
                code = (lead << 8) | trail
                if code in in_ranges:
                    continue
                wc = decode(code_bytes(code))
                if wc is not None:
                    notes.append('%s: %X (U+%04X in the source) lies outside '
                                 'the table ranges and stays unassigned' %
                                 (name, code, wc))
    from_uni = {}
    valid = set(to_uni)
    for wc in range(0x80, 0x10000):
        if 0xD800 <= wc <= 0xDFFF:
            continue
        if wc in extra:
            from_uni[wc] = extra[wc]
            notes.append('%s: U+%04X writes as %X' % (name, wc, extra[wc]))
            continue
        b = encode(wc)
        if not b:
            continue
        code = int.from_bytes(b, 'big')
        if len(b) == 1:
            if name in ('sjis', 'cp932') and code in cfg['single']:
                from_uni[wc] = code
            elif code < 0x80:
                from_uni[wc] = code  # a one-way fold onto ASCII, e.g. yen
            continue
        if name in ('ujis', 'eucjpms') and len(b) == 2 and b[0] == 0x8E:
            continue  # half-width katakana are computed, not tabled
        if code not in valid and code > 0xFF:
            continue
        from_uni[wc] = code
    # Rows where the set's own rule differs from the tables above.
    if name == 'sjis':
        notes.append('sjis: U+005C writes as 815F; byte 5C still reads as U+005C')
    return to_uni, from_uni


# ---------------------------------------------------------- case pages


def load_case(path):
    case = {}
    with open(path) as f:
        for line in f:
            fields = line.split(';')
            cp = int(fields[0], 16)
            up = int(fields[12], 16) if fields[12] else cp
            lo = int(fields[13], 16) if fields[13] else cp
            if (up, lo) != (cp, cp):
                case[cp] = (up, lo)
    return case


def case_pages(name, to_uni, from_uni, case):
    pages = {}
    for code, wc in to_uni.items():
        if wc not in case:
            continue
        up, lo = case[wc]
        cu = from_uni.get(up, code)
        cl = from_uni.get(lo, code)
        if cu <= 0xFF:
            cu = code
        if cl <= 0xFF:
            cl = code
        if (cu, cl) == (code, code):
            continue
        if code > 0xFFFF:
            page, idx = 256 + ((code >> 8) & 0xFF), code & 0xFF
        else:
            page, idx = code >> 8, code & 0xFF
        pages.setdefault(page, {})[idx] = (cu, cl)
    return pages


def ujis_table_code(code):
    # Three-byte JIS X 0212 codes are kept in 16 bits as the two significant
    # bytes with the high bit of the last one cleared.
    if code > 0xFFFF:
        return ((code >> 8) & 0xFF) << 8 | (code & 0x7F)
    return code

# ------------------------------------------------------------ emitting




def emit_array(out, decl, values, fmt, per_line=12):
    out.append('%s = {' % decl)
    for i in range(0, len(values), per_line):
        out.append('    ' + ', '.join(fmt % v for v in values[i:i + per_line]) + ',')
    out.append('};')
    out.append('')


def write_set(name, to_uni, from_uni, pages):
    cfg = SETS[name]
    out = ['// Generated by tools/gen_east_asian_tables.py. Do not edit.', '',
           '#include "strings/ctype_east_asian_data.h"', '']
    # One-byte tables.
    ctype = [0] + [ascii_class(b) for b in range(128)]
    for b in range(0x80, 0x100):
        ctype.append(U | L if b in cfg.get('single', ()) else 0)
    lower = [b + 32 if 0x41 <= b <= 0x5A else b for b in range(256)]
    upper = [b - 32 if 0x61 <= b <= 0x7A else b for b in range(256)]
    emit_array(out, 'const uchar ctype_%s[257]' % name, ctype, '0x%02X', 16)
    emit_array(out, 'const uchar to_lower_%s[256]' % name, lower, '0x%02X', 16)
    emit_array(out, 'const uchar to_upper_%s[256]' % name, upper, '0x%02X', 16)
    emit_array(out, 'const uchar sort_order_%s[256]' % name, upper, '0x%02X', 16)
    # To Unicode, one table per range.
    for i, (lo, hi) in enumerate(cfg['ranges']):
        values = [to_uni.get(c, 0) for c in range(lo, hi + 1)]
        emit_array(out, 'const uint16 %s_to_uni_%d[%d]' % (name, i, len(values)),
                   values, '0x%04X')
    # From Unicode, by 256-code-point page.
    page_names = []
    for page in range(256):
        row = [from_uni.get((page << 8) | lo, 0) for lo in range(256)]
        if name in ('ujis', 'eucjpms'):
            row = [ujis_table_code(v) for v in row]
        if not any(row):
            page_names.append('nullptr')
            continue
        tab = '%s_from_uni_%02X' % (name, page)
        emit_array(out, 'static const uint16 %s[256]' % tab, row, '0x%04X')
        page_names.append(tab)
    emit_array(out, 'const uint16 *const %s_from_uni[256]' % name, page_names,
               '%s', 4)
    # Case pages.
    npages = 512 if name in ('ujis', 'eucjpms') else 256
    case_names = []
    for page in range(npages):
        if page not in pages:
            case_names.append('nullptr')
            continue
        entries = []
        for idx in range(256):
            code = (page << 8 | idx) if page < 256 else (
                0x8F0000 | ((page - 256) << 8) | idx)
            cu, cl = pages[page].get(idx, (code, code))
            entries.append('{0x%X, 0x%X, 0x%X}' % (cu, cl, cu))
        tab = '%s_case_%X' % (name, page)
        emit_array(out, 'static const MY_UNICASE_CHARACTER %s[256]' % tab,
                   entries, '%s', 4)
        case_names.append(tab)
    emit_array(out, 'static const MY_UNICASE_CHARACTER *const %s_case_pages[%d]'
               % (name, npages), case_names, '%s', 4)
    out.append('const MY_UNICASE_INFO my_caseinfo_%s = {0x%X, %s_case_pages};'
               % (name, npages * 256 - 1, name))
    out.append('')
    with open('strings/ctype_%s_data.cc' % name, 'w') as f:
        f.write('\n'.join(out))


# gbk_chinese_ci's max_sort_char: LIKE ranges pad their maximum with it, so
# it must weigh most of all.
GBK_MAX_SORT_CHAR = 0xA967


def gbk_order():
    """Rank of every gbk two-byte position (lead 81-FE, trail 40-7E and
    80-FE): the GB2312 symbols first, then the GB2312 hanzi (level 1 in
    pinyin order, level 2 by radical), then every other position, each group
    in code order, and last of all GBK_MAX_SORT_CHAR."""
    codes = []
    for lead in range(0x81, 0xFF):
        for trail in list(range(0x40, 0x7F)) + list(range(0x80, 0xFF)):
            codes.append((lead << 8) | trail)

    def group(code):
        lead, trail = code >> 8, code & 0xFF
        if code == GBK_MAX_SORT_CHAR:
            return 3
        if trail >= 0xA1 and 0xA1 <= lead <= 0xA9:
            return 0
        if trail >= 0xA1 and 0xB0 <= lead <= 0xF7:
            return 1
        return 2
    ranked = sorted(codes, key=lambda c: (group(c), c))
    rank = {c: i for i, c in enumerate(ranked)}
    return [rank[c] for c in codes]


def dump(names):
    """Prints every code of the sets' table ranges with its code point in
    the source ("-" when the source has none): the tests read this."""
    out = []
    for name in names:
        decode = sources(name)[0]
        for code in codes_of(SETS[name]):
            wc = decode(code_bytes(code))
            out.append('%s %X %s\n' % (name, code,
                                        '%X' % wc if wc is not None else '-'))
    sys.stdout.write(''.join(out))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--dump':
        dump(list(SETS) if sys.argv[2] == 'all' else [sys.argv[2]])
        return
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, '..', '..', 'shared', 'unicode')
    case = load_case(os.path.join(src, 'UnicodeData-4.0.0.txt'))
    notes = []
    for name in SETS:
        to_uni, from_uni = build(name, notes)
        pages = case_pages(name, to_uni, from_uni, case)
        write_set(name, to_uni, from_uni, pages)
    with open('strings/ctype_gbk_order_data.cc', 'w') as f:
        out = ['// Generated by tools/gen_east_asian_tables.py. Do not edit.', '',
               '#include "strings/ctype_east_asian_data.h"', '']
        emit_array(out, 'const uint16 gbk_order[23940]', gbk_order(), '%d', 16)
        f.write('\n'.join(out))
    notes.append('gbk: gbk_order ranks %X (max_sort_char of gbk_chinese_ci) '
                 'last, after every other position' % GBK_MAX_SORT_CHAR)
    with open(os.path.join(here, 'east_asian_data_notes.md'), 'w') as f:
        f.write('# East Asian tables: rows that differ from their source\n\n')
        f.write('Written by tools/gen_east_asian_tables.py; one line per row '
                'where the\ngenerated tables differ from the named source.\n\n')
        for line in notes:
            f.write('- %s\n' % line)


if __name__ == '__main__':
    main()
