/*
 * Writes messages to a stream and answers questions without waiting for input, so a run never
 * stops for a user.
 */
#include "stderrmessages.h"

namespace melodra::mdr2wav {

void StderrMessages::show(const std::string& text, const std::optional<std::string>& title) {
    if (title && !title->empty()) {
        std::fprintf(out_, "%s: %s\n", title->c_str(), text.c_str());
    } else {
        std::fprintf(out_, "%s\n", text.c_str());
    }
}

Answer StderrMessages::ask(const std::string& text, Buttons buttons,
                           const std::optional<std::string>& title) {
    show(text, title);
    // Button sets other than these two are answered Yes.
    return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
}

} // namespace melodra::mdr2wav
