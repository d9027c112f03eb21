#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Stands for a running quiz where there is no session bus: holds the lock, then (once the file
given with --listen-when exists, at once without it) listens on the socket and answers "ok" to
each start, printing "got: TOKEN" for what the start handed over. Prints "locked" and
"listening" as it gets there.

    fakequiz.py LOCK SOCKET [--listen-when FILE]
"""
import fcntl
import os
import socket
import sys
import time

lock_path, socket_path = sys.argv[1], sys.argv[2]
listen_when = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--listen-when" else None

lock = open(lock_path, "a")
fcntl.flock(lock, fcntl.LOCK_EX)
print("locked", flush=True)
while listen_when and not os.path.exists(listen_when):
    time.sleep(0.02)
if os.path.lexists(socket_path):
    os.unlink(socket_path)
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(socket_path)
os.chmod(socket_path, 0o777)
server.listen(8)
print("listening", flush=True)
while True:
    connection, _ = server.accept()
    with connection:
        line = connection.makefile("rb").readline().decode().strip()
        print("got: " + line, flush=True)
        connection.sendall(b"ok\n")
