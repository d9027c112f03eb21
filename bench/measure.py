# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Measures the quiz's window against a bare reference window, both started the same way.

start-up   from exec to the window's text painted, median of interleaved runs
memory     peak resident set (VmHWM) one second after start
idle       CPU time per second of wall time while the first countdown runs, both side by side
countdown  wall time of one whole question timing out (100 ticks), against 20 s
instructions  to the window shown, counted by callgrind: repeatable where the clock is noisy

The ratios are judged against the bounds below, and a verdict line closes the figures.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

# What the quiz may cost beyond the bare window, as ratios: the benchmark's verdict, printed
# with the figures. The Qt start-up is judged by its instructions, which repeat from run to run;
# the Windows one, which callgrind cannot count under Wine, by the clock.
BOUNDS = {
    "qt": {"instructions": 1.15, "memory": 1.10},
    "win32": {"start-up": 1.25, "memory": 1.20},
}


def start(program, env):
    """program: the command, a list."""
    began = time.time_ns()
    process = subprocess.Popen(program, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               env=env, text=True)
    return process, began


def wait_for(process, word):
    for line in process.stdout:
        parts = line.split()
        if parts and parts[0] == word:
            return int(parts[1])
    raise RuntimeError(f"{process.args[0]} ended before reporting {word}")


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime + stime


def stop(process):
    process.kill()
    process.wait()


def start_up_and_memory(programs, runs, env):
    startup = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    for _ in range(runs):
        for name, program in programs.items():  # interleaved, so drift hits both alike
            process, began = start(program, env)
            startup[name].append((wait_for(process, "shown") - began) / 1e6)
            time.sleep(1)
            memory[name].append(peak_rss_kib(process.pid) / 1024)
            stop(process)
    return ({n: statistics.median(v) for n, v in startup.items()},
            {n: statistics.median(v) for n, v in memory.items()})


def idle(programs, seconds, env):
    processes = {name: start(program, env)[0] for name, program in programs.items()}
    for process in processes.values():
        wait_for(process, "shown")
    time.sleep(1)
    before = {name: cpu_seconds(p.pid) for name, p in processes.items()}
    began = time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - began
    used = {name: (cpu_seconds(p.pid) - before[name]) / wall for name, p in processes.items()}
    for process in processes.values():
        stop(process)
    return used


def countdowns(program, runs, env):
    taken = []
    for _ in range(runs):
        process, _ = start(program, env)
        taken.append(wait_for(process, "countdown") / 1e9)
        stop(process)
    return taken


def instructions(program, env):
    """Instructions executed from exec until the window is shown, or None without valgrind."""
    if shutil.which("valgrind") is None:
        return None
    with tempfile.TemporaryDirectory() as scratch:
        run = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={scratch}/out.%p",
                              *program, "--exit-when-shown"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True)
    counts = [int(line.split()[-1]) for line in run.stderr.splitlines() if "Collected :" in line]
    return max(counts) if counts else None


def with_xvfb(env):
    """Starts a private Xvfb on a display number it picks itself, and waits until it serves."""
    if shutil.which("Xvfb") is None:
        sys.exit("Xvfb is missing (apt-get install xvfb)")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number.isdigit():
        server.kill()
        sys.exit("Xvfb did not start")
    env = dict(env, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb")
    return server, env


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bin", help="folder with bench_quiz and bench_reference")
    parser.add_argument("--runs", type=int, default=11, help="start-ups of each program")
    parser.add_argument("--idle-seconds", type=float, default=10)
    parser.add_argument("--countdowns", type=int, default=3)
    parser.add_argument("--wine", help="the Windows programs (.exe) in bin, run by this wine.sh")
    args = parser.parse_args()

    if args.wine:
        programs = {name: [args.wine, os.path.join(args.bin, name + ".exe")]
                    for name in ("bench_quiz", "bench_reference")}
    else:
        programs = {name: [os.path.join(args.bin, name)] for name in ("bench_quiz", "bench_reference")}
    programs = {"quiz": programs["bench_quiz"], "reference": programs["bench_reference"]}
    env = dict(os.environ, XDG_RUNTIME_DIR=tempfile.mkdtemp())
    server, env = with_xvfb(env)
    try:
        if args.wine:  # the prefix is made on first use: not part of any figure
            subprocess.run([args.wine, "cmd", "/c", "exit"], env=env, capture_output=True)
        startup, memory = start_up_and_memory(programs, args.runs, env)
        cpu = idle(programs, args.idle_seconds, env)
        taken = countdowns(programs["quiz"], args.countdowns, env)
        counted = ({} if args.wine else
                   {name: instructions(program, env) for name, program in programs.items()})
    finally:
        server.terminate()

    bounds = BOUNDS["win32" if args.wine else "qt"]
    over = []

    def verdict(figure, ratio):
        if figure not in bounds:
            return ""
        if ratio > bounds[figure]:
            over.append(f"{figure} {ratio:.2f} > {bounds[figure]:.2f}")
            return f"   over its bound, {bounds[figure]:.2f}"
        return f"   within its bound, {bounds[figure]:.2f}"

    print(f"{'figure':<34}{'quiz':>12}{'reference':>12}{'ratio':>9}")
    ratio = startup["quiz"] / startup["reference"]
    print(f"{'start-up, ms (median of ' + str(args.runs) + ')':<34}{startup['quiz']:>12.1f}"
          f"{startup['reference']:>12.1f}{ratio:>9.2f}{verdict('start-up', ratio)}")
    ratio = memory["quiz"] / memory["reference"]
    print(f"{'peak RSS, MiB (median)':<34}{memory['quiz']:>12.1f}{memory['reference']:>12.1f}"
          f"{ratio:>9.2f}{verdict('memory', ratio)}")
    if counted.get("quiz") and counted.get("reference"):
        ratio = counted["quiz"] / counted["reference"]
        print(f"{'start-up, million instructions':<34}{counted['quiz'] / 1e6:>12.1f}"
              f"{counted['reference'] / 1e6:>12.1f}{ratio:>9.2f}{verdict('instructions', ratio)}")
    print(f"{'idle CPU, % of one core':<34}{cpu['quiz'] * 100:>12.2f}{cpu['reference'] * 100:>12.2f}")
    median = statistics.median(taken)
    print(f"{'countdown, s (100 ticks)':<34}{median:>12.3f}{20.0:>12.3f}{median / 20.0:>9.4f}"
          f"   off by {(median - 20.0) * 1000:+.0f} ms, runs: "
          + ", ".join(f"{t:.3f}" for t in taken))
    # A verdict, not a test: the figures of a loaded machine vary, and the run goes on.
    print("verdict: " + ("within the bounds" if not over else "over: " + "; ".join(over)))


if __name__ == "__main__":
    main()
