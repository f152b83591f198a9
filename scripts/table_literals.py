"""Float32 rounding and C++ literals shared by the table generators in this folder."""

import struct


def to_float32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def float_literal(x):
    """Shortest decimal literal that reads back as the same float32."""
    v = to_float32(x)
    for digits in range(1, 10):
        text = "%.*g" % (digits, v)
        if to_float32(float(text)) == v:
            break
    if "." not in text and "e" not in text:
        text += ".0"
    return text + "f"
