/*
 * Copies one file over another through QSaveFile, reading 64 KiB at a time and committing only
 * after every chunk has been written. A failure at any step returns false with Qt's error text.
 */
#include "replaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace dravel {

namespace {
// Stores the reason only when the caller gave somewhere to put it, and always returns false so
// that callers can return its result directly.
bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}
}

bool replaceFile(const QString& source, const QString& target, QString* error) {
    const QFileInfo from(source), to(target);
    // Copying a file onto itself would truncate it before reading it.
    if (to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error, in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, out.errorString());
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            // Discarding the unfinished save file keeps the target's old contents in place.
            out.cancelWriting();
            return fail(error, in.errorString());
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return fail(error, out.errorString());
        }
    }
    if (!out.commit())
        return fail(error, out.errorString());
    return true;
}

}
