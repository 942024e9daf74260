#pragma once

#include <QString>

namespace dravel {

// Copies source over target in one step: the target is either the old file or
// the whole copy, never a part or nothing. A source that is the target itself
// is left as it is. False, with the reason, when the copy could not be made.
bool replaceFile(const QString& source, const QString& target, QString* error = nullptr);

}
