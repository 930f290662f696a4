#include "plaintexteditor.h"

#include "melodra/common/textlines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace melodra::workspace::view {

namespace {

// The widget's text with every byte as typed: toPlainText() would turn a no-break space into a
// blank.
QString plainText(const QPlainTextEdit* widget) {
    // The raw text separates paragraphs with U+2029, which has no Latin-1 code, so it has to
    // become a line feed before the conversion to bytes.
    QString raw = widget->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return raw;
}

} // namespace

PlainTextEditor::PlainTextEditor(QPlainTextEdit* widget) : widget_(widget) {
    QPalette p = widget->palette();
    // The inactive palette group applies while the window is not the active one; giving it the
    // active colours keeps the selection looking the same.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    }
    widget->setPalette(p);
}

std::string PlainTextEditor::text() const {
    QByteArray bytes = plainText(widget_).toLatin1();
    std::string out;
    // Room for one extra CR per line feed, so the loop never reallocates.
    out.reserve(static_cast<std::size_t>(bytes.size()) + bytes.count('\n'));
    for (char c : bytes) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

void PlainTextEditor::setText(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR LF is one line end in the widget; a lone CR is taken for one as well.
        if (text[i] == '\r') {
            plain += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            plain += text[i];
        }
    }
    widget_->setWordWrapMode(longestWord(plain) > kLongestWrappedWord
                                 ? QTextOption::WrapAnywhere
                                 : QTextOption::WrapAtWordBoundaryOrAnywhere);
    widget_->setPlainText(QString::fromLatin1(plain.data(), static_cast<qsizetype>(plain.size())));
}

// Adds one for each line feed before the position: in "a\nb", widget position 2 becomes 3.
// Positions outside the text are clamped to its ends.
int PlainTextEditor::crlfPosition(const QString& plain, int widgetPosition) {
    int position = std::clamp(widgetPosition, 0, static_cast<int>(plain.size()));
    return position + static_cast<int>(QStringView(plain).left(position).count(QLatin1Char('\n')));
}

int PlainTextEditor::widgetPosition(const QString& plain, int crlfPosition) const {
    int remaining = std::max(crlfPosition, 0);
    int position = 0;
    for (; position < plain.size() && remaining > 0; ++position) {
        // A line end uses up two counts. In "a\nb", 3 leads back to 2; a position between CR and
        // LF, here 2, also lands after the line end.
        remaining -= plain[position] == QLatin1Char('\n') ? 2 : 1;
    }
    return position;
}

int PlainTextEditor::selectionStart() const {
    QTextCursor cursor = widget_->textCursor();
    return crlfPosition(plainText(widget_), cursor.selectionStart());
}

int PlainTextEditor::selectionLength() const {
    QTextCursor cursor = widget_->textCursor();
    QString plain = plainText(widget_);
    return crlfPosition(plain, cursor.selectionEnd()) -
           crlfPosition(plain, cursor.selectionStart());
}

void PlainTextEditor::select(int start, int length) {
    QString plain = plainText(widget_);
    int from = widgetPosition(plain, start);
    // The end is converted from its own CR LF position, as the length may span line ends; a
    // negative length selects nothing.
    int to = widgetPosition(plain, start + std::max(length, 0));
    QTextCursor cursor = widget_->textCursor();
    cursor.setPosition(from);
    // The anchor stays at the start and the caret goes to the end of the selection.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    widget_->setTextCursor(cursor);
}

} // namespace melodra::workspace::view
