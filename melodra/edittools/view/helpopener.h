#pragma once

#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

namespace melodra::edittools::view {

// Opens the help page in the desktop's browser at a section. Desktop openers drop the fragment of a
// file address, so the browser is sent to a small page of our own that leads on to the section.
class HelpOpener {
  public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    explicit HelpOpener(UrlOpener open);
    ~HelpOpener();

    // The section is an anchor of the page ("topic-8"); one that is not a plain word of letters,
    // digits and dashes opens the top of the page. Nothing happens when the page is missing.
    void open(const std::string& appFolder, const std::string& section);

  private:
    UrlOpener open_;
    // The redirect pages, private to this user and removed when the program ends.
    std::unique_ptr<QTemporaryDir> pages_;
};

} // namespace melodra::edittools::view
