/*
 * Shows messages and questions in a modal box and turns the button pressed into an Answer. show is
 * ask with a lone OK button, its answer dropped.
 */
#include "boxmessages.h"

#include <QApplication>
#include <QMessageBox>

namespace melodra::ornalint {

namespace {

QString titleOf(const std::optional<std::string>& title) {
    // Latin-1 turns each byte into one character, so no byte sequence is invalid.
    return title ? QString::fromLatin1(*title) : QStringLiteral("ornalint");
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
    // Reached only for a value outside the enumerators, so the box still has a button to close it.
    return QMessageBox::Ok;
}

Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Covers the OK button and any other code exec may return.
    default:
        return Answer::Ok;
    }
}

} // namespace

void BoxMessages::show(const std::string& text, const std::optional<std::string>& title) {
    ask(text, Buttons::Ok, title);
}

Answer BoxMessages::ask(const std::string& text, Buttons buttons,
                        const std::optional<std::string>& title) {
    // The active window becomes the parent; when there is none the pointer is null and the box
    // stands alone. exec then waits until the box is closed.
    QMessageBox box(QMessageBox::NoIcon, titleOf(title), QString::fromLatin1(text),
                    standardButtons(buttons), QApplication::activeWindow());
    return answerOf(box.exec());
}

} // namespace melodra::ornalint
