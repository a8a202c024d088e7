/*
 * Hands MIME decoding to the host's MIMEHeader function and copies the answer while HostText still
 * holds it; DecodeMimeText falls back to the undecoded text when no usable answer comes.
 */
#include "mail/MimeText.h"

#include "host/HostText.h"

namespace mail {

bool DecodeThroughHost(const std::string& text, std::string& decoded) {
    if (!g_host.MIMEHeader) return false;
    char charset[128] = {};
    const HostText result(g_host.MIMEHeader(text.c_str(), charset, sizeof charset, 0));
    if (!result) return false;
    decoded = result.get();
    return true;
}

}  // namespace mail

namespace Util {

std::string DecodeMimeText(const std::string& text) {
    std::string decoded;
    if (text.empty() || !mail::DecodeThroughHost(text, decoded) || decoded.empty()) return text;
    return decoded;
}

}  // namespace Util
