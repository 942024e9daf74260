#pragma once
// Reading a project's survey data file (points.ini, objects.ini) so that a
// file that exists but is no such file is recognised and kept.

#include <lxconfig4/config.h>

#include <QDateTime>
#include <QString>

namespace hestrel::overhead {

enum class surveyFileRead_t {
    read,        // the contents are in the configuration
    missing,     // no file: the project has no such data yet
    unreadable   // a file is there but cannot be read, or holds entries none of which is the first record
};

// Reads `file`; a file with entries is taken as a survey file only when it
// has `firstKey` (the name key of record 0). An empty file reads as empty.
surveyFileRead_t readSurveyFile(const QString& file, const std::string& firstKey, lxconfig::config_t& config);

// Gives the memory a worker freed after reading a large file back to the
// system, on the worker. Otherwise the first thread to free a block next to
// it (the GUI thread, deleting the items the worker made) pays for that.
void releaseFreedMemory();

// Whether a save may replace `file`: not while it is the unreadable file the
// last load found (it is still there), so a save never destroys what could
// not be loaded.
bool surveyFileReplaceable(const QString& file, bool lastLoadUnreadable);

// Moves an unreadable file aside to "<file>.unreadable-<yyyyMMdd-HHmmss>" (a
// number added while that name is taken), so that the operator's next save
// writes normally and the old bytes stay for someone to look at. The new path,
// or empty when it is no plain file or could not be moved (it then stays where
// it is and saves keep refusing to replace it).
QString setUnreadableSurveyFileAside(const QString& file, const QDateTime& now);

}
