#pragma once
// Directory texts.

#include <QString>

namespace vorn_common_qt {

// The directory in clean form ending with '/', so that a file name can be
// appended directly ("data/./projects" -> "data/projects/"); an empty text
// stays empty (the current directory).
QString normalizePath(const QString& path);

// Whether a file can be created in the directory now (tried, not guessed from
// permission bits, which say nothing for root or on network shares).
bool isDirectoryWritable(const QString& path);

}
