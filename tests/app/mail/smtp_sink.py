"""A mail server for the tests: stores every message it accepts, decoded.

Run with the system interpreter (it carries aiosmtpd):
    /usr/bin/python3 smtp_sink.py --dir DIR [--refuse RECIPIENT ...]
        [--refuse-sender ADDRESS ...] [--refuse-greeting NAME ...]
        [--security starttls|tls --cert PEM --key PEM] [--login USER:PASSWORD]
        [--smtputf8] [--hang-at QUIT|DATA]
Prints "READY <port>" once it listens on 127.0.0.1 and runs until its
standard input closes. For each message it writes DIR/<n>.json with the
envelope, the greeting name and the message as Python's e-mail parser reads
it; every greeting is appended to DIR/greetings.log, and the server's own
debug log (every line it reads) goes to DIR/server.log.

--security starttls offers STARTTLS and requires it, tls speaks TLS from the
first byte; --login requires AUTH LOGIN or PLAIN with that user over TLS.
--hang-at never answers that command (DATA: the final dot).
"""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import logging
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Sink:
    def __init__(self, directory, refused, refused_senders, refused_greetings, hang_at):
        self.directory = directory
        self.hang_at = hang_at
        self.refused = {a.lower() for a in refused}
        self.refused_senders = {a.lower() for a in refused_senders}
        self.refused_greetings = set(refused_greetings)
        self.count = 0

    def _greeting(self, hostname):
        with open(os.path.join(self.directory, "greetings.log"), "a", encoding="utf-8") as f:
            f.write(hostname + "\n")

    async def handle_HELO(self, server, session, envelope, hostname):
        self._greeting(hostname)
        if hostname in self.refused_greetings:
            return "550 5.7.1 <{}>: Helo command rejected".format(hostname)
        session.host_name = hostname
        return "250 {}".format(server.hostname)

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        self._greeting(hostname)
        if hostname in self.refused_greetings:
            session.host_name = None
            return ["550 5.7.1 <{}>: Helo command rejected".format(hostname)]
        session.host_name = hostname
        return responses

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if address.lower() in self.refused_senders:
            return "553 5.7.1 <{}>: Sender address rejected".format(address)
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 <{}>: Recipient address rejected".format(address)
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_QUIT(self, server, session, envelope):
        if self.hang_at == "QUIT":
            await asyncio.sleep(3600)
        return "221 Bye"

    async def handle_DATA(self, server, session, envelope):
        if self.hang_at == "DATA":
            await asyncio.sleep(3600)
        raw = envelope.original_content or envelope.content
        # Lines end in CR LF on the wire, as a mail store would not keep them.
        msg = email.message_from_bytes(raw.replace(b"\r\n", b"\n"), policy=email.policy.default)
        header_block = raw.split(b"\r\n\r\n", 1)[0]
        body = msg.get_body(preferencelist=("plain",))
        attachments = []
        for part in msg.iter_attachments():
            attachments.append({
                "filename": part.get_filename(),
                "content_type": part.get_content_type(),
                "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
            })
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "helo": session.host_name,
            "mail_options": envelope.mail_options,
            "authenticated": bool(session.authenticated),
            "subject": str(msg["subject"]) if msg["subject"] is not None else None,
            "from": str(msg["from"]) if msg["from"] is not None else None,
            "to": str(msg["to"]) if msg["to"] is not None else None,
            "date": msg["date"] is not None and msg["date"].datetime is not None,
            "message_id": str(msg["message-id"]) if msg["message-id"] is not None else None,
            "body": body.get_content() if body is not None else None,
            "body_charset": body.get_content_charset() if body is not None else None,
            "attachments": attachments,
            "headers_ascii": all(b < 128 for b in header_block),
            "longest_header_line": max(len(line) for line in header_block.split(b"\r\n")),
            "defects": [type(d).__name__ for part in msg.walk() for d in part.defects],
        }
        self.count += 1
        path = os.path.join(self.directory, "{}.json".format(self.count))
        with open(os.path.join(self.directory, "{}.eml".format(self.count)), "wb") as f:
            f.write(raw)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.replace(path + ".tmp", path)
        return "250 Message accepted for delivery"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--refuse-sender", action="append", default=[])
    parser.add_argument("--refuse-greeting", action="append", default=[])
    parser.add_argument("--security", choices=["none", "starttls", "tls"], default="none")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--login")
    parser.add_argument("--smtputf8", action="store_true")
    parser.add_argument("--hang-at", choices=["QUIT", "DATA"])
    args = parser.parse_args()

    # The implicit-TLS server requires AUTH without "requiring TLS", which
    # aiosmtpd warns about; its connection is encrypted all the same.
    warnings.filterwarnings("ignore", message="Requiring AUTH while not requiring TLS")
    log = logging.getLogger("mail.log")
    log.setLevel(logging.DEBUG)
    log.addHandler(logging.FileHandler(os.path.join(args.dir, "server.log"), encoding="utf-8"))

    options = {"enable_SMTPUTF8": args.smtputf8}
    if args.security != "none":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        if args.security == "starttls":
            options.update(tls_context=context, require_starttls=True)
        else:
            # The connection is encrypted from its first byte, which the
            # server does not see as TLS for its AUTH rule.
            options.update(ssl_context=context, auth_require_tls=False)
    if args.login:
        user, password = args.login.split(":", 1)

        def authenticator(server, session, envelope, mechanism, auth_data):
            ok = (isinstance(auth_data, LoginPassword) and
                  auth_data.login == user.encode() and auth_data.password == password.encode())
            return AuthResult(success=ok, handled=False)

        options.update(auth_required=True, authenticator=authenticator,
                       auth_exclude_mechanism=[])
    port = free_port()
    controller = Controller(Sink(args.dir, args.refuse, args.refuse_sender, args.refuse_greeting,
                                 args.hang_at),
                            hostname="127.0.0.1", port=port, ready_timeout=10, **options)
    controller.start()
    print("READY", port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
