/*
 * Normalises folder paths to a cleaned, forward-slash form ending in one slash (an empty path
 * stays empty), and tests whether a folder is writable by creating a temporary probe file inside
 * it.
 */
#include <vorn-common-qt1/paths.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace vorn_common_qt {

QString normalizePath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (!clean.endsWith(QLatin1Char('/')))
        clean += QLatin1Char('/');
    return clean;
}

bool isDirectoryWritable(const QString& path)
{
    if (!QFileInfo(path).isDir())
        return false;
    QTemporaryFile probe(normalizePath(path) + QStringLiteral(".writable-XXXXXX"));
    return probe.open();
}

}
