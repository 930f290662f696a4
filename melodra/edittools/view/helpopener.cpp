#include "helpopener.h"

#include "melodra/edittools/helppage.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace melodra::edittools::view {

HelpOpener::HelpOpener(UrlOpener open) : open_(std::move(open)) {}

HelpOpener::~HelpOpener() = default;

namespace {

// The anchor also names the redirect file: nothing but a plain word may pass.
std::string plainAnchor(const std::string& section) {
    bool plain = !section.empty() && section.size() <= 64 &&
                 section.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                           "0123456789-") == std::string::npos;
    return plain ? section : helpTopicAnchor(0);
}

} // namespace

void HelpOpener::open(const std::string& appFolder, const std::string& section) {
    std::string anchor = plainAnchor(section);
    QString page = QDir(QString::fromStdString(appFolder)).filePath(QString::fromLatin1(kHelpFile));
    if (!QFileInfo::exists(page)) {
        return;
    }
    QUrl address = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    address.setFragment(QString::fromStdString(anchor));
    if (!pages_) {
        pages_ = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("melodra-help-XXXXXX")));
    }
    QSaveFile redirect(pages_->filePath(QString::fromStdString(anchor + ".html")));
    if (!pages_->isValid() || !redirect.open(QIODevice::WriteOnly)) {
        open_(address);
        return;
    }
    redirect.write(QByteArray::fromStdString(helpRedirectPage(address.toEncoded().toStdString())));
    if (redirect.commit()) {
        open_(QUrl::fromLocalFile(redirect.fileName()));
    } else {
        open_(address);
    }
}

} // namespace melodra::edittools::view
