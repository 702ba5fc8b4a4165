#!/usr/bin/env python3
"""Builds the seed corpora of the JSON fuzz targets.

make_json_corpus.py OUT_DIR writes
  OUT_DIR/json_text/    JSON texts, valid and not, and JSON paths
  OUT_DIR/json_binary/  the valid texts in the binary form, in the small and
                        the large container layout, plus a few opaque values
"""

import json
import os
import struct
import sys

TEXTS = [
    '{"a": [1, -2, 70000, -70000, 5000000000, 18446744073709551615, 1.5, '
    '-0.25e-10, true, false, null], "b": {"nested": {"deeper": ["x"]}}}',
    '{"esc": "tab\\there \\"q\\" \\\\ \\u0001 \\u00e9 \\ud83d\\ude00"}',
    '[[], {}, [[]], {"": {}}, 0.1, 1e22, -0.0]',
    '"plain"', '12', '-9223372036854775808', '4294967296', 'null', 'true',
    '{"z": 1, "aa": 2, "b": 3, "z": 4}',
    '[' * 100 + ']' * 100,
    # Invalid texts.
    '', ' ', '[1] 2', '{"a" 1}', '[1 2]', '"\\u12g4"', '"\\q"', '"abc',
    '1e400', '1.', '1e+', '0.0000000001e-2147483639', '[' * 101 + ']' * 101,
    # Paths, read by the same target.
    '$.a[1].b', '$[last - 2 to last]', '$**."key with space"', '$.*[*]',
]


def varlen(n):
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        if n:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def encode(value, large):
    """(type byte, bytes) of one value."""
    if value is None:
        return 4, b"\x00"
    if value is True:
        return 4, b"\x01"
    if value is False:
        return 4, b"\x02"
    if isinstance(value, int):
        if -2**15 <= value < 2**15:
            return 5, struct.pack("<h", value)
        if 0 <= value < 2**16:
            return 6, struct.pack("<H", value)
        if -2**31 <= value < 2**31:
            return 7, struct.pack("<i", value)
        if 0 <= value < 2**32:
            return 8, struct.pack("<I", value)
        if -2**63 <= value < 2**63:
            return 9, struct.pack("<q", value)
        return 10, struct.pack("<Q", value)
    if isinstance(value, float):
        return 11, struct.pack("<d", value)
    if isinstance(value, str):
        data = value.encode("utf-8", "surrogatepass")
        return 12, varlen(len(data)) + data
    if isinstance(value, dict):
        items = sorted(((k.encode("utf-8", "surrogatepass"), v)
                        for k, v in value.items()),
                       key=lambda kv: (len(kv[0]), kv[0]))
        return container([k for k, _ in items], [v for _, v in items], large)
    return container(None, list(value), large)


def inlined(type_byte, large):
    return type_byte in (4, 5, 6) or (large and type_byte in (7, 8))


def container(keys, values, large):
    size_fmt = "<I" if large else "<H"
    offset_size = 4 if large else 2
    count = len(values)
    key_entry = offset_size + 2 if keys is not None else 0
    header = 2 * offset_size + count * key_entry + count * (1 + offset_size)
    entries = bytearray()
    tail = bytearray()
    for k in keys or []:
        entries += struct.pack(size_fmt, header + len(tail))
        entries += struct.pack("<H", len(k))
        tail += k
    for v in values:
        type_byte, data = encode(v, large)
        entries.append(type_byte)
        if inlined(type_byte, large):
            entries += data.ljust(offset_size, b"\x00")
        else:
            entries += struct.pack(size_fmt, header + len(tail))
            tail += data
    body = struct.pack(size_fmt, count) + struct.pack(
        size_fmt, header + len(tail)) + bytes(entries) + bytes(tail)
    if keys is not None:
        return (1 if large else 0), body
    return (3 if large else 2), body


def opaque(field_type, data):
    return bytes([15, field_type]) + varlen(len(data)) + data


def main():
    out = sys.argv[1]
    text_dir = os.path.join(out, "json_text")
    binary_dir = os.path.join(out, "json_binary")
    os.makedirs(text_dir, exist_ok=True)
    os.makedirs(binary_dir, exist_ok=True)
    binaries = [
        b"",
        opaque(15, b"abc"),
        opaque(246, bytes([6, 3, 0x80, 0x7B, 0x01, 0xC8])),
        opaque(12, bytes([0, 0, 0, 0xAD, 0xB7, 0xE4, 0x8B, 0x19])),
        opaque(11, bytes([0xF1, 0xFB, 0x09, 0xEE, 0x77, 0x05, 0, 0])),
    ]
    for i, text in enumerate(TEXTS):
        with open(os.path.join(text_dir, "seed%02d.json" % i), "w") as f:
            f.write(text)
        try:
            value = json.loads(text)
        except ValueError:
            continue
        for large in (False, True):
            type_byte, data = encode(value, large)
            binaries.append(bytes([type_byte]) + data)
    for i, data in enumerate(binaries):
        with open(os.path.join(binary_dir, "seed%02d.bin" % i), "wb") as f:
            f.write(data)
    print("%d text and %d binary JSON seeds in %s" %
          (len(TEXTS), len(binaries), out), file=sys.stderr)


if __name__ == "__main__":
    main()
