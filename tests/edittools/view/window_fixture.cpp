#include "window_fixture.h"

#include <QApplication>

namespace melodra::edittools::view {

WindowFixture::WindowFixture() {
    build();
    txtComp = window->controls().txtComp;
    window->resize(1150, 740);
    window->show();
    QApplication::setActiveWindow(window.get());
}

void WindowFixture::attach(workspace::view::MainWindow& w) {
    tools = new EditTools(w, [this](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
}

QAction* WindowFixture::action(const char* name) const {
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

void WindowFixture::trigger(const char* name) const {
    action(name)->trigger();
}

void WindowFixture::setEditor(const std::string& text, int start, int length) {
    window->editor().setText(text);
    window->editor().select(start, length);
}

} // namespace melodra::edittools::view
