/*
 * Maps a directory-copy status to its operator message, and gives the generic unknown string for
 * values past dirCopyUnknownError.
 */
#include <hestrel-overhead1/dirCopyStatusType.h>

#include <vorn-common-qt1/displayStrings.h>

namespace hestrel::overhead {

namespace {
// Entry order must match the status values, with index dirCopyUnknownError being the last entry.
const QString texts[] = {
    QStringLiteral("Destination directory successfully created"),
    QStringLiteral("Failed to delete one or more existing files in the destination directory"),
    QStringLiteral("Error copying file(s) to the destination directory"),
    QStringLiteral("Destination directory does not have write permissions"),
    QStringLiteral("Source directory does not have read permissions"),
    QStringLiteral("Source directory does not exist"),
    QStringLiteral("Failed to create destination directory.  Please check permissions and try again"),
    QStringLiteral("The destination directory already exists"),
    QStringLiteral("Unknown error copying directory"),
};
}

const QString& dirCopyStatusTypeString(const dirCopyStatusType_t& status) {
    return status <= dirCopyUnknownError ? texts[status] : vorn_common_qt::UnknownString;
}

}
