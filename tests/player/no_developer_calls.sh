#!/usr/bin/env bash
# The player's build leaves out the testers' panels, their content and the server's developer calls; the testers' build
# has them all.
# Usage: no_developer_calls.sh PLAYER_BIN_FOLDER DEVELOPER_BIN_FOLDER
set -euo pipefail
player=$1
developer=$2
work=$(mktemp -d)
servers=()
trap 'for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$player/pebblemoor" ] && [ -x "$player/pebblemoor-server" ] ||
  fail "the player's build is missing from $player: ./check and ./play build it"

# start NAME BINARY FLAGS...: runs a server and sets $url to its address.
start() {
  local name=$1 binary=$2
  shift 2
  "$binary" --data-dir "$work/$name" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  servers+=($!)
  for _ in $(seq 100); do
    url=$(sed -n 's/^Listening on //p' "$work/$name.out")
    [ -n "$url" ] && return
    sleep 0.1
  done
  fail "$name did not start: $(cat "$work/$name.err")"
}

# The status of a call with an unreadable body: 404 only where nobody answers the path.
status() { curl -s -o /dev/null -w '%{http_code}' -X POST --data-binary 'x' "$1$2"; }

paths=(/league/cheat-fill-leaderboard /leaderboard/cheat /car-race/cheat)

if "$player/pebblemoor-server" --help | grep -q -- --developer-calls; then
  fail "the player's server takes --developer-calls"
fi
start player "$player/pebblemoor-server"
for path in "${paths[@]}"; do
  [ "$(status "$url" "$path")" = 404 ] || fail "the player's server answers $path"
done
[ "$(status "$url" /league/sync)" != 404 ] || fail "the player's server answers nothing at all"

start developer "$developer/pebblemoor-server" --developer-calls
for path in "${paths[@]}"; do
  [ "$(status "$url" "$path")" != 404 ] || fail "the testers' server does not answer $path"
done

# The panels' views are registered by name and their tools log under theirs, so the names are in a binary that has
# them; so are the paths of the cheat calls that the game sends, and the line that a test book logs as it shows.
tools=(DeveloperPanelPopup LeaderboardCheatPanel LeaderboardCheatFillCommand CheatLeagueFillRequestCommand
  LeagueCheatPanel LeagueFillCheatTask CarRaceCheatPlayer CardPackDebugger CardRewardDebugger ChestAnimationDebugger
  LadyBugCheatPanel JourneyCheatPanel EndlessOfferRewardDebugView CarRaceCheatCommand "Debug: {0} with {1} rewards"
  "${paths[@]}")
for tool in "${tools[@]}"; do
  ! grep -qF -- "$tool" "$player/pebblemoor" || fail "the player's game holds the testers' $tool"
  grep -qF -- "$tool" "$developer/pebblemoor" || fail "the testers' game lacks its $tool"
done
# What the testers' tools once asked of the game's own models is the tools' own now, in neither game.
for hook in DebugRequiredPointForGoldChest IncreaseProgressCheat; do
  ! grep -qF -- "$hook" "$player/pebblemoor" || fail "the player's game holds the testers' $hook"
done

# The panels' layouts and terms are the testers' content alone.
player_content=$player/../content
developer_content=$developer/../../content
[ -f "$player_content/catalogue.json" ] || fail "the player's content is missing from $player_content: ./check and ./play build it"
for mark in '"source":"content/devtools/' DeveloperPanelPopup Developer/title; do
  ! grep -rqF -- "$mark" "$player_content" || fail "the player's content holds the testers' $mark"
  grep -rqF -- "$mark" "$developer_content" || fail "the testers' content lacks its $mark"
done
echo "The player's build holds no developer call and no panel."
