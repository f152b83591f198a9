#!/usr/bin/env python3
"""Writes engine/dsp/dsp_envelope_data.cpp: the three segment-shape curves of dsp_envelope.
Each value computed in double precision, rounded once to float32.

    python3 scripts/gen_envelope_shapes.py
"""
import math, pathlib, sys

from table_literals import float_literal as lit

OUT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "engine" / "dsp_envelope_data.cpp")

def table(fn):
    return [fn(j) for j in range(257)] + [1.0]

concave = table(lambda j: (j / 256.0) ** 3.32)
linear = table(lambda j: j / 256.0)
convex = table(lambda j: (1.0 - math.exp(-4.0 * j / 256.0)) / (1.0 - math.exp(-4.0)))

def emit(name, values):
    lines = ["constinit const float %s[dsp_envelope_shape_size] = {" % name]
    for i in range(0, len(values), 6):
        lines.append("    " + " ".join(lit(v) + "," for v in values[i:i + 6]))
    lines.append("};")
    return "\n".join(lines)

text = """// Generated table data; regenerate rather than edit. Segment shape curves of dsp_envelope over
// 257 points j = 0..256 of a segment's phase (j / 256), each computed in double precision and
// rounded once to float, plus a 258th entry of 1.0 so that interpolation at j = 256 stays inside:
//   concave: (j / 256)^3.32
//   linear:  j / 256
//   convex:  (1 - e^(-4 j / 256)) / (1 - e^(-4))

#include "engine/dsp/dsp_envelope.h"

%s

%s

%s
""" % (emit("dsp_envelope_shape_concave", concave), emit("dsp_envelope_shape_linear", linear),
       emit("dsp_envelope_shape_convex", convex))
OUT.write_text(text)
