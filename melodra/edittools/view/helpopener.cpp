#include "helpopener.h"

#include "melodra/common/safefile.h"
#include "melodra/common/staletemporaries.h"
#include "melodra/edittools/helppage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        // The process number in the name tells a later start whose folder a killed run left.
        pages_ = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("%1%2-XXXXXX")
                                      .arg(QString::fromLatin1(kHelpFolderPrefix))
                                      .arg(QCoreApplication::applicationPid())));
    }
    QString redirect = pages_->filePath(QString::fromStdString(anchor + ".html"));
    if (pages_->isValid() && !writeFileSafely(QFile::encodeName(redirect).toStdString(),
                                              helpRedirectPage(address.toEncoded().toStdString()),
                                              LinkPolicy::Replace)) {
        open_(QUrl::fromLocalFile(redirect));
    } else {
        open_(address);
    }
}

} // namespace melodra::edittools::view
