"""The C++ writer shared by the table generators in this folder: float32 rounding, literals, array
initialisers and the file itself."""

import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent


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


def array_lines(ctype, name, size_name, values, per_line, fmt=str):
    """`constinit const ctype name[size_name] = {...};`, per_line values to a line."""
    lines = [f"constinit const {ctype} {name}[{size_name}] = {{"]
    for start in range(0, len(values), per_line):
        lines.append("    " + ", ".join(fmt(v) for v in values[start:start + per_line]) + ",")
    return lines + ["};"]


# Set by gen_tables.py --check: compare with the committed files instead of writing them.
check_only = False
stale = []


def write_generated(path, lines):
    """Writes lines as one file (path relative to the repository root) ending in a single newline;
    leaves an unchanged file untouched."""
    text = "\n".join(lines).rstrip("\n") + "\n"
    target = ROOT / path
    if target.exists() and target.read_text() == text:
        return
    if check_only:
        stale.append(path)
    else:
        target.write_text(text)


def write_table_file(path, comment, include, tables):
    """A generated source file: comment lines, one include, then each (ctype, name, size_name, values,
    per_line, fmt) table as an array."""
    lines = [f"// {line}" if line else "//" for line in comment] + ["", f'#include "{include}"', ""]
    for table in tables:
        lines += array_lines(*table) + [""]
    write_generated(path, lines)
