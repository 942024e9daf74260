/*
 * Turns a help page name into an HTML file under share/dravel/help, one level above the
 * application directory. It opens that file with the desktop's default handler, or tells the user
 * that no page is installed.
 */
#include <hestrel1/helpManager.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace hestrel {

helpManager_t& helpManager_t::instance() {
    static helpManager_t* self = new helpManager_t;
    return *self;
}

helpManager_t::helpManager_t() = default;

QString helpManager_t::helpFile(const QString& page) const {
    QString name = page;
    // Both kinds of slash become underscores, so "qc/fixes" maps to qc_fixes.html in the help
    // directory itself.
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/dravel/help/") + name +
                           QStringLiteral(".html"));
}

bool helpManager_t::showHelp(const QString& page) {
    const QString file = helpFile(page);
    if (!QFileInfo::exists(file)) {
        QMessageBox::information(QApplication::activeWindow(), tr("Help"),
                                 tr("There is no help page for \"%1\" installed.").arg(page));
        return false;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    // helpShown is emitted after openUrl whatever openUrl returned.
    emit helpShown(page);
    return true;
}

}
