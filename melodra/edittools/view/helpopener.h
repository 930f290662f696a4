#pragma once

#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

namespace melodra::edittools::view {

// Opens the help page at the section of a help topic. Desktop openers drop the fragment of a
// file address, so the browser is sent to a small page of our own that leads on to the section.
class HelpOpener {
  public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    explicit HelpOpener(UrlOpener open);
    ~HelpOpener();

    // Nothing happens, and nothing is said, when the help page is missing.
    void open(const std::string& appFolder, int topic);

  private:
    UrlOpener open_;
    // The redirect pages, private to this user and removed when the program ends.
    std::unique_ptr<QTemporaryDir> pages_;
};

} // namespace melodra::edittools::view
