#include "stderrmessages.h"

#include "options.h"

namespace melodra::mdr2wav {

std::string quotedName(const std::string& file, const char* standardStream) {
    return file == kStandardStream ? std::string(standardStream) : "'" + file + "'";
}

void NamedMessages::setFile(const std::string& file, const char* standardStream) {
    name_ = quotedName(file, standardStream);
}

void StderrMessages::show(const std::string& text, const std::optional<std::string>&) {
    // A box's lines become one line.
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        bool lineEnd = text.compare(at, 2, "\r\n") == 0;
        line += lineEnd ? ' ' : text[at];
        at += lineEnd ? 1 : 0;
    }
    std::fprintf(out_, "mdr2wav: %s\n", line.c_str());
}

Answer StderrMessages::ask(const std::string& text, Buttons buttons,
                           const std::optional<std::string>& title) {
    if (verbose_) {
        show(text, title);
    }
    return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
}

} // namespace melodra::mdr2wav
