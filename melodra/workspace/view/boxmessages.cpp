/*
 * Shows the program's messages in modal Qt boxes. show and ask turn their bytes into window text
 * with displayText, run a box over the owner window and wait until it closes; ask also maps the
 * requested buttons to Qt's and the pressed one back to an Answer.
 */
#include "boxmessages.h"

#include <QMessageBox>
#include <QStringDecoder>

namespace melodra::workspace::view {

namespace {

constexpr const char* kApplicationTitle = "Melodra";

QString titleText(const std::optional<std::string>& title) {
    // Only a missing title gives the application's name; an empty one stays empty.
    return displayText(title.value_or(kApplicationTitle));
}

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

QString displayText(const std::string& text) {
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes. Latin-1 "caf" plus the byte E9 thus fails as UTF-8 and takes the Latin-1 path below.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) {
        return decoded;
    }
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void BoxMessages::show(const std::string& text, const std::optional<std::string>& title) {
    QMessageBox box(QMessageBox::Information, titleText(title), displayText(text), QMessageBox::Ok,
                    owner_);
    box.exec();
}

Answer BoxMessages::ask(const std::string& text, Buttons buttons,
                        const std::optional<std::string>& title) {
    QMessageBox box(QMessageBox::Question, titleText(title), displayText(text),
                    standardButtons(buttons), owner_);
    return answerOf(box.exec());
}

} // namespace melodra::workspace::view
