#!/usr/bin/python3
"""The README's examples, run as a reader runs them: its setup block (a scratch copy of the
samples, the programs on PATH, the examples' clock), then, in the order shown, every "$ "
command of its output blocks and every shell block after the setup, in one shell. Each must
end with status 0, and every output line the README shows ("..." stands for lines left out)
must come, in its order, in what the command printed.

    readme_examples.py SOURCE BINDIR SCRATCH
"""
import os
import re
import shutil
import subprocess
import sys

MARK = "@@readme-step@@"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def blocks(text):
    """(language, lines) of each fenced block, in order."""
    return [(m.group(1), m.group(2).split("\n")[:-1])
            for m in re.finditer(r"^```(\w*)\n(.*?)^```$", text, re.M | re.S)]


def tracked_changes(source):
    """What git sees changed in the checkout (empty outside a git checkout)."""
    return subprocess.run(["git", "-C", source, "status", "--porcelain"],
                          capture_output=True, text=True).stdout


def main():
    source, bindir, scratch = sys.argv[1:4]
    shutil.rmtree(scratch, ignore_errors=True)
    home = os.path.join(scratch, "home")
    os.makedirs(home)
    all_blocks = blocks(open(os.path.join(source, "README.md"), encoding="utf-8").read())
    setup_at = next((i for i, (language, lines) in enumerate(all_blocks)
                     if language == "sh" and "repo=$PWD" in lines), None)
    if setup_at is None:
        fail("no setup block (repo=$PWD) in the README")
    setup = "\n".join(all_blocks[setup_at][1]).replace("$repo/build/programs", bindir)
    steps = []  # (command, the output lines shown)
    for language, lines in all_blocks[setup_at + 1:]:
        if language == "sh":
            steps.append(("\n".join(lines), []))
        elif language == "":
            shown = None  # the lines after a "$ " command of this block are its output
            for line in lines:
                if line.startswith("$ "):
                    shown = []
                    steps.append((line[2:], shown))
                elif shown is not None:
                    shown.append(line)
    if len(steps) < 5:
        fail(f"only {len(steps)} examples found after the setup")
    before = tracked_changes(source)
    script = [setup]
    for n, (command, _) in enumerate(steps):
        script += [f"echo '{MARK} {n}'", command, f"echo \"{MARK} status $?\""]
    # The scratch copy (mktemp -d) and lnav's settings (lnav -i) go into the test's folder.
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               TMPDIR=scratch, LANG="C.UTF-8")
    run = subprocess.run(["sh", "-c", "\n".join(script)], cwd=source, env=env,
                         capture_output=True, text=True)
    outputs = re.split(rf"^{MARK} (\d+)\n", run.stdout, flags=re.M)[1:]
    if len(outputs) != 2 * len(steps):
        fail(f"the examples stopped early:\n{run.stdout}{run.stderr}")
    for n, (command, shown) in enumerate(steps):
        printed, status = outputs[2 * n + 1].rsplit(f"{MARK} status ", 1)
        if status.strip() != "0":
            fail(f"`{command}` ended with status {status.strip()}:\n{printed}{run.stderr}")
        lines = [line.rstrip() for line in printed.split("\n")]
        at = 0
        for want in (line.rstrip() for line in shown if line != "..."):
            while at < len(lines) and lines[at] != want:
                at += 1
            if at == len(lines):
                fail(f"`{command}` did not print, in the README's order: {want!r}\n{printed}")
            at += 1
    if tracked_changes(source) != before:
        fail(f"the examples changed the checkout:\n{tracked_changes(source)}")
    print(f"{len(steps)} README examples run as shown")


main()
