#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace skaki {

// One SMTP session on libcurl: greeting, encryption, login, sender,
// recipient, the MIME message and QUIT. It touches no Qt, so it may run on a
// worker thread; every failure is thrown as std::runtime_error with a Greek
// text that keeps the server's own reply where there is one, and never the
// password.
class SmtpTransfer {
public:
    enum class Security { None, StartTls, Tls };

    struct Attachment {
        std::string fileName; // UTF-8, without folders
        std::string data;
    };
    struct Request {
        std::string host; // ASCII (ACE) host name or bracketed IPv6 address
        int port = 25;
        Security security = Security::None;
        std::string userName; // login; empty for none (only ever sent encrypted)
        std::string password;
        std::string caFile;               // PEM file of trusted CAs; empty for the system's store
        std::string greetingName;         // the name after EHLO / HELO
        std::string from;                 // envelope sender, may be empty
        std::string to;                   // the one recipient
        bool needsSmtpUtf8 = false;       // an address has a non-ASCII local part
        std::vector<std::string> headers; // complete header lines, no CR LF at the end
        std::string body;                 // UTF-8 text, lines separated by CR LF
        std::vector<Attachment> attachments;
        long connectTimeoutMs = 10000;
        long responseTimeoutS = 30; // the longest wait for any one reply of the server
    };

    // Must run once on the main thread before any transfer (libcurl's rule).
    static void globalInit();

    // Sends the message. accepted runs as soon as the server has taken it,
    // before the QUIT that ends the session; send returns after that. Setting
    // abort makes a running transfer stop within about a second.
    static void send(const Request& request, const std::atomic<bool>& abort,
                     const std::function<void()>& accepted);

    // Content-Disposition of an attachment: the plain name where it is ASCII,
    // otherwise the RFC 2231 form with an encoded-word for older readers.
    static std::string dispositionHeader(const std::string& fileName);
};

} // namespace skaki
