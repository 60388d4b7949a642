#!/usr/bin/python3
"""Runs Orca and writes every utterance, with its time, to a file: line-buffered, so that nothing is lost
when the session ends.

Usage: orca_mitschrift.py FILE [orca options...]
Each line of FILE is "<seconds since the epoch> SPEECH OUTPUT: '<text>'".
"""

import logging
import runpy
import sys

mitschrift = sys.argv[1]
handler = logging.FileHandler(mitschrift, encoding="utf-8")
handler.setFormatter(logging.Formatter("%(created).3f %(message)s"))
# Orca's speech module logs each utterance on this logger (and keeps its own copy in memory).
logging.getLogger("speech").addHandler(handler)
logging.getLogger("speech").setLevel(logging.INFO)

sys.argv = ["/usr/bin/orca"] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
