#pragma once

// Folder layout, opening and cache writing shared by the lease-data readers.

#include <QByteArray>
#include <QString>

#include <string>

namespace lxmms {

struct sourcePair_t {
    const char* folder;          // "/Blocks"
    const char* missingFolder;   // error text when that folder does not exist
    const char* first;           // texts file, opened first
    const char* second;          // geometry file
};

// Checks the directory and folder and reads both source files whole. On
// failure returns the error text and changes nothing; on success returns an
// empty text and the folder's absolute path.
QString openSourcePair(const std::string& directory, const sourcePair_t& pair, QString& folderPath, QByteArray& first,
                       QByteArray& second);

// Reads directory + subfolder ("/Blocks/") + name whole; returns the error
// text, empty on success.
QString openByName(const std::string& directory, const char* subfolder, const char* name, QByteArray& data);

// Replaces the cache in the folder; returns the error text, empty on success.
// The file is written whole or not at all.
QString writeCacheFile(const QString& folderPath, const char* name, const std::string& content);

}  // namespace lxmms
