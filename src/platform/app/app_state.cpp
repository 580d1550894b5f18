/*
 * Builds a link with a single query parameter. Key and value go through percent_encode, while the
 * host and path are taken as given.
 */
#include "platform/app/app_state.h"

namespace outpost {

std::string percent_encode(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned so that c >> 4 stays within 0 to 15. A space, 0x20, becomes %20.
    for (unsigned char c : s) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string build_url(std::string_view scheme_and_host, std::string_view path, std::string_view key,
                      std::string_view value) {
    std::string url(scheme_and_host);
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += path;
    url += '?';
    url += percent_encode(key);
    url += '=';
    url += percent_encode(value);
    return url;
}

} // namespace outpost
