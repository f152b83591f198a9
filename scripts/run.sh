#!/usr/bin/env bash
# Builds everything (the VST3 plug-in, the standalone program, the libraries and the tests) and
# starts the standalone program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
artefacts=build/processor/VelorV_artefacts/RelWithDebInfo
echo
echo "Plug-in: $artefacts/VST3/Velor V.vst3"
echo "Program: $artefacts/Standalone/Velor V"
exec "$artefacts/Standalone/Velor V"
