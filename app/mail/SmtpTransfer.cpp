#include "SmtpTransfer.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

struct Dialogue {
    std::string lastCommand;    // verb of the last command the client sent
    std::string lastReply;      // last reply line of the server
    std::string refusal;        // the first 4xx or 5xx reply
    std::string refusedCommand; // the command it answered; empty for the greeting
};

bool IsRefusal(const std::string& reply) {
    return reply.size() >= 3 && (reply[0] == '4' || reply[0] == '5');
}

int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* d = static_cast<Dialogue*>(user);
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (type == CURLINFO_HEADER_IN) {
        if (!line.empty()) d->lastReply = line;
        // Kept apart, so that the QUIT after a refusal does not hide it.
        if (IsRefusal(line)) {
            d->refusal = line;
            d->refusedCommand = d->lastCommand;
        }
    } else if (type == CURLINFO_HEADER_OUT) {
        d->lastCommand = line.substr(0, line.find_first_of(" :"));
    }
    return 0;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

std::string Base64(const std::string& in) {
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v =
            (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        out += table[v >> 18 & 63];
        out += table[v >> 12 & 63];
        out += table[v >> 6 & 63];
        out += table[v & 63];
    }
    if (i + 1 == in.size()) {
        const unsigned v = (unsigned char)in[i] << 16;
        out += table[v >> 18 & 63];
        out += table[v >> 12 & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        const unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
        out += table[v >> 18 & 63];
        out += table[v >> 12 & 63];
        out += table[v >> 6 & 63];
        out += '=';
    }
    return out;
}

// The Greek text of a failed transfer: what went wrong in the dialogue, and
// the server's reply when it refused something.
std::string FailureText(CURLcode code, const Dialogue& d, const SmtpTransfer::Request& r,
                        const char* curlText) {
    const std::string server = "\"" + r.host + "\"";
    if (!d.refusal.empty()) {
        std::string what;
        const std::string& command = d.refusedCommand;
        if (command == "RCPT")
            what = "Ο εξυπηρετητής αλληλογραφίας δεν δέχτηκε τον παραλήπτη \"" + r.to + "\".";
        else if (command == "MAIL")
            what = "Ο εξυπηρετητής αλληλογραφίας δεν δέχτηκε τον αποστολέα \"" + r.from + "\".";
        else if (command == "EHLO" || command == "HELO")
            what = "Ο εξυπηρετητής αλληλογραφίας δεν δέχτηκε τον χαιρετισμό \"HELO " +
                   r.greetingName + "\".";
        else if (command.empty())
            what = "Ο εξυπηρετητής αλληλογραφίας " + server + " αρνήθηκε τη σύνδεση.";
        else
            what = "Ο εξυπηρετητής αλληλογραφίας δεν δέχτηκε το μήνυμα.";
        return what + "\nΑπάντηση του εξυπηρετητή: " + d.refusal;
    }
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return "Δεν βρέθηκε ο εξυπηρετητής αλληλογραφίας " + server + ".";
    case CURLE_COULDNT_CONNECT:
        return "Δεν ήταν δυνατή η σύνδεση με τον εξυπηρετητή αλληλογραφίας " + server + " (θύρα " +
               std::to_string(r.port) + ").";
    case CURLE_OPERATION_TIMEDOUT:
        return "Ο εξυπηρετητής αλληλογραφίας " + server +
               " δεν απάντησε έγκαιρα. Το μήνυμα δεν στάλθηκε.";
    case CURLE_ABORTED_BY_CALLBACK:
        return "Η αποστολή του μηνύματος διακόπηκε.";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return "Η σύνδεση με τον εξυπηρετητή αλληλογραφίας " + server +
               " διακόπηκε. Το μήνυμα δεν στάλθηκε.";
    default:
        break;
    }
    std::string text = "Το μήνυμα δεν στάλθηκε: ";
    text += (curlText && *curlText) ? curlText : curl_easy_strerror(code);
    if (!d.lastReply.empty()) text += "\nΑπάντηση του εξυπηρετητή: " + d.lastReply;
    return text;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

curl_slist* Append(curl_slist* list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (!grown) throw std::bad_alloc();
    return grown;
}

} // namespace

void SmtpTransfer::globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string SmtpTransfer::dispositionHeader(const std::string& fileName) {
    bool plain = true;
    for (unsigned char c : fileName)
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') plain = false;
    if (plain) return "Content-Disposition: attachment; filename=\"" + fileName + "\"";

    std::string percent;
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : fileName) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            percent += char(c);
        } else {
            percent += '%';
            percent += hex[c >> 4];
            percent += hex[c & 15];
        }
    }
    return "Content-Disposition: attachment;\r\n filename=\"=?UTF-8?B?" + Base64(fileName) +
           "?=\";\r\n filename*=UTF-8''" + percent;
}

void SmtpTransfer::send(const Request& r, const std::atomic<bool>& abort) {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw std::runtime_error("Δεν ήταν δυνατή η προετοιμασία της αποστολής του μηνύματος.");
    CURL* c = curl.get();

    std::unique_ptr<char, decltype(&curl_free)> name(
        curl_easy_escape(c, r.greetingName.data(), int(r.greetingName.size())), &curl_free);
    if (!name) throw std::bad_alloc();
    const std::string url = "smtp://" + r.host + ":" + std::to_string(r.port) + "/" + name.get();

    std::unique_ptr<curl_slist, CurlDeleter> recipients(Append(nullptr, "<" + r.to + ">"));
    curl_slist* headerList = nullptr;
    for (const std::string& h : r.headers)
        headerList = Append(headerList, h);
    std::unique_ptr<curl_slist, CurlDeleter> headers(headerList);

    std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, r.body.data(), r.body.size());
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const Attachment& a : r.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_data(part, a.data.data(), a.data.size());
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
        curl_mime_headers(part, Append(nullptr, dispositionHeader(a.fileName)), 1);
    }

    Dialogue dialogue;
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + r.from + ">").c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, r.timeoutMs);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &abort);
    // The debug channel is how the server's replies become readable.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &OnDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &dialogue);

    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) throw std::runtime_error(FailureText(code, dialogue, r, error));
}
