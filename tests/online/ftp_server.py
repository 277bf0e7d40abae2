#!/usr/bin/env python3
"""An FTP server for the tests (pyftpdlib): one user whose home is the given folder, on
127.0.0.1 at a free port, with explicit TLS when a certificate is given. Prints the port on
the first line of its output once it listens, and ends by itself after --lifetime seconds so
that it never outlives a test.
"""
import argparse
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


class DataHandler(TLS_DTPHandler):
    """curl begins the TLS handshake of a data connection as soon as it connects, before it
    sends STOR; the stock handler drops a data connection that speaks before its command."""

    def readable(self):
        if self._ssl_accepting:
            return True
        if not self.receive and not self._initialized:
            return self._ssl_want_read
        return super().readable()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("home")
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--readonly", action="append", default=[],
                        help="a folder below the home where the user may not write")
    parser.add_argument("--lifetime", type=float, default=120.0)
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.home, perm="elradfmwMT")
    for folder in args.readonly:
        authorizer.override_perm(args.user, os.path.join(args.home, folder), perm="elr", recursive=True)

    if args.cert:
        handler = TLS_FTPHandler
        handler.certfile = args.cert
        handler.keyfile = args.key
        handler.tls_control_required = True
        handler.tls_data_required = True
        handler.dtp_handler = DataHandler
    else:
        handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    handler.banner = "test server ready"
    # A refused login answers at once, not after the stock three seconds.
    handler.auth_failed_timeout = 0

    server = FTPServer(("127.0.0.1", 0), handler)
    server.max_cons = 32
    print(server.socket.getsockname()[1], flush=True)
    timer = threading.Timer(args.lifetime, os._exit, (0,))
    timer.daemon = True
    timer.start()
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.CRITICAL)
    sys.exit(main())
