/*
 * Converts line ends and Latin-1 text between the desktop clipboard and the editor.
 */
#include "systemclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace melodra::edittools::view {

std::string SystemClipboard::text() const {
    QByteArray bytes = QGuiApplication::clipboard()->text().toLatin1();
    std::string result;
    result.reserve(static_cast<std::size_t>(bytes.size()));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            result += "\r\n";
            // A CR LF pair counts as one line end, so its LF is skipped: "a\r\nb\nc" becomes
            // "a\r\nb\r\nc".
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += c;
        }
    }
    return result;
}

void SystemClipboard::setText(const std::string& text) {
    QString plain = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // Only CR LF pairs change; a lone CR or LF goes out as it is.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(plain);
}

} // namespace melodra::edittools::view
