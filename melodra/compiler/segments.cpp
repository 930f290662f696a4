#include "segments.h"

namespace melodra::compiler {

namespace {

bool holds(std::string_view group, char upper) {
    char lower = static_cast<char>(upper - 'A' + 'a');
    return group.find(upper) != std::string_view::npos ||
           group.find(lower) != std::string_view::npos;
}

} // namespace

BraceFault braceFault(std::string_view playText) {
    size_t firstOpen = playText.find('{');
    size_t firstClose = playText.find('}');
    if (firstOpen != std::string_view::npos &&
        (firstClose == std::string_view::npos || firstClose < firstOpen)) {
        return BraceFault::CloseFirst;
    }
    for (size_t open = firstOpen; open != std::string_view::npos;) {
        size_t close = playText.find('}', open);
        if (close == std::string_view::npos) {
            return BraceFault::Unclosed;
        }
        open = playText.find('{', close + 1);
    }
    return BraceFault::None;
}

int SplitSegments(std::string_view playText, int instru, Segments& segments) {
    segments.count = 0;
    segments.warning.clear();
    segments.segInstr[0] = instru;
    segments.segOffset[0] = 1;
    switch (braceFault(playText)) {
    case BraceFault::CloseFirst:
        segments.warning =
            "Selected playing block has a right curly bracket before a left curly "
            "bracket. Instrument change will be ignored. Melam or Tempo change will be "
            "effective from the next curly bracket";
        segments.segText[0] = std::string(playText) + "-";
        return 0;
    case BraceFault::Unclosed:
        segments.warning = "There is no right curly bracket in the last block: that block will "
                           "not play";
        segments.segText[0] = std::string(playText) + "-";
        return 0;
    case BraceFault::None:
        break;
    }
    std::string_view rest = playText;
    size_t search = 0;
    int k = 0;
    for (;;) {
        size_t open = rest.find('{', search);
        if (open == std::string_view::npos) {
            segments.segText[k] = std::string(rest) + "-";
            segments.count = k;
            return k;
        }
        size_t close = rest.find('}', open);
        std::string_view group = rest.substr(open, close - open);
        bool veena = holds(group, 'V');
        bool flute = holds(group, 'F');
        // Changes past the table's end are ignored like groups without an instrument.
        if ((!veena && !flute) || k + 1 >= kMaxSegments) {
            search = close + 1;
            continue;
        }
        ++k;
        segments.segOffset[k] = segments.segOffset[k - 1] + static_cast<int>(close + 1);
        segments.segText[k - 1] = std::string(rest.substr(0, open)) + "-";
        rest = rest.substr(close + 1);
        search = 0;
        segments.segInstr[k] = flute ? 3 : 0;
    }
}

DashedText InsertMarkDashes(std::string_view text, char mark) {
    DashedText result;
    result.text.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        result.text += text[i];
        // "a+b+-" becomes "a+-b+-" with 1 inserted; a mark at the very end gets a dash too.
        if (text[i] == mark && (i + 1 == text.size() || text[i + 1] != '-')) {
            result.text += '-';
            ++result.inserted;
        }
    }
    return result;
}

} // namespace melodra::compiler
