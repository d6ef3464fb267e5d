"""A mail server for the tests: stores every message it accepts, decoded.

Run with the system interpreter (it carries aiosmtpd):
    /usr/bin/python3 smtp_sink.py --dir DIR [--refuse RECIPIENT ...]
        [--refuse-sender ADDRESS ...] [--refuse-greeting NAME ...]
Prints "READY <port>" once it listens on 127.0.0.1 and runs until its
standard input closes. For each message it writes DIR/<n>.json with the
envelope, the greeting name and the message as Python's e-mail parser reads
it; every greeting is appended to DIR/greetings.log.
"""

import argparse
import base64
import email
import email.policy
import json
import os
import socket
import sys

from aiosmtpd.controller import Controller


class Sink:
    def __init__(self, directory, refused, refused_senders, refused_greetings):
        self.directory = directory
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

    async def handle_DATA(self, server, session, envelope):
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
            "subject": str(msg["subject"]) if msg["subject"] is not None else None,
            "from": str(msg["from"]) if msg["from"] is not None else None,
            "to": str(msg["to"]) if msg["to"] is not None else None,
            "date": msg["date"] is not None and msg["date"].datetime is not None,
            "message_id": str(msg["message-id"]) if msg["message-id"] is not None else None,
            "body": body.get_content() if body is not None else None,
            "body_charset": body.get_content_charset() if body is not None else None,
            "attachments": attachments,
            "headers_ascii": all(b < 128 for b in header_block),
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
    args = parser.parse_args()
    port = free_port()
    controller = Controller(Sink(args.dir, args.refuse, args.refuse_sender, args.refuse_greeting), hostname="127.0.0.1", port=port,
                            ready_timeout=10)
    controller.start()
    print("READY", port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
