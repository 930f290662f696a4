/*
 * Finds the help page, writes a small page that redirects to the topic's section and opens that;
 * if the small page cannot be written, the section's address is opened directly.
 */
#include "helpopener.h"

#include "melodra/edittools/helppage.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace melodra::edittools::view {

HelpOpener::HelpOpener(UrlOpener open) : open_(std::move(open)) {}

HelpOpener::~HelpOpener() = default;

void HelpOpener::open(const std::string& appFolder, int topic) {
    QString page = QDir(QString::fromStdString(appFolder)).filePath(QString::fromLatin1(kHelpFile));
    if (!QFileInfo::exists(page)) {
        return;
    }
    QUrl section = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    section.setFragment(QString::fromStdString(helpTopicAnchor(topic)));
    // The folder is made on the first call and reused, so a topic opened again replaces its own
    // page.
    if (!pages_) {
        pages_ = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("melodra-help-XXXXXX")));
    }
    QSaveFile redirect(pages_->filePath(QString::fromStdString(helpTopicAnchor(topic) + ".html")));
    if (!pages_->isValid() || !redirect.open(QIODevice::WriteOnly)) {
        open_(section);
        return;
    }
    redirect.write(QByteArray::fromStdString(helpRedirectPage(section.toEncoded().toStdString())));
    // The file appears under its final name only on commit, so the browser is not sent to a
    // half-written page.
    if (redirect.commit()) {
        open_(QUrl::fromLocalFile(redirect.fileName()));
    } else {
        open_(section);
    }
}

} // namespace melodra::edittools::view
