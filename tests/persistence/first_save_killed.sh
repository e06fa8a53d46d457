#!/usr/bin/env bash
# A first save killed half-made: the game is killed (strace injects SIGKILL) at the Nth call of one system
# call during its very first start, for N = 1..12. The next start opens either the whole first save or a
# new game, --fresh always starts a new game, and the save made then reads back.
# usage: first_save_killed.sh PROGRAM SYSCALL   (run in a scratch folder of the build tree)
set -uo pipefail
game=$1
call=$2
command -v strace > /dev/null || { echo "strace is not installed: skipped"; exit 77; }
strace -f -o /dev/null true 2> /dev/null || { echo "strace cannot trace here: skipped"; exit 77; }
work="$PWD/first-save-killed-$call"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
run() { "$game" --headless --save save.db --today 2026-12-23 "$@" 2>&1; }
printf 'scene main\nset main.coin 321\ncall data.savedate\n' > first.yoi
printf 'scene main\nget main.coin\nset main.coin 555\ncall data.savedate\n' > next.yoi
printf 'scene main\nexpect main.coin 555\n' > back.yoi
failed=0
fail() { echo "$call #$n ($how; left: $left): $*"; failed=1; }
for n in $(seq 1 12); do
  for how in open fresh; do
    rm -f save.db save.db-*
    strace -f -o /dev/null -e "inject=$call:signal=KILL:when=$n" "$game" --headless --save save.db \
      --script first.yoi --today 2026-12-23 > /dev/null 2>&1
    left=$(ls save.db* 2> /dev/null | tr '\n' ' ')
    extra=()
    [ "$how" = fresh ] && extra=(--fresh)
    if ! out=$(run "${extra[@]}" --script next.yoi); then fail "the next start failed: $out"; continue; fi
    coin=$(sed -n 's/^main.coin = //p' <<< "$out")
    # a new game, or (without --fresh) the first save whole
    if [ "$coin" != 100 ] && { [ "$how" = fresh ] || [ "$coin" != 321 ]; }; then fail "started with $coin coins"; fi
    out=$(run --script back.yoi) || fail "the save made after it does not read back: $out"
  done
done
[ "$failed" -eq 0 ] && echo "$call: every kill during the first start leaves a save that opens"
exit "$failed"
