#pragma once

#include <atomic>
#include <string>
#include <vector>

// One SMTP session on libcurl: greeting, sender, recipient, the MIME message
// and QUIT in a single transfer. It touches no Qt, so it may run on a worker
// thread; every failure is thrown as std::runtime_error with a Greek text
// that keeps the server's own reply where there is one.
class SmtpTransfer {
public:
    struct Attachment {
        std::string fileName; // UTF-8, without folders
        std::string data;
    };
    struct Request {
        std::string host; // ASCII (ACE) host name or bracketed IPv6 address
        int port = 25;
        std::string greetingName;         // the name after EHLO / HELO
        std::string from;                 // envelope sender, may be empty
        std::string to;                   // the one recipient
        std::vector<std::string> headers; // complete header lines, no CR LF at the end
        std::string body;                 // UTF-8 text, lines separated by CR LF
        std::vector<Attachment> attachments;
        long connectTimeoutMs = 10000;
        long timeoutMs = 30000;
    };

    // Must run once on the main thread before any transfer (libcurl's rule).
    static void globalInit();

    // Sends the message; returns when the server has accepted it. Setting
    // abort makes a running transfer stop within about a second.
    static void send(const Request& request, const std::atomic<bool>& abort);

    // Content-Disposition of an attachment: the plain name where it is ASCII,
    // otherwise the RFC 2231 form with an encoded-word for older readers.
    static std::string dispositionHeader(const std::string& fileName);
};
