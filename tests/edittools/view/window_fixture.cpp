/*
 * Builds the window the view tests share, then shows and activates it so that focus and mouse
 * events work.
 */
#include "window_fixture.h"

#include <QApplication>

namespace melodra::edittools::view {

// The initializers depend on the members' declaration order: messages exists before window takes
// its address, and window before tools and txtComp use it.
WindowFixture::WindowFixture()
    : window(std::make_unique<workspace::view::MainWindow>(&messages)),
      tools(new EditTools(*window,
                          [this](const QUrl& url) {
                              opened.push_back(url);
                              return true;
                          })),
      txtComp(window->controls().txtComp) {
    window->resize(1150, 740);
    window->show();
    QApplication::setActiveWindow(window.get());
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
