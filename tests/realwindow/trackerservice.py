# The job tracker's service as the real-window tests meet it on the
# loopback: one that takes every request and never answers, one that
# answers; the settings that switch the tracker on, and the pending list.
import http.server
import os
import re
import select
import socket
import threading

import jobmastertyping_test as jm
import xwindows as xw


class Silent:
    """A service on the loopback that takes every connection and never answers: the request lines it was sent."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(16)
        self.port = self.sock.getsockname()[1]
        self.held, self.lines = [], []
        self.wake = os.pipe()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while True:
            ready = select.select([self.sock, self.wake[0]], [], [])[0]
            if self.wake[0] in ready:
                return
            conn = self.sock.accept()[0]
            self.held.append(conn)
            conn.settimeout(5)
            try:
                self.lines.append(conn.recv(4096).split(b"\r\n", 1)[0].decode("latin-1"))
            except OSError:
                pass

    def stop(self):
        """Ends the service, its thread first, so that nothing of it reads from what is opened next."""
        if self.thread.is_alive():
            os.write(self.wake[1], b"x")
            self.thread.join()
        for c in self.held + [self.sock]:
            c.close()
        self.held = []


class Answering(http.server.ThreadingHTTPServer):
    """A service that answers: a token at the login, "not found" for a record asked, "{}" to every change; the
    request lines it was sent."""

    def __init__(self):
        self.lines = []
        lines = self.lines

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def answer(self):
                length = int(self.headers.get("Content-Length") or 0)
                if length:
                    self.rfile.read(length)
                lines.append("%s %s" % (self.command, self.path))
                status, body = 200, b"{}"
                if self.path == "/users/login":
                    body = b'{"token":"t"}'
                elif self.command == "GET":
                    status, body = 404, b""
                self.send_response(status)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            do_GET = do_POST = do_PUT = do_DELETE = answer

        super().__init__(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.serve_forever, daemon=True).start()


def tracker(root, port):
    """The job tracker switched on in the settings (line 480), at the service's address (line 481)."""
    path = os.path.join(root, "C", "ZORVA97", "SYSTEM", "PARMS.TXT")
    lines = open(path, "rb").read().decode("latin-1").split("\r\n")
    while len(lines) < 482:
        lines.append("")
    for number, value in ((480, "JTMUSING"), (481, "http://127.0.0.1:%d/" % port)):
        lines[number - 1] = lines[number - 1][:40].ljust(40) + value
    open(path, "wb").write("\r\n".join(lines).encode("latin-1"))


def pending(root):
    path = os.path.join(root, "C", "ZORVA97", "DATA", "JOBTRACKER", "QRNjobspending.txt")
    return open(path, "rb").read().decode("latin-1") if os.path.exists(path) else None


def pendingjobs(text):
    """The changes the pending list's lines stand for: each line without the mark of its change."""
    if text is None:
        return []
    return [re.sub(r"\t@[0-9A-F]{16}$", "", line) for line in text.split("\r\n")[:-1]]


def start(root):
    """The program started on the root, up to the release entry."""
    app = xw.startprogram(root)
    if not xw.answerdefaults(jm.ENTRY):
        xw.check("the release entry comes up", False, jm.active())
    return app
