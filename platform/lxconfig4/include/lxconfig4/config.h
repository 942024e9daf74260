#pragma once
// lxconfig::config_t: an ordered key=value settings store behind every settings
// and .ini file.
//
// File format (one format for the console's config_t and the engine's LXConfig):
// - UTF-8 text, one entry per line, in the order the keys were first set;
//   written with LF line ends; reading accepts LF and CR LF.
// - "key=value" is a key with a value; a line "key" without '=' is a key
//   without a value (hasKey true, hasValue false, its text reads as empty).
// - In values, backslash, CR and LF are written as "\\", "\r" and "\n", so no
//   value can end its line early and add a key. Keys escape the same and '='
//   as "\=". On reading, a backslash before any other character stays as it is,
//   so older files with plain Windows paths still read.
// - Blank lines are ignored; a malformed line (an empty key, as in "=value") is
//   skipped and the rest of the file still reads. A key given twice keeps its
//   first place and its last value.
// - A byte-order mark at the start of a line is ignored, so no key can begin
//   with one (setters refuse such a key).
// - A line that is not valid UTF-8 is taken as Latin-1, as older installations
//   wrote it, and converted.
// - write() goes through QSaveFile: the file is replaced whole or not at all,
//   so a failed write leaves the old file as it was and returns false.
//
// Values are kept as text; the typed setters and getters go through
// lxConfigEncode / lxConfigDecode. A getter returns false and leaves its
// argument unchanged when the key is missing or its text does not decode.

#include <lxconfig4/lxConfigCodec.h>

#include <QString>
#include <string>
#include <vector>

namespace lxconfig {

class config_t {
public:
    explicit config_t(const std::string& name = std::string());
    config_t(const config_t& other);
    config_t& operator=(const config_t& other);
    virtual ~config_t();

    const std::string& name() const;

    // Replaces the contents with the file's entries; false (contents unchanged)
    // when the file cannot be read.
    bool read(const std::string& file);
    bool read(const QString& file);
    bool read(const char* file);
    // Writes every entry, atomically; false when the file could not be replaced.
    bool write(const std::string& file) const;
    bool write(const QString& file) const;
    bool write(const char* file) const;
    // The file's bytes as write() would store them.
    std::string toText() const;
    // For files of many entries built once in order: appends the line of one
    // entry to `text` exactly as toText() would write it (keys must be unique
    // for the bytes to equal a store's), and writes such text atomically as
    // write() does. Neither keeps an index, so neither costs a look-up.
    static void appendEntry(std::string& text, const std::string& key, const std::string& value);
    static bool writeText(const QString& file, const std::string& text);
    // Replaces the contents with entries parsed from file bytes.
    void fromText(const std::string& bytes);

    // Keys, in file order.
    std::vector<std::string> keys() const;
    bool hasKey(const std::string& key) const;
    bool hasValue(const std::string& key) const;
    bool isEmpty() const;
    void clear();
    void removeKey(const std::string& key);
    // Lays the other store's entries over these: a key of both takes the
    // other's value in its own place, a new key is appended.
    void setEntries(const config_t& other);
    // A key without a value; an existing key loses its value. False for an empty key.
    bool setKey(const std::string& key);

    // Text values. A setter refuses (false) an empty key or one that begins
    // with a byte-order mark.
    bool setValue(const std::string& key, const std::string& value);
    bool setValue(const std::string& key, const char* value);
    bool setValue(const std::string& key, const QString& value);
    bool getValue(const std::string& key, std::string& value) const;
    bool getValue(const std::string& key, QString& value) const;

    // Typed values, through lxConfigEncode / lxConfigDecode.
    bool setValue(const std::string& key, bool value);
    bool setValue(const std::string& key, int value);
    bool setValue(const std::string& key, unsigned value);
    bool setValue(const std::string& key, float value, int precision);
    bool setValue(const std::string& key, double value, int precision);
    bool getValue(const std::string& key, bool& value) const;
    bool getValue(const std::string& key, int& value) const;
    bool getValue(const std::string& key, unsigned& value) const;
    bool getValue(const std::string& key, float& value) const;
    bool getValue(const std::string& key, double& value) const;

private:
    template <typename T> bool decodeValue(const std::string& key, T& value) const;
    struct private_t;
    private_t* d;
};

}
