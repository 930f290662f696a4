#include "undoableeditor.h"

#include <QTextCursor>

namespace melodra::edittools::view {

namespace {

// The widget holds one line feed for each line end.
QString widgetText(std::string_view text) {
    QString result = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

} // namespace

void UndoableEditor::setText(const std::string& text) {
    std::string old = editor_.text();
    if (old == text) {
        return;
    }
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < text.size() && old[prefix] == text[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < text.size() - prefix &&
           old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix]) {
        ++suffix;
    }
    // A CR LF is one character in the widget: the changed part takes it whole or leaves it.
    auto splitsLineEnd = [](const std::string& s, std::size_t at) {
        return at > 0 && at < s.size() && s[at - 1] == '\r' && s[at] == '\n';
    };
    while (prefix > 0 && (splitsLineEnd(old, prefix) || splitsLineEnd(text, prefix))) {
        --prefix;
    }
    while (suffix > 0 &&
           (splitsLineEnd(old, old.size() - suffix) || splitsLineEnd(text, text.size() - suffix))) {
        --suffix;
    }
    editor_.select(static_cast<int>(prefix), static_cast<int>(old.size() - prefix - suffix));
    QTextCursor cursor = widget_->textCursor();
    // An edit block of its own, so that undo does not merge it with the typing before it.
    cursor.beginEditBlock();
    cursor.insertText(
        widgetText(std::string_view(text).substr(prefix, text.size() - prefix - suffix)));
    cursor.endEditBlock();
}

} // namespace melodra::edittools::view
