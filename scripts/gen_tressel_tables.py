#!/usr/bin/env python3
"""Writes engine/osc/tressel/dsp_braids_tables_data.cpp, the constant tables of the Tressel cores.

Computed here in double precision:
    oscillator increments  entry n = 2 x 2^32 x 440 x 2^((p - 69) / 12) / 48000, p = 116 + n / 8,
                           truncated (entry 96 is then exactly twice entry 0, 2378293458; rounding
                           would give 2378293459 there)
    comb delays            entry n = 2048 x 65536 x 48000 / (440 x 2^((p - 69) / 12)), same p,
                           rounded to the nearest integer
    grain rates            entry i = floor(2048 x 2^(i / 64))
    grain window           entry i = trunc(32767 x (0.5 - 0.5 cos(2 pi i / 256))) for i = 0..256, 0
                           from 257 to 515
    bow friction           entry i = min(32768, floor(32768 x (0.75 + i / 64)^-4))
    blow coefficients      entry i = min(2867, floor(1638.4 x 2^((i - 69) / 12)))
    peak coefficients      entry n = clamp(floor(2 cos(2 pi f / 48000) x 32768), 0, 65535), f the
                           frequency of MIDI note n
Written out from runs (value x count): the resonant peaks' input gains per MIDI note.
Transcribed from the eurorack data files (one value per line after a '#' header line; their source
and licence are in the file's header comment): the sine, soft-clip, overdrive and both wavefolder
curves, the state-variable filter cutoffs, dampings and scales, the buzz waves, the 256 eight-bit
wavetable waves and the flute's jet curve. Run from the repository root with
the folder that holds those files:

    python3 scripts/gen_tressel_tables.py DATA_DIR
"""

import math
import pathlib
import sys

from table_emitter import array_lines, write_generated

OUT = "engine/osc/tressel/dsp_braids_tables_data.cpp"

LICENCE = """\
// The listed curves and waves are data from the eurorack repository (braids/resources.cc:
// wav_sine, ws_moderate_overdrive, ws_violent_overdrive, ws_sine_fold, ws_tri_fold,
// wav_bandlimited_comb_0..14, lut_svf_damp, lut_svf_scale, wt_waves, lut_blowing_jet,
// "Copyright 2012 Emilie Gillet."; peaks/resources.cc:
// lut_svf_cutoff, "Copyright 2013 Emilie Gillet."), MIT licence:
//
// Permission is hereby granted, free of charge, to any person obtaining a copy of this software and
// associated documentation files (the "Software"), to deal in the Software without restriction,
// including without limitation the rights to use, copy, modify, merge, publish, distribute,
// sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is
// furnished to do so, subject to the following conditions:
//
// The above copyright notice and this permission notice shall be included in all copies or
// substantial portions of the Software.
//
// THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT
// NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND
// NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM,
// DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT
// OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.
"""


def read(folder, name):
    lines = (folder / f"{name}.txt").read_text().splitlines()
    return [int(v) for v in lines[1:] if v.strip()]


def hz(p):
    return 440.0 * 2.0 ** ((p - 69.0) / 12.0)


def rows(values, per_line=12):
    """The value lines of a nested array (the two-dimensional tables)."""
    out = []
    for i in range(0, len(values), per_line):
        out.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    return "\n".join(out)


def table(ctype, name, size, values, note):
    assert len(values) == size, name
    per_line = 8 if ctype == "uint32_t" else 12
    return "\n".join([f"// {note}"] + array_lines(ctype, name, str(size), values, per_line)) + "\n"


# The peak gains per MIDI note 0..128, close to floor(128 x 2^((n - 69) / 8)) limited to 1..256.
PEAK_GAIN_RUNS = [(1, 21), (2, 5), (3, 3), (4, 3), (5, 2), (6, 2), (7, 1), (8, 2)] + [
    (v, 1) for v in (9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 22, 24, 27, 29, 32, 35, 38, 41, 45, 49, 54, 58, 64,
                     70, 76, 83, 90, 98, 107, 117, 128, 139, 152, 166, 181, 197, 215, 234, 255)] + [(256, 51)]


def main():
    folder = pathlib.Path(sys.argv[1])
    increments = [math.floor(2.0 * 2.0**32 * hz(116.0 + n / 8.0) / 48000.0) for n in range(97)]
    delays = [round(2048.0 * 65536.0 * 48000.0 / hz(116.0 + n / 8.0)) for n in range(97)]
    buzz = read(folder, "tressel_buzz_waves")
    peak_coefficients = [min(65535, max(0, math.floor(2.0 * math.cos(2.0 * math.pi * hz(n) / 48000.0) * 32768.0)))
                         for n in range(129)]
    peak_gains = [v for v, count in PEAK_GAIN_RUNS for _ in range(count)]
    clou_rates = [math.floor(2048.0 * 2.0 ** (i / 64.0)) for i in range(257)]
    clou_window = [math.trunc(32767.0 * (0.5 - 0.5 * math.cos(2.0 * math.pi * i / 256.0))) for i in range(257)]
    clou_window += [0] * (516 - 257)
    friction = [min(32768, math.floor(32768.0 * (0.75 + i / 64.0) ** -4)) for i in range(257)]
    blow = [min(2867, math.floor(1638.4 * 2.0 ** ((i - 69) / 12.0))) for i in range(128)]
    parts = [
        "// Generated by scripts/gen_tressel_tables.py; edit the script and regenerate, not this file.\n",
        LICENCE,
        '\n#include "engine/osc/tressel/dsp_braids_tables.h"\n',
        table("uint32_t", "dsp_braids_oscillator_increments", 97, increments,
              "Twice the 32-bit increment of pitches 116 + n/8 semitones (one octave)."),
        table("uint32_t", "dsp_braids_comb_delays", 97, delays,
              "Periods of pitches 116 + n/8 semitones in samples, 16.16 fixed point times 2^11."),
        table("int16_t", "dsp_braids_sine", 257, read(folder, "tressel_sine"),
              "One cycle from its trough: 127 + 32639 sin(2 pi (i - 64) / 256)."),
        table("int16_t", "dsp_braids_soft_clip", 257, read(folder, "tressel_softclip"),
              "32767 tanh(2 x) / tanh(2), x = (i - 128) / 128; entry 256 repeats 255."),
        table("int16_t", "dsp_braids_overdrive", 257, read(folder, "tressel_overdrive"),
              "32767 tanh(8 x), x = (i - 128) / 128, limited to -32766..32766."),
        table("int16_t", "dsp_braids_sine_fold", 257, read(folder, "tressel_sine_wavefolder"),
              "Sine wavefolder over inputs -1..1."),
        table("int16_t", "dsp_braids_triangle_fold", 257, read(folder, "tressel_triangle_wavefolder"),
              "Triangle wavefolder over inputs -1..1."),
        table("uint16_t", "dsp_braids_svf_cutoff", 257, read(folder, "tressel_svf_cutoff"),
              "65536 sin(pi f / 48000) of note n, 25078 from note 115 on."),
        table("uint16_t", "dsp_braids_svf_damp", 257, read(folder, "tressel_svf_damp"),
              "Damping d of resonance index i: d / 32768 = 1 / Q, 65534 at 0 down to 253 at 256."),
        table("uint16_t", "dsp_braids_svf_scale", 257, read(folder, "tressel_svf_scale"),
              "Output gain of resonance index i, about 32767 sqrt(damping / 65534)."),
        table("uint16_t", "dsp_braids_peak_coefficient", 129, peak_coefficients,
              "2 cos(2 pi f / 48000) x 32768 of MIDI note n, limited to 0..65535."),
        table("uint16_t", "dsp_braids_peak_gain", 129, peak_gains,
              "Input gain of a resonant peak at MIDI note n, about 128 x 2^((n - 69) / 8) within 1..256."),
        table("uint16_t", "dsp_braids_clou_rates", 257, clou_rates, "Grain envelope rates 2048 x 2^(i / 64)."),
        table("uint16_t", "dsp_braids_clou_window", 516, clou_window,
              "Hann window over entries 0..256, then silence for a grain run past its end."),
        table("uint16_t", "dsp_braids_bowd_friction", 257, friction, "Bow friction 32768 (0.75 + i / 64)^-4."),
        table("uint16_t", "dsp_braids_lut_blow_coefficient", 128, blow,
              "One-pole coefficients in 1/4096 of MIDI note i, 1638.4 x 2^((i - 69) / 12) up to 2867."),
        table("int16_t", "dsp_braids_flut_jet", 256, read(folder, "tressel_flut_jet"),
              "The jet's nonlinearity at the upper byte of the jet signal."),
    ]
    body = "".join(p if p.endswith("\n") else p + "\n" for p in parts)
    body += ("// Pulse trains of 2075, 1307, 823, 518, 326, 205, 129, 81, 51, 32, 20, 12, 8, 5 and 1 equal\n"
             "// harmonics, one 256-sample cycle (plus the wrap entry) peaking at entry 64.\n"
             "constinit const int16_t dsp_braids_buzz_waves[15][257] = {\n")
    assert len(buzz) == 15 * 257
    for r in range(15):
        body += "  {\n" + rows(buzz[r * 257:(r + 1) * 257]) + "\n  },\n"
    body += "};\n"
    waves = read(folder, "tressel_wavetable_waves")
    assert len(waves) == 256 * 129 and all(waves[k * 129 + 128] == waves[k * 129] for k in range(256))
    body += ("// 256 single-cycle waves of 128 unsigned bytes plus a guard byte repeating byte 0; wave 176 is a\n"
             "// sine, 127.5 + 127.5 sin(2 pi i / 128).\n"
             "constinit const uint8_t dsp_braids_wavetable_waves[256 * 129] = {\n")
    for k in range(256):
        body += f"  // {k}\n" + rows(waves[k * 129:(k + 1) * 129], 16) + "\n"
    body += "};\n"
    write_generated(OUT, body.split("\n"))


if __name__ == "__main__":
    main()
