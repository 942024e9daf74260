#include <hestrel-overhead1/replaceFile.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace hestrel::overhead {

namespace {
bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// QSaveFile writes beside the target and renames over it on commit, after a
// flush and sync; any write error seen before makes commit fail and removes the
// temporary file.
bool commit(QSaveFile& out, QFileDevice::Permissions permissions, QString* error) {
    if (permissions && !out.setPermissions(permissions)) {
        out.cancelWriting();
        return fail(error, out.errorString());
    }
    if (!out.commit())
        return fail(error, out.errorString());
    return true;
}
}

bool writeFileAtomically(const QString& target, const QByteArray& bytes, QString* error) {
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, out.errorString());
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return fail(error, out.errorString());
    }
    return commit(out, {}, error);
}

bool replaceFile(const QString& source, const QString& target, QString* error, QFileDevice::Permissions permissions) {
    const QFileInfo from(source), to(target);
    // Copying a file onto itself would truncate it before reading it.
    if (to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    if (to.exists() && !to.isFile())
        return fail(error, QStringLiteral("%1 is not a file").arg(target));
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
    return commit(out, permissions, error);
}

}
