# Shared by ./play, ./check and the scripts beside this file. Leaves the shell in the project's top folder.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

step() { printf '\033[1m==> %s\033[0m\n' "$*"; }
fail() { printf 'error: %s\n' "$*" >&2; exit 1; }

# build <preset> [target...]
build() {
  local preset=$1
  shift
  scripts/setup
  # Configured each time, so that a folder made before a preset changed still builds what the preset says.
  step "Configuring ($preset)"
  cmake --preset "$preset" >/dev/null || fail "configuring failed; the reason is above."
  step "Building ($preset)"
  cmake --build --preset "$preset" ${1:+--target "$@"} || fail "the build failed; the first error is above."
}

# A server fuzzer's input is a whole session of calls, each of which takes many bytes, so it is long from the start;
# so is the reply handling fuzzer's session of replies, whose game lives on from one input to the next, so that the
# leak check after each input would only find the game's own state.
fuzzer_options() {
  case $1 in
    server) echo "-len_control=0 -max_len=4096" ;;
    reply_handling) echo "-len_control=0 -max_len=2048 -detect_leaks=0" ;;
  esac
}

# run_fuzzer <name> <seconds>: runs a built fuzzer of tests/fuzz, with its corpus and findings in build/asan/fuzz/<name>.
run_fuzzer() {
  local folder=build/asan/fuzz/$1
  mkdir -p "$folder/corpus"
  # Templates are found faster from the game's own.
  if [ "$1" = template ] && [ -z "$(ls -A "$folder/corpus")" ]; then cp content/*/templates/*.xml "$folder/corpus/"; fi
  "build/asan/bin/$1_fuzzer" -max_total_time="$2" -timeout=60 $(fuzzer_options "$1") -artifact_prefix="$folder/" "$folder/corpus"
}
