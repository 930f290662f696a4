#pragma once

#include <string>
#include <string_view>

namespace melodra::edittools {

inline constexpr const char* kHelpFile = "melodra7.html";

// The anchor of a help topic in the help page: "topic-7".
std::string helpTopicAnchor(int topic);

// A page that leads the browser on to url (already percent-encoded), for openers that drop the
// fragment of a file address.
std::string helpRedirectPage(std::string_view url);

} // namespace melodra::edittools
