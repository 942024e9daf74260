/*
 * Helpers around a survey data file. One reads the file into a configuration and reports one of
 * three outcomes. One decides whether a save may overwrite the file. One renames an unreadable
 * file aside under a timestamped name. Where glibc is present, freed heap pages can also be handed
 * back to the system.
 */
#include <hestrel-overhead1/surveyFile.h>

#include <QFile>
#include <QFileInfo>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace hestrel::overhead {

surveyFileRead_t readSurveyFile(const QString& file, const std::string& firstKey, lxconfig::config_t& config) {
    const QFileInfo info(file);
    // A dangling symlink does not count as missing; it goes on to the read instead.
    if (!info.exists() && !info.isSymLink())
        return surveyFileRead_t::missing;
    if (!config.read(file))
        return surveyFileRead_t::unreadable;
    // An empty file counts as read; a non-empty one lacking firstKey counts as unreadable.
    if (!config.isEmpty() && !config.hasKey(firstKey))
        return surveyFileRead_t::unreadable;
    return surveyFileRead_t::read;
}

void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

bool surveyFileReplaceable(const QString& file, bool lastLoadUnreadable) {
    if (!lastLoadUnreadable)
        return true;
    const QFileInfo info(file);
    return !info.exists() && !info.isSymLink();
}

QString setUnreadableSurveyFileAside(const QString& file, const QDateTime& now) {
    const QFileInfo info(file);
    if (!info.isFile() || info.isSymLink())
        return QString();
    const QString base = file + QStringLiteral(".unreadable-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    // Suffixes -2, -3 and so on are tried until no file or link holds the name; a failed rename
    // gives an empty string.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    return QFile::rename(file, aside) ? aside : QString();
}

}
