#!/usr/bin/python3
"""Independent check of generated movies with Debian's python3-yaswfp (a parser that shares no code with
ours): every file parses, has no unknown tags and as many ShowFrames as its header says.
Usage: /usr/bin/python3 check_yaswfp.py FOLDER"""
import collections
import glob
import os
import sys

from yaswfp import swfparser

bad = []
files = sorted(glob.glob(os.path.join(sys.argv[1], "**", "*.swf"), recursive=True))
for path in files:
    try:
        movie = swfparser.parsefile(path)
        tags = collections.Counter(t.name for t in movie.tags)
        if tags["ShowFrame"] != movie.header.FrameCount or "UnknownTag" in tags:
            bad.append((path, dict(tags)))
    except Exception as error:  # any parser failure is a finding
        bad.append((path, repr(error)))
print(f"{len(files)} movies, {len(bad)} with problems")
for path, what in bad:
    print(path, what)
sys.exit(1 if bad or not files else 0)
