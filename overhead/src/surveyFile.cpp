#include <hestrel-overhead1/surveyFile.h>

#include <QFileInfo>

namespace hestrel::overhead {

surveyFileRead_t readSurveyFile(const QString& file, const std::string& firstKey, lxconfig::config_t& config) {
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return surveyFileRead_t::missing;
    if (!config.read(file))
        return surveyFileRead_t::unreadable;
    if (!config.isEmpty() && !config.hasKey(firstKey))
        return surveyFileRead_t::unreadable;
    return surveyFileRead_t::read;
}

bool surveyFileReplaceable(const QString& file, bool lastLoadUnreadable) {
    if (!lastLoadUnreadable)
        return true;
    const QFileInfo info(file);
    return !info.exists() && !info.isSymLink();
}

}
