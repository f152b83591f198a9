#!/usr/bin/env python3
"""Writes every generated table file that is computed here; each generator's docstring names its
outputs. The generators that transcribe data tables (gen_fx_tables.py, gen_tressel_tables.py) take
the data files as arguments and run on their own. Run from the repository root:

    python3 scripts/gen_tables.py           regenerate
    python3 scripts/gen_tables.py --check   list the committed files that differ from what their
                                            generators write, and fail if there is one
"""

import sys

sys.dont_write_bytecode = True

import gen_dsp_tables  # noqa: E402
import gen_engine_tables  # noqa: E402
import gen_envelope_shapes  # noqa: E402
import gen_module_names  # noqa: E402
import gen_ring_tables  # noqa: E402
import table_emitter  # noqa: E402

GENERATORS = [gen_dsp_tables, gen_engine_tables, gen_envelope_shapes, gen_module_names, gen_ring_tables]


def main():
    table_emitter.check_only = "--check" in sys.argv[1:]
    for generator in GENERATORS:
        generator.main()
    for path in table_emitter.stale:
        print(f"{path} differs from what its generator writes", file=sys.stderr)
    return 1 if table_emitter.stale else 0


if __name__ == "__main__":
    sys.exit(main())
