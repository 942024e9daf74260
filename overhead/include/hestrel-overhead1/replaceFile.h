#pragma once
// The one way a file of ours is replaced: the new contents are written beside
// the target under a temporary name, flushed to disk, checked, and renamed over
// it in one step. The target is then either the old file or the whole new one,
// never a part or nothing; a failed write is reported and leaves it as it was.
// Serves the settings export and import, the project copies and the project
// settings file. Any thread; no state.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace hestrel::overhead {

// Replaces target with bytes. False, with the reason, when it could not.
bool writeFileAtomically(const QString& target, const QByteArray& bytes, QString* error = nullptr);

// Replaces target with a copy of source. A source that is the target itself is
// left as it is. When permissions is given the copy gets them, otherwise an
// existing target keeps its own. False, with the reason, when the copy could
// not be made.
bool replaceFile(const QString& source, const QString& target, QString* error = nullptr,
                 QFileDevice::Permissions permissions = {});

}
