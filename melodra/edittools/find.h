#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace melodra::edittools {

// The search text and case choice, one pair for the run, shared by every Find.
struct FindSettings {
    std::string findText;
    bool findMatchCase = false;
};

// The Find dialog: lets the writer change the shared settings (an empty findText means that
// the search was cancelled).
class FindPrompt {
  public:
    virtual ~FindPrompt() = default;
    virtual void prompt(FindSettings& settings) = 0;
};

// A text that Find searches and marks its result in.
class SearchTarget {
  public:
    virtual ~SearchTarget() = default;
    virtual std::string text() const = 0;
    virtual void select(int start, int length) = 0;
};

// The notation editor as a search target.
class EditorSearchTarget : public SearchTarget {
  public:
    explicit EditorSearchTarget(Editor& editor) : editor(editor) {}
    std::string text() const override { return editor.text(); }
    void select(int start, int length) override { editor.select(start, length); }

  private:
    Editor& editor;
};

// Position (from 1) of needle in text, searching from position from (from 1); 0 when it is not
// there. Without matchCase, letters match in either case (Latin-1).
int findPosition(std::string_view text, std::string_view needle, int from, bool matchCase);

// Find and Find Again on one target: each target keeps where its next search starts and shares
// the settings with the others.
class Finder {
  public:
    // notFoundTitle: the title of the "Search string not found" message.
    Finder(FindSettings& settings, std::optional<std::string> notFoundTitle)
        : settings(settings), notFoundTitle(std::move(notFoundTitle)) {}

    void find(SearchTarget& target, FindPrompt& prompt, Messages& messages);
    // Searches on from the last match; after the last one it starts again near the beginning.
    void findAgain(SearchTarget& target, FindPrompt& prompt, Messages& messages);
    int findNext() const { return next; }

  private:
    FindSettings& settings;
    std::optional<std::string> notFoundTitle;
    int next = 0;
};

} // namespace melodra::edittools
