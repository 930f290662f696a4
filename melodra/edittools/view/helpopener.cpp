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

void HelpOpener::open(const std::string& appFolder, int topic) {
    QString page = QDir(QString::fromStdString(appFolder)).filePath(QString::fromLatin1(kHelpFile));
    if (!QFileInfo::exists(page)) {
        return;
    }
    QUrl section = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    section.setFragment(QString::fromStdString(helpTopicAnchor(topic)));
    if (!pages_) {
        // The process number in the name tells a later start whose folder a killed run left.
        pages_ = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("%1%2-XXXXXX")
                                      .arg(QString::fromLatin1(kHelpFolderPrefix))
                                      .arg(QCoreApplication::applicationPid())));
    }
    QString redirect = pages_->filePath(QString::fromStdString(helpTopicAnchor(topic) + ".html"));
    if (pages_->isValid() && !writeFileSafely(QFile::encodeName(redirect).toStdString(),
                                              helpRedirectPage(section.toEncoded().toStdString()),
                                              LinkPolicy::Replace)) {
        open_(QUrl::fromLocalFile(redirect));
    } else {
        open_(section);
    }
}

} // namespace melodra::edittools::view
