#pragma once
// The result of every project directory copy (and of checking a projects directory).

#include <QString>

namespace hestrel::overhead {

enum dirCopyStatusType_t : unsigned {
    dirCopySuccess = 0,
    dirCopyDeleteFailed = 1,
    dirCopyCopyFailed = 2,
    dirCopyDestinationNotWritable = 3,
    dirCopySourceNotReadable = 4,
    dirCopySourceMissing = 5,
    dirCopyCreateFailed = 6,
    dirCopyDestinationExists = 7,
    dirCopyUnknownError = 8
};

// The value's text; the common unknown text above 8.
const QString& dirCopyStatusTypeString(const dirCopyStatusType_t& status);

}
