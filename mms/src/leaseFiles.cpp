/*
 * File helpers for the lease readers; each returns an empty QString on success or a message for
 * the caller's error text. openSourcePair checks the directory, the subfolder and both files, then
 * reads both whole; openByName reads one file by plain path concatenation; writeCacheFile replaces
 * a cache file through QSaveFile.
 */
#include "leaseFiles.h"

#include "leaseText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lxmms {

namespace {
QString invalidDirectory() { return QStringLiteral("Invalid directory name"); }
QString cannotRead(const char* name) { return QStringLiteral("Could not open %1 for reading").arg(QLatin1String(name)); }
}  // namespace

QString openSourcePair(const std::string& directory, const sourcePair_t& pair, QString& folderPath, QByteArray& first,
                       QByteArray& second) {
    if (directory.empty())
        return invalidDirectory();
    const QString folder = QString::fromLocal8Bit(directory) + QLatin1String(pair.folder);
    if (!QDir(folder).exists())
        return QLatin1String(pair.missingFolder);
    // The separator goes after the absolute folder path, so pair.first and pair.second must be
    // bare file names.
    const QString base = QFileInfo(folder).absoluteFilePath() + QDir::separator();
    const QString firstPath = base + QLatin1String(pair.first), secondPath = base + QLatin1String(pair.second);
    if (!QFile::exists(firstPath) || !QFile::exists(secondPath))
        return QStringLiteral("One or more required files are missing");
    QByteArray a, b;
    if (!readWholeFile(firstPath, a))
        return cannotRead(pair.first);
    if (!readWholeFile(secondPath, b))
        return cannotRead(pair.second);
    // Out-parameters are written only here, so after any failure the caller's folderPath and
    // buffers keep their earlier contents.
    folderPath = QFileInfo(folder).absoluteFilePath();
    first = std::move(a);
    second = std::move(b);
    return {};
}

QString openByName(const std::string& directory, const char* subfolder, const char* name, QByteArray& data) {
    if (directory.empty())
        return invalidDirectory();
    // No separator is added, so subfolder carries its own slashes, as "/Blocks/" does.
    const QString path = QString::fromLocal8Bit(directory) + QLatin1String(subfolder) + QLatin1String(name);
    if (!readWholeFile(path, data))
        return cannotRead(name);
    return {};
}

QString writeCacheFile(const QString& folderPath, const char* name, const std::string& content) {
    const QString path = folderPath + QDir::separator() + QLatin1String(name);
    // An existing file is removed first, and nothing is written if that removal fails; from here
    // on the previous cache is gone even when the write below does not succeed.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return QStringLiteral("Failed to remove existing file %1").arg(QLatin1String(name));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Could not open %1 for writing").arg(QLatin1String(name));
    file.write(content.data(), qint64(content.size()));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial cache file.
    if (!file.commit())
        return QStringLiteral("Failed to write %1").arg(QLatin1String(name));
    return {};
}

}  // namespace lxmms
