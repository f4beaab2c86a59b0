#!/usr/bin/env bash
# Runs a test compiled to WebAssembly under node. Emscripten's loader would fetch the .wasm by
# URL where node has fetch; it reads the file instead.
exec node --no-experimental-fetch "$@"
