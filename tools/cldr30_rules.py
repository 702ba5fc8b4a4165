"""Reads CLDR 30 collation tailorings (common/collation/*.xml) and writes them
in the rule language of the collations ("& N < \\u00F1 <<< \\u00D1").

Shared by gen_uca900_rules.py (the rule texts) and gen_uca900_cjk_tables.py
(the Japanese and Chinese Han orders, which become weight pages instead of
rules).
"""
import re
import unicodedata

OPTION_KEEP = re.compile(r'^\[(before [1-4]|first [a-z ]+|last (?!regular)[a-z ]+)\]$')
STARRED = {'<*', '<<*', '<<<*', '<<<<*', '=*'}


def default_type(cldr_dir, lang):
    """The collation type a language file names as its default; LDML takes
    "standard" when the file names none."""
    text = open('%s/common/collation/%s.xml' % (cldr_dir, lang),
                encoding='utf-8').read()
    m = re.search(r'<defaultCollation>\s*([^<\s]+)\s*</defaultCollation>', text)
    return m.group(1) if m else 'standard'


def read_cr(cldr_dir, lang, coll_type, alt=None):
    """The CDATA body of one <collation type=...> of a language file."""
    text = open('%s/common/collation/%s.xml' % (cldr_dir, lang),
                encoding='utf-8').read()
    for m in re.finditer(
            r'<collation type=[\'"]([^\'"]+)[\'"]([^>]*)>(?:\s*<!--.*?-->)*\s*'
            r'<cr><!\[CDATA\[(.*?)\]\]></cr>',
            text, re.S):
        this_alt = re.search(r'alt=[\'"]([^\'"]+)', m.group(2))
        if m.group(1) == coll_type and (this_alt.group(1) if this_alt else None) == alt:
            return m.group(3)
    raise KeyError('%s/%s' % (lang, coll_type))


def tokenize(body):
    """CLDR rule text to tokens: ('op', '<<'), ('opt', '[before 1]'),
    ('char', code point). Comments and whitespace go."""
    toks = []
    i, n = 0, len(body)
    while i < n:
        c = body[i]
        if c.isspace():
            i += 1
        elif c == '#':
            while i < n and body[i] != '\n':
                i += 1
        elif c == '[':
            depth, j = 0, i
            while True:
                if body[j] == '[':
                    depth += 1
                elif body[j] == ']':
                    depth -= 1
                    if depth == 0:
                        break
                j += 1
            toks.append(('opt', body[i:j + 1]))
            i = j + 1
        elif c in '&/|':
            toks.append(('op', c))
            i += 1
        elif c in '<=':
            j = i
            while j < n and body[j] == c:
                j += 1
            op = body[i:j]
            if j < n and body[j] == '*':
                op += '*'
                j += 1
            toks.append(('op', op))
            i = j
        elif c == "'":
            j = body.index("'", i + 1)
            for ch in decode_escapes(body[i + 1:j]) if j > i + 1 else "'":
                toks.append(('char', ord(ch)))
            i = j + 1
        elif c == '\\':
            if body[i + 1] == 'u':
                toks.append(('char', int(body[i + 2:i + 6], 16)))
                i += 6
            elif body[i + 1] == 'U':
                toks.append(('char', int(body[i + 2:i + 10], 16)))
                i += 10
            else:
                toks.append(('char', ord(body[i + 1])))
                i += 2
        else:
            toks.append(('char', ord(c)))
            i += 1
    return toks


def decode_escapes(s):
    return re.sub(r'\\u([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), s)


def expand_stars(toks):
    """'<*abc' is '<a<b<c'; 'a-c' inside a starred list is a range."""
    out = []
    i = 0
    while i < len(toks):
        kind, val = toks[i]
        if kind == 'op' and val in STARRED:
            op = val[:-1]
            chars = []
            i += 1
            while i < len(toks) and toks[i][0] == 'char':
                chars.append(toks[i][1])
                i += 1
            k = 0
            while k < len(chars):
                if k + 2 < len(chars) and chars[k + 1] == ord('-'):
                    for cp in range(chars[k], chars[k + 2] + 1):
                        out += [('op', op), ('char', cp)]
                    k += 3
                else:
                    out += [('op', op), ('char', chars[k])]
                    k += 1
            continue
        out.append(toks[i])
        i += 1
    return out


def drop_settings(toks):
    """Settings become parameter blocks; only reset options stay."""
    return [t for t in toks if t[0] != 'opt' or OPTION_KEEP.match(t[1])]


def compose_sequences(toks):
    """Writes a run of characters in composed form (the rules of CLDR spell
    some letters decomposed, u + U+0308; the collations read composed text).
    A single character stays as it is: composition would turn compatibility
    ideographs into their unified forms."""
    out, run = [], []

    def flush():
        if len(run) >= 2:
            text = unicodedata.normalize('NFC', ''.join(map(chr, run)))
            out.extend(('char', ord(ch)) for ch in text)
        else:
            out.extend(('char', cp) for cp in run)
        run.clear()

    for tok in toks:
        if tok[0] == 'char':
            run.append(tok[1])
        else:
            flush()
            out.append(tok)
    flush()
    return out


def to_rule_text(toks):
    """Serialises tokens; every character outside plain letters and digits
    is written \\uXXXX followed by a blank (the escape takes every hex digit
    that follows)."""
    parts = []
    for kind, val in compose_sequences(toks):
        if kind == 'char':
            ch = chr(val)
            if ch.isascii() and ch.isalnum():
                parts.append(ch)
            else:
                parts.append('\\u%04X ' % val)
        elif kind == 'op' and val == '&':
            parts.append(' & ' if parts else '& ')
        else:
            parts.append(val if kind == 'opt' else ' %s ' % val)
    text = re.sub(r' +', ' ', ''.join(parts)).strip() + ' '
    # An option is read from the end of the previous token: no blank may
    # stand between a reset and its [before n].
    return text.replace('& [', '&[')


def split_han_chain(toks, start_opt='[last regular]'):
    """Removes the reset '& [last regular]' and its chain of shifts; returns
    (the remaining tokens, the code points of the chain in order, without
    the index marks U+FDD0 + letter)."""
    rest, chain = [], []
    i = 0
    while i < len(toks):
        if toks[i] == ('op', '&') and i + 1 < len(toks) and \
                toks[i + 1] == ('opt', start_opt):
            i += 2
            while i < len(toks) and toks[i] != ('op', '&'):
                kind, val = toks[i]
                i += 1
                if kind != 'char':
                    continue
                if val == 0xFDD0:
                    i += 1  # the index letter after the mark
                    continue
                chain.append(val)
            continue
        rest.append(toks[i])
        i += 1
    return rest, chain
