#!/usr/bin/env python3
"""A display of its own in front of an X server, for the end-to-end tests.

    x_proxy.py SERVER_DISPLAY

Takes a free display number (its lock file made first, as an X server
does), listens on that display's socket, prints the number on a line of its
own once it listens, and passes every connection's bytes both ways to the
X server SERVER_DISPLAY (":3" or "3").

On SIGUSR1 it stops taking requests from its clients: each client socket is
shut down for reading while the server's events still reach the client. A
client's next write then fails with EPIPE (or raises SIGPIPE), just as when
a server has closed the connection and the client has not yet read its end
of file. On SIGTERM it ends, removing its socket and lock file.
"""

import os
import signal
import socket
import sys
import threading

SOCKETS = "/tmp/.X11-unix"


def take_display():
    for number in range(900, 1000):
        lock = f"/tmp/.X{number}-lock"
        path = f"{SOCKETS}/X{number}"
        if os.path.exists(path):
            continue
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(fd, f"{os.getpid():10d}\n".encode())
        os.close(fd)
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            listener.bind(path)
        except OSError:
            os.unlink(lock)
            continue
        listener.listen(16)
        return number, lock, path, listener
    sys.exit("x_proxy: no free display number")


def main():
    server = sys.argv[1].lstrip(":")
    os.makedirs(SOCKETS, exist_ok=True)
    number, lock, path, listener = take_display()
    clients = []
    stopped = threading.Event()

    def stop_requests(*_):
        stopped.set()
        for client in list(clients):
            try:
                client.shutdown(socket.SHUT_RD)
            except OSError:
                pass

    def end(*_):
        for name in (path, lock):
            try:
                os.unlink(name)
            except OSError:
                pass
        os._exit(0)

    def pump(source, target, client_side):
        # File descriptors go along (shared memory images pass them).
        while True:
            try:
                data, fds, _, _ = socket.recv_fds(source, 65536, 16)
            except OSError:
                data, fds = b"", []
            if not data:
                # The client's requests stop here; the server's events go on.
                if client_side:
                    return
                try:
                    target.shutdown(socket.SHUT_WR)
                except OSError:
                    pass
                return
            if client_side and stopped.is_set():
                return
            try:
                sent = socket.send_fds(target, [data], fds) if fds else 0
                if sent < len(data):
                    target.sendall(data[sent:])
            except OSError:
                return
            finally:
                for fd in fds:
                    os.close(fd)

    signal.signal(signal.SIGUSR1, stop_requests)
    signal.signal(signal.SIGTERM, end)
    print(number, flush=True)
    while True:
        try:
            client, _ = listener.accept()
        except InterruptedError:
            continue
        upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        upstream.connect(f"{SOCKETS}/X{server}")
        clients.append(client)
        if stopped.is_set():
            client.shutdown(socket.SHUT_RD)
        threading.Thread(target=pump, args=(client, upstream, True), daemon=True).start()
        threading.Thread(target=pump, args=(upstream, client, False), daemon=True).start()


if __name__ == "__main__":
    main()
