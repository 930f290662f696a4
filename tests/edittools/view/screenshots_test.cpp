/*
 * Saves two pictures of the main window, one with the font panel open and one with the question
 * that mnuExchange asks. It runs only when the environment names a folder and is skipped
 * otherwise. The second picture is taken from a timer, because the question is a modal box and the
 * test's own code waits until it closes.
 */
#include "melodra/edittools/view/edittools.h"
#include "melodra/workspace/view/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace melodra::edittools::view {
namespace {

// Pictures of what the writer sees, saved into the folder MELODRA_SHOTS names.
QString shotsFolder() {
    return qEnvironmentVariable("MELODRA_SHOTS");
}

void prepare(workspace::view::MainWindow& window, const std::string& text) {
    window.resize(1150, 740);
    window.show();
    window.editor().setText(text);
    window.StatusCaption();
}

TEST(Screenshots, FontPanelAndExchangeQuestion) {
    if (shotsFolder().isEmpty()) {
        GTEST_SKIP() << "MELODRA_SHOTS names no folder";
    }
    // Saving a pixmap does not create folders, so the path has to exist first.
    QDir().mkpath(shotsFolder());
    workspace::view::MainWindow window;
    EditTools& tools = attachEditTools(window);
    prepare(window, "@sa ri@ [ga ma] pa da ni Sa\r\nSa ni da pa @ma ga@ [ri sa]\r\n");
    window.findChild<QAction*>(QStringLiteral("mnuFont"))->trigger();
    EXPECT_TRUE(window.grab().save(shotsFolder() + QStringLiteral("/edit-font-panel.png")));
    tools.fontPanel()->hide();

    // The timer is connected and started before the action is triggered, since its ticks have to
    // run inside the box's event loop. If no box is ever seen, grabbed stays false and the test
    // fails.
    bool grabbed = false;
    QTimer poll;
    int waits = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            // At 10 ms a tick, polling gives up on the 301st tick without a box, after about three
            // seconds.
            if (++waits > 300) {
                poll.stop();
            }
            return;
        }
        poll.stop();
        // The question as it stands over the window.
        QPixmap shot = window.grab();
        QPainter painter(&shot);
        // window.grab() renders only the window and its child widgets, so the box is drawn in
        // separately. Both positions are screen coordinates, and their difference is the box's
        // place within the shot.
        painter.drawPixmap(box->geometry().topLeft() - window.geometry().topLeft(), box->grab());
        painter.end();
        grabbed = shot.save(shotsFolder() + QStringLiteral("/edit-exchange-question.png"));
        // Clicked last, because it closes the box and lets the trigger() call below return.
        box->button(QMessageBox::Cancel)->click();
    });
    poll.start(10);
    window.findChild<QAction*>(QStringLiteral("mnuExchange"))->trigger();
    EXPECT_TRUE(grabbed);
}

} // namespace
} // namespace melodra::edittools::view
