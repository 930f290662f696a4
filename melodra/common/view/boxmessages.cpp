/*
 * Shows messages as modal Qt boxes and turns the pressed button back into an Answer. Title and
 * text both pass through displayText, and exec() holds the caller until the box is closed.
 */
#include "boxmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringDecoder>

namespace melodra {

namespace {

QMessageBox::StandardButtons standardButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Ok and values not listed come back as Answer::Ok.
Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

} // namespace

// UTF-8 is tried first because it rejects most Latin-1 text with accents: a lone byte 0xE9 is an
// error there, so the whole text is read again as Latin-1. Plain ASCII is the same in both.
QString displayText(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens as the result becomes a QString, so hasError() must be asked after this
    // line.
    QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) {
        return decoded;
    }
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* BoxMessages::owner() const {
    return owner_ != nullptr ? owner_ : QApplication::activeWindow();
}

void BoxMessages::show(const std::string& text, const std::optional<std::string>& title) {
    QMessageBox box(QMessageBox::Information, displayText(title.value_or(programTitle_)),
                    displayText(text), QMessageBox::Ok, owner());
    box.exec();
}

Answer BoxMessages::ask(const std::string& text, Buttons buttons,
                        const std::optional<std::string>& title) {
    QMessageBox box(QMessageBox::Question, displayText(title.value_or(programTitle_)),
                    displayText(text), standardButtons(buttons), owner());
    return answerOf(box.exec());
}

} // namespace melodra
