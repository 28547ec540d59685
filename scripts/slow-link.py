#!/usr/bin/env python3
"""slow-link.py [--rate BYTES_PER_SECOND] [--log FILE] -- COMMAND...

Runs COMMAND on a terminal of its own and relays it to this one as a slow link would (a modem, a
congested ssh): its output at most RATE bytes a second, read from its terminal only as fast as the
link carries it, so that the program's terminal fills up as it does on such a link. Keys go the
other way at once. With --log, every relayed piece is written as "SECONDS out BYTES" or
"SECONDS in BYTES" for the measurement script.
"""
import argparse
import fcntl
import os
import pty
import select
import signal
import sys
import termios
import time
import tty


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rate", type=float, default=0, help="bytes a second; 0: no limit")
    parser.add_argument("--log")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    size = fcntl.ioctl(sys.stdin.fileno(), termios.TIOCGWINSZ, b"\0" * 8)
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(sys.stdin.fileno(), termios.TIOCSWINSZ, size)
        os.execvp(args.command[0], args.command)
    fcntl.ioctl(master, termios.TIOCSWINSZ, size)
    log = open(args.log, "w", buffering=1) if args.log else None
    start = time.monotonic()
    saved = termios.tcgetattr(sys.stdin.fileno())
    tty.setraw(sys.stdin.fileno())
    signal.signal(signal.SIGTERM, lambda *_: os.kill(pid, signal.SIGTERM))
    out = sys.stdout.fileno()
    tick = 0.005
    burst = max(1.0, args.rate * tick * 2)
    allowance = burst
    last = time.monotonic()
    try:
        while True:
            now = time.monotonic()
            if args.rate:
                allowance = min(burst, allowance + (now - last) * args.rate)
            last = now
            want = [sys.stdin.fileno()]
            if not args.rate or allowance >= 1:
                want.append(master)
            ready, _, _ = select.select(want, [], [], tick)
            if sys.stdin.fileno() in ready:
                keys = os.read(sys.stdin.fileno(), 1024)
                if log:
                    log.write("%.4f in %d\n" % (time.monotonic() - start, len(keys)))
                os.write(master, keys)
            if master in ready:
                n = int(allowance) if args.rate else 65536
                try:
                    data = os.read(master, max(1, n))
                except OSError:
                    break  # the program has ended
                if not data:
                    break
                allowance -= len(data)
                os.write(out, data)
                if log:
                    log.write("%.4f out %d\n" % (time.monotonic() - start, len(data)))
    finally:
        termios.tcsetattr(sys.stdin.fileno(), termios.TCSAFLUSH, saved)
        _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status)


if __name__ == "__main__":
    sys.exit(main())
