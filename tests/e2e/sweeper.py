#!/usr/bin/env python3
"""Ends what an end-to-end test started once the test's shell is gone, however it went.

Usage: setpriv --pdeathsig TERM -- sweeper.py SHELL_PID NAME=VALUE

Everything the test starts inherits NAME=VALUE in its environment, also what forks itself
away (the buses) or is started by a bus (the accessibility registry). The kernel sends this
process SIGTERM when the shell dies, even by SIGKILL at a time limit, where the shell's own
EXIT trap never runs; then every process that still carries the variable is ended.
"""
import os
import signal
import sys
import time


def carrying(tag):
    me = os.getpid()
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == me:
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if tag in f.read().split(b"\0"):
                    yield int(entry)
        except OSError:
            pass


def sweep(tag):
    # A polite TERM first, so servers remove their sockets and locks; KILL what lingers.
    for sig, grace in ((signal.SIGTERM, 3.0), (signal.SIGKILL, 3.0)):
        for pid in carrying(tag):
            try:
                os.kill(pid, sig)
            except OSError:
                pass
        deadline = time.monotonic() + grace
        while time.monotonic() < deadline and any(True for _ in carrying(tag)):
            time.sleep(0.05)


def main():
    shell, tag = int(sys.argv[1]), sys.argv[2].encode()
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
    # Watching the parent as well covers a shell that died before the death signal was armed.
    while os.getppid() == shell:
        if signal.sigtimedwait([signal.SIGTERM], 1.0):
            break
    sweep(tag)


if __name__ == "__main__":
    main()
