/*
 * Builds the anchor of a help topic and a small HTML page that sends the browser to a given
 * address.
 */
#include "helppage.h"

namespace melodra::edittools {

namespace {

// Handles each character once, so the "&" of an inserted entity is not escaped again: "a&b"
// becomes "a&amp;b".
std::string htmlEscaped(std::string_view text) {
    std::string result;
    for (char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '"':
            result += "&quot;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

} // namespace

std::string helpTopicAnchor(int topic) {
    return "topic-" + std::to_string(topic);
}

std::string helpRedirectPage(std::string_view url) {
    // The address stands inside double-quoted attributes, where a bare quote would end the value
    // early. The link in the body serves a browser that does not follow the refresh.
    std::string target = htmlEscaped(url);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"refresh\" content=\"0; url=" +
           target + "\">\n<title>Melodra Help</title></head>\n<body><p><a href=\"" + target +
           "\">Melodra Help</a></p></body></html>\n";
}

} // namespace melodra::edittools
