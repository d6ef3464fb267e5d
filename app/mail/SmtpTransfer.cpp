/*
 * Sends one mail message through libcurl and turns a failed transfer into a Greek text for the
 * user. The transfer sets up one easy handle, and a Dialogue collects what passes between client
 * and server while libcurl runs, fed line by line by the debug callback. From that record come the
 * early notice of acceptance, the SMTPUTF8 answer and the wording of a failure, which a libcurl
 * result code alone could not give. An address that needs SMTPUTF8 causes two transfers on the
 * same handle, first a NOOP and then the message. The global initialisation must come before them.
 */
#include "app/mail/SmtpTransfer.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace skaki {

namespace {

// Filled by OnDebug during a transfer and read by send and FailureText afterwards. One instance
// serves both the NOOP and the message, so what the first transfer learned is still there in the
// second.
struct Dialogue {
    std::string lastCommand;    // verb of the last command the client sent
    std::string lastReply;      // last reply line of the server
    std::string refusal;        // the first 4xx or 5xx reply
    std::string refusedCommand; // the command it answered; empty for the greeting
    bool challenged = false;    // the server's last reply asked for login data
    bool smtpUtf8 = false;      // the last EHLO reply offered SMTPUTF8
    bool messageGone = false;   // the server has asked for the message (354)
    bool accepted = false;      // and has taken it
    const std::function<void()>* onAccepted = nullptr;
};

bool OffersSmtpUtf8(const std::string& line) {
    // "250-SMTPUTF8" and "250 SMTPUTF8" are both 12 characters long, so a shorter line cannot
    // match, and substr(4) stays in range. The fourth character may be either separator and is not
    // looked at.
    if (line.size() < 12 || line.compare(0, 3, "250") != 0) return false;
    std::string word = line.substr(4);
    while (!word.empty() && word.back() == ' ')
        word.pop_back();
    for (char& ch : word)
        ch = char(std::toupper((unsigned char)ch));
    return word == "SMTPUTF8";
}

bool IsRefusal(const std::string& reply) {
    return reply.size() >= 3 && (reply[0] == '4' || reply[0] == '5');
}

// libcurl hands over protocol lines with a type: HEADER_IN is a reply, HEADER_OUT a command. The
// other types, such as message data and libcurl's own notes, are ignored, so the text of the mail
// cannot be mistaken for a command.
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* d = static_cast<Dialogue*>(user);
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (type == CURLINFO_HEADER_IN) {
        if (!line.empty()) d->lastReply = line;
        // Set again by each reply line, so it holds only for the client line that directly follows
        // a 334.
        d->challenged = line.compare(0, 3, "334") == 0;
        // The EHLO reply has several lines and each one arrives here separately; the flag
        // therefore stays set when later lines name other extensions.
        if (d->lastCommand == "EHLO" && OffersSmtpUtf8(line)) d->smtpUtf8 = true;
        // The reply after the message's final dot: success is told at once,
        // not after the QUIT that follows.
        if (d->lastCommand == "DATA" && !d->accepted) {
            if (line.compare(0, 3, "354") == 0) {
                // A 2xx counts as acceptance only after this. In the usual course DATA is answered
                // by "354 ...", the message goes out, and "250 ..." then sets accepted and runs
                // the callback once, on the thread that performs the transfer.
                d->messageGone = true;
            } else if (d->messageGone && !line.empty() && line[0] == '2') {
                d->accepted = true;
                if (d->onAccepted) (*d->onAccepted)();
            }
        }
        // Kept apart, so that the QUIT after a refusal does not hide it.
        if (IsRefusal(line) && d->refusal.empty()) {
            d->refusal = line;
            d->refusedCommand = d->lastCommand;
        }
    } else if (type == CURLINFO_HEADER_OUT) {
        // An answer to a login challenge is credentials, not a command; only
        // its verb is ever kept.
        d->lastCommand = d->challenged ? "AUTH" : line.substr(0, line.find_first_of(" :"));
        d->challenged = false;
        if (d->lastCommand == "EHLO") d->smtpUtf8 = false; // offered anew after STARTTLS
    }
    return 0;
}

// Replies to a command without a message (the NOOP) would go to stdout.
size_t Discard(char*, size_t size, size_t count, void*) {
    // Any other count would make libcurl end the transfer with a write error.
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A value other than 0 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, for which
    // FailureText has its own sentence. The flag is atomic because another thread may set it
    // meanwhile.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits, without line breaks. One or
// two bytes left over are padded with "=" to a full group of four; empty input gives an empty
// string.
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
        // For "A" (0x41), v is 0x410000; both digits are 16, which gives "QQ==".
        const unsigned v = (unsigned char)in[i] << 16;
        out += table[v >> 18 & 63];
        out += table[v >> 12 & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        // For "AB", v is 0x414200; the digits 16, 20 and 8 give "QUI=".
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
    // A recorded refusal goes before the result code, since it tells which step the server turned
    // down. The cases of the switch below are thus reached only when no 4xx or 5xx reply was seen.
    if (!d.refusal.empty()) {
        std::string what;
        const std::string& command = d.refusedCommand;
        if (command == "RCPT")
            what = "Ο εξυπηρετητής αλληλογραφίας δεν δέχτηκε τον παραλήπτη \"" + r.to + "\".";
        else if (command == "MAIL")
            what = "Ο εξυπηρετητής αλληλογραφίας δεν δέχτηκε τον αποστολέα \"" + r.from + "\".";
        else if (command == "AUTH")
            what = "Ο εξυπηρετητής αλληλογραφίας " + server + " δεν δέχτηκε το όνομα σύνδεσης \"" +
                   r.userName + "\" με αυτόν τον κωδικό.";
        else if (command == "STARTTLS")
            what = "Ο εξυπηρετητής αλληλογραφίας " + server +
                   " δεν δέχτηκε κρυπτογραφημένη σύνδεση (STARTTLS). Το μήνυμα δεν στάλθηκε.";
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
        // Once the 354 has come, a missing reply leaves it open whether the server took the
        // message, so this text says only that it may not have been sent.
        if (d.messageGone)
            return "Ο εξυπηρετητής αλληλογραφίας " + server +
                   " δεν επιβεβαίωσε έγκαιρα ότι δέχτηκε το μήνυμα. Ίσως δεν στάλθηκε.";
        return "Ο εξυπηρετητής αλληλογραφίας " + server +
               " δεν απάντησε έγκαιρα. Το μήνυμα δεν στάλθηκε.";
    case CURLE_PEER_FAILED_VERIFICATION:
        return "Η ταυτότητα του εξυπηρετητή αλληλογραφίας " + server +
               " δεν επαληθεύτηκε: το πιστοποιητικό του δεν είναι έμπιστο ή δεν ανήκει σε αυτό το "
               "όνομα. Δεν στάλθηκε τίποτα.";
    case CURLE_SSL_CONNECT_ERROR:
        return "Δεν ήταν δυνατή η κρυπτογραφημένη σύνδεση με τον εξυπηρετητή αλληλογραφίας " +
               server + " (θύρα " + std::to_string(r.port) + "). Δεν στάλθηκε τίποτα.";
    case CURLE_USE_SSL_FAILED:
        return "Ο εξυπηρετητής αλληλογραφίας " + server +
               " δεν προσφέρει κρυπτογραφημένη σύνδεση (STARTTLS). Δεν στάλθηκε τίποτα.";
    case CURLE_LOGIN_DENIED:
        return "Ο εξυπηρετητής αλληλογραφίας " + server + " δεν δέχτηκε το όνομα σύνδεσης \"" +
               r.userName + "\" με αυτόν τον κωδικό.";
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
    // The handle's error buffer is more specific than the general text of the code, but it can be
    // empty.
    text += (curlText && *curlText) ? curlText : curl_easy_strerror(code);
    if (!d.lastReply.empty()) text += "\nΑπάντηση του εξυπηρετητή: " + d.lastReply;
    return text;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The result must replace the caller's pointer: a null list starts a new one, and the returned
// pointer is its head. The line is copied by libcurl, so a temporary string may be passed.
curl_slist* Append(curl_slist* list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (!grown) throw std::bad_alloc();
    return grown;
}

} // namespace

void SmtpTransfer::globalInit() {
    static std::once_flag once;
    // Later calls do nothing, so calling this more than once does no harm.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string SmtpTransfer::dispositionHeader(const std::string& fileName) {
    bool plain = true;
    // A quote or backslash would need escaping inside the quoted name, and a control character
    // such as a line break could end the header early; names with these take the encoded form too.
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
    // "α.txt" has the bytes CE B1 2E 74 78 74, giving "=?UTF-8?B?zrEudHh0?=" for filename and
    // "%CE%B1.txt" for filename*. Each CR LF is followed by a space, which folds the header over
    // several lines.
    return "Content-Disposition: attachment;\r\n filename=\"=?UTF-8?B?" + Base64(fileName) +
           "?=\";\r\n filename*=UTF-8''" + percent;
}

void SmtpTransfer::send(const Request& r, const std::atomic<bool>& abort,
                        const std::function<void()>& accepted) {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw std::runtime_error("Δεν ήταν δυνατή η προετοιμασία της αποστολής του μηνύματος.");
    CURL* c = curl.get();

    // libcurl takes the greeting name from the path of the URL. It is escaped so that characters
    // with a meaning in a URL stay part of the name; the result belongs to libcurl and is released
    // with curl_free.
    std::unique_ptr<char, decltype(&curl_free)> name(
        curl_easy_escape(c, r.greetingName.data(), int(r.greetingName.size())), &curl_free);
    if (!name) throw std::bad_alloc();
    const char* scheme = r.security == Security::Tls ? "smtps://" : "smtp://";
    const std::string url = scheme + r.host + ":" + std::to_string(r.port) + "/" + name.get();

    Dialogue dialogue;
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which would not work well on a worker
    // thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // CURLUSESSL_ALL makes the transfer fail with CURLE_USE_SSL_FAILED when the server offers no
    // STARTTLS, instead of going on unencrypted. With Tls the smtps scheme encrypts from the
    // start.
    if (r.security == Security::StartTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // Verification stays on whatever the request says; a CA file only
    // replaces the system's trust store.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name as well.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, r.caFile.c_str());
        // Without this a default certificate directory could still add authorities beside the
        // given file.
        curl_easy_setopt(c, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }
    if (!r.userName.empty()) {
        if (r.security == Security::None) // the caller's check, kept where the login leaves
            throw std::runtime_error("Η σύνδεση με όνομα και κωδικό γίνεται μόνο κρυπτογραφημένη.");
        curl_easy_setopt(c, CURLOPT_USERNAME, r.userName.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, r.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, r.responseTimeoutS);
    // A stalled upload is bounded like a missing reply.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than 1 byte per second over this time ends in CURLE_OPERATION_TIMEDOUT. No limit is set
    // on the whole transfer, so a large attachment on a slow line may take as long as it keeps
    // moving.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, r.responseTimeoutS);
    // The progress callback runs only with this at 0; without it the abort flag would go unread.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &abort);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Discard);
    // The debug channel is how the server's replies become readable.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &OnDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &dialogue);

    if (r.needsSmtpUtf8) {
        // Whether the server takes such an address shows only in its EHLO
        // reply: a NOOP opens the session, which the sending then reuses.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "NOOP");
        const CURLcode code = curl_easy_perform(c);
        if (code != CURLE_OK) throw std::runtime_error(FailureText(code, dialogue, r, error));
        if (!dialogue.smtpUtf8)
            throw std::runtime_error(
                "Ο εξυπηρετητής αλληλογραφίας \"" + r.host +
                "\" δεν δέχεται διευθύνσεις με μη λατινικούς χαρακτήρες πριν από το \"@\" "
                "(SMTPUTF8). Το μήνυμα δεν στάλθηκε.");
        // Null removes the custom command; otherwise the next transfer would still carry the NOOP.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
    }

    std::unique_ptr<curl_slist, CurlDeleter> recipients(Append(nullptr, "<" + r.to + ">"));
    curl_slist* headerList = nullptr;
    for (const std::string& h : r.headers)
        headerList = Append(headerList, h);
    std::unique_ptr<curl_slist, CurlDeleter> headers(headerList);

    std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    // curl_mime_data copies the bytes, and the explicit size lets them contain zeros. The text is
    // added first, so it stands before the attachments.
    curl_mime_data(text, r.body.data(), r.body.size());
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const Attachment& a : r.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_data(part, a.data.data(), a.data.size());
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
        // The final 1 hands the header list to the part, which frees it together with the mime
        // structure.
        curl_mime_headers(part, Append(nullptr, dispositionHeader(a.fileName)), 1);
    }
    // An empty sender becomes "<>", the null sender of SMTP. libcurl copies this string, so the
    // temporary is enough; the recipient list, the headers and the mime structure are not copied
    // and must live until the transfer is over.
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + r.from + ">").c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    // The session then ends within this transfer, where the QUIT is bounded
    // like every other reply and the abort flag is heard.
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    // Set after the NOOP, so that only the transfer of the message can report acceptance.
    dialogue.onAccepted = &accepted;

    const CURLcode code = curl_easy_perform(c);
    if (dialogue.accepted) return; // a QUIT unanswered does not undo it
    if (code != CURLE_OK) throw std::runtime_error(FailureText(code, dialogue, r, error));
    // Reached only when the transfer succeeded without OnDebug having seen the acceptance, so the
    // callback does not run twice.
    accepted();
}

} // namespace skaki
