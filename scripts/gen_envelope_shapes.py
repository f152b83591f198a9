#!/usr/bin/env python3
"""Writes engine/dsp/dsp_envelope_data.cpp: the three segment-shape curves of dsp_envelope.
Each value computed in double precision, rounded once to float32. Run from the repository root:

    python3 scripts/gen_envelope_shapes.py
"""

import math

from table_emitter import float_literal, write_table_file


def table(fn):
    return [fn(j) for j in range(257)] + [1.0]


def main():
    concave = table(lambda j: (j / 256.0) ** 3.32)
    linear = table(lambda j: j / 256.0)
    convex = table(lambda j: (1.0 - math.exp(-4.0 * j / 256.0)) / (1.0 - math.exp(-4.0)))
    write_table_file(
        "engine/dsp/dsp_envelope_data.cpp",
        ["Generated table data; regenerate rather than edit. Segment shape curves of dsp_envelope over",
         "257 points j = 0..256 of a segment's phase (j / 256), each computed in double precision and",
         "rounded once to float, plus a 258th entry of 1.0 so that interpolation at j = 256 stays inside:",
         "  concave: (j / 256)^3.32",
         "  linear:  j / 256",
         "  convex:  (1 - e^(-4 j / 256)) / (1 - e^(-4))"],
        "engine/dsp/dsp_envelope.h",
        [("float", f"dsp_envelope_shape_{name}", "dsp_envelope_shape_size", values, 6, float_literal)
         for name, values in (("concave", concave), ("linear", linear), ("convex", convex))])


if __name__ == "__main__":
    main()
