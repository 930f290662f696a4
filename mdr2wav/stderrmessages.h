#pragma once

#include "melodra/common/messages.h"

#include <cstdio>
#include <string>

namespace melodra::mdr2wav {

// Messages for a command line: each goes to standard error as one line "mdr2wav: TEXT" (the
// window's box titles mean nothing here). A question (the length estimate before an export) is
// answered with its first button, as a user accepting the export would, and shown only when
// verbose.
class StderrMessages : public Messages {
  public:
    explicit StderrMessages(bool verbose = false, std::FILE* out = stderr)
        : out_(out), verbose_(verbose) {}
    void show(const std::string& text, const std::optional<std::string>& title) override;
    Answer ask(const std::string& text, Buttons buttons,
               const std::optional<std::string>& title) override;
    using Messages::show;

  private:
    std::FILE* out_;
    bool verbose_;
};

// Passes every message on with the name of the file the work is on in front of it.
class NamedMessages : public Messages {
  public:
    explicit NamedMessages(Messages& next) : next_(next) {}
    void show(const std::string& text, const std::optional<std::string>& title) override {
        next_.show(name_ + ": " + text, title);
    }
    Answer ask(const std::string& text, Buttons buttons,
               const std::optional<std::string>& title) override {
        return next_.ask(name_ + ": " + text, buttons, title);
    }
    using Messages::show;

    // The file as the user named it; "-" is the standard stream.
    void setFile(const std::string& file, const char* standardStream);

  private:
    Messages& next_;
    std::string name_;
};

// How a message names a file: 'name', or the standard stream for "-".
std::string quotedName(const std::string& file, const char* standardStream);

} // namespace melodra::mdr2wav
