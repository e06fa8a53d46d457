"""Kills the game while it writes its settings file, at the flush and at the rename: the file that is
left is always a whole one (the old or the new), never empty or cut short.

usage: kill_while_writing.py YOIMACHI SCRIPT START_INI WORK_DIR"""
import pathlib
import shutil
import subprocess
import sys

SKIPPED = 77  # ctest's SKIP_RETURN_CODE: a missing tool is a skip, not a pass

def main():
    game, script, start, work = sys.argv[1:5]
    work = pathlib.Path(work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    old = pathlib.Path(start).read_text(encoding="utf-8")
    if not shutil.which("strace"):
        print("strace is missing: skipped")
        return SKIPPED
    if subprocess.run(["strace", "-f", "-o", "/dev/null", "true"], capture_output=True).returncode != 0:
        print("strace cannot trace here: skipped")
        return SKIPPED
    failures = []
    for call in ("fsync", "rename"):
        ini = work / f"settings-{call}.ini"
        ini.write_text(old, encoding="utf-8")
        run = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e", f"inject={call}:signal=KILL",
                              game, "--headless", "--settings", str(ini), "--script", script, "--today", "2026-12-23"],
                             capture_output=True, text=True, timeout=60)
        if run.returncode == 0:
            failures.append(f"{call}: the game was not killed")
        left = ini.read_text(encoding="utf-8")
        if left != old:
            failures.append(f"{call}: the file changed when the game died writing it:\n{left!r}")
    # Not killed: the new file is whole and says what was set.
    ini = work / "settings-whole.ini"
    ini.write_text(old, encoding="utf-8")
    run = subprocess.run([game, "--headless", "--settings", str(ini), "--script", script, "--today", "2026-12-23"],
                         capture_output=True, text=True, timeout=60)
    text = ini.read_text(encoding="utf-8")
    if run.returncode != 0 or "music_volume = 90\n" not in text or "renderer = software\n" not in text:
        failures.append(f"whole run: rc {run.returncode}, file {text!r}, stderr {run.stderr}")
    left = [p.name for p in work.iterdir() if p.name.startswith(".settings-whole.ini.")]
    if left:
        failures.append(f"whole run: the temporary file was left behind: {left}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
