#!/usr/bin/env python3
"""A small update server for the tests: serves one folder over HTTP on 127.0.0.1 and
answers some names with faults. Prints the port on the first line of its output once it
listens, and ends by itself after --lifetime seconds so that it never outlives a test.

Faults, by the file's name (--fault NAME=KIND[:ARG]):
  status:CODE    answer with that status and a short body
  truncate       announce the whole length, send half of the body and close
  stall          announce the whole length, send a few bytes, then send nothing more
  redirect:URL   answer 302 to URL
  nolength       send the body without Content-Length and close
  trickle        announce the whole length and send one byte every 50 ms (never stalls)
"""
import argparse
import functools
import http.server
import os
import socket
import sys
import threading
import time
import urllib.parse


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--fault", action="append", default=[])
    parser.add_argument("--lifetime", type=float, default=120.0)
    args = parser.parse_args()

    faults = {}
    for item in args.fault:
        name, _, kind = item.partition("=")
        faults[name] = kind

    class Handler(http.server.SimpleHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, format, *arguments):
            pass

        def setup(self):
            super().setup()
            # Headers and body go in separate writes; without this each small file waits
            # for the client's delayed acknowledgement.
            self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

        def translate_path(self, path):
            # Every address names a file of the one folder by its last part.
            name = urllib.parse.unquote(path.split("?", 1)[0].rsplit("/", 1)[-1])
            return os.path.join(args.folder, name)

        def body_of(self, name):
            path = os.path.join(args.folder, name)
            with open(path, "rb") as f:
                return f.read()

        def do_GET(self):
            name = self.path.rsplit("/", 1)[-1]
            name = urllib.parse.unquote(name)
            kind = faults.get(name, "")
            if kind.startswith("status:"):
                code = int(kind.split(":", 1)[1])
                body = b"fault\r\n"
                self.send_response(code)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            if kind.startswith("redirect:"):
                self.send_response(302)
                self.send_header("Location", kind.split(":", 1)[1])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if kind == "trickle":
                body = self.body_of(name)
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    for i in range(len(body)):
                        self.wfile.write(body[i : i + 1])
                        self.wfile.flush()
                        time.sleep(0.05)
                except OSError:
                    pass  # the client stopped the transfer
                self.close_connection = True
                return
            if kind in ("truncate", "stall", "nolength"):
                body = self.body_of(name)
                self.send_response(200)
                if kind != "nolength":
                    self.send_header("Content-Length", str(len(body)))
                else:
                    self.send_header("Connection", "close")
                self.end_headers()
                if kind == "truncate":
                    self.wfile.write(body[: len(body) // 2])
                    self.wfile.flush()
                    self.close_connection = True
                    return
                if kind == "stall":
                    self.wfile.write(body[:4])
                    self.wfile.flush()
                    time.sleep(args.lifetime)
                    return
                self.wfile.write(body)
                self.close_connection = True
                return
            return super().do_GET()

    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    timer = threading.Timer(args.lifetime, lambda: os._exit(0))
    timer.daemon = True
    timer.start()
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
