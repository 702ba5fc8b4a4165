#!/usr/bin/env python3
"""Builds the seed corpora of the fuzz targets from real binary logs.

make_corpus.py FIXTURE_DIR OUT_DIR writes
  OUT_DIR/event_deserialize/  one file per distinct event: a byte naming the
                              description that was in force, then the event
  OUT_DIR/event_print/        the same events behind a byte of printing
                              options
  OUT_DIR/truncate_road/      whole small logs, and each cut inside its last
                              event as a crash would leave it
  OUT_DIR/rows_print/         each table map with the rows event after it,
                              behind a byte of options and the map's length

The description byte counts the built-in description as 0 and the distinct
first descriptions of the logs, in the byte order of their paths, from 1:
the order fuzz/fixture_descriptions.cc computes for the fuzzer.
"""

import hashlib
import os
import struct
import sys

MAGIC = b"\xfe\x62\x69\x6e"
HEADER_LEN = 19
FORMAT_DESCRIPTION = 15
TABLE_MAP = 19
ROWS_TYPES = (23, 24, 25, 30, 31, 32, 39)
# Whole logs above this size slow every run of the road target too much.
ROAD_SEED_LIMIT = 64 * 1024


def log_files(top):
    paths = []
    for root, _dirs, files in os.walk(top):
        for name in files:
            if name.endswith(".gz") or name.endswith(".md"):
                continue
            paths.append(os.path.join(root, name))
    return sorted(paths, key=lambda p: p.encode())


def split_events(log):
    """The events of a plain log in order, as far as their lengths tile it."""
    events = []
    if not log.startswith(MAGIC):
        return events
    at = len(MAGIC)
    while at + HEADER_LEN <= len(log):
        length = struct.unpack_from("<I", log, at + 9)[0]
        if length < HEADER_LEN or at + length > len(log):
            break
        events.append((at, log[at:at + length]))
        at += length
    return events


def write_unique(directory, data):
    name = hashlib.sha1(data).hexdigest()
    with open(os.path.join(directory, name), "wb") as out:
        out.write(data)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_corpus.py FIXTURE_DIR OUT_DIR")
    fixture_dir, out_dir = sys.argv[1], sys.argv[2]
    event_dir = os.path.join(out_dir, "event_deserialize")
    road_dir = os.path.join(out_dir, "truncate_road")
    print_dir = os.path.join(out_dir, "event_print")
    os.makedirs(event_dir, exist_ok=True)
    os.makedirs(print_dir, exist_ok=True)
    os.makedirs(road_dir, exist_ok=True)
    rows_dir = os.path.join(out_dir, "rows_print")
    os.makedirs(rows_dir, exist_ok=True)

    descriptions = []
    for path in log_files(fixture_dir):
        with open(path, "rb") as f:
            log = f.read()
        events = split_events(log)
        index = 0
        if events and events[0][1][4] == FORMAT_DESCRIPTION:
            first = events[0][1]
            if first not in descriptions:
                descriptions.append(first)
            index = descriptions.index(first) + 1
        for _offset, event in events:
            # A description is decoded from its own bytes; the others under
            # the log's description.
            which = 0 if event[4] == FORMAT_DESCRIPTION else index
            write_unique(event_dir, bytes([which]) + event)
            # The print target takes a byte of printing options first:
            # -vv with hex dumps and column listings, then short form.
            write_unique(print_dir, bytes([0x86, which]) + event)
            write_unique(print_dir, bytes([0x08, which]) + event)
        for (_at, first), (_next, second) in zip(events, events[1:]):
            if first[4] != TABLE_MAP or second[4] not in ROWS_TYPES:
                continue
            # -vv with column listings; with and without a CRC-32 footer,
            # since the seed does not say which the log has.
            for options in (0x03, 0x07):
                write_unique(rows_dir, bytes([options]) +
                             struct.pack("<H", len(first)) + first + second)
        if len(log) <= ROAD_SEED_LIMIT:
            write_unique(road_dir, log)
            if len(events) > 1:
                last_at, last = events[-1]
                write_unique(road_dir, log[:last_at + len(last) // 2])
    print("%d descriptions, %d event seeds, %d log seeds" %
          (len(descriptions), len(os.listdir(event_dir)),
           len(os.listdir(road_dir))))


if __name__ == "__main__":
    main()
