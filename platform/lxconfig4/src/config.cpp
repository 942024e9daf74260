/*
 * Keeps an ordered list of key/value text entries, reads and writes them as a text file with one
 * entry per line, and gives typed access through the codec's encoders and decoders. Entries live
 * in private_t: a vector that fixes file order, plus a hash index from each key to its position in
 * that vector. Every lookup goes through the index, and every change keeps the two in step.
 * fromText parses a whole file into a fresh private_t and swaps it in. toText walks the vector and
 * escapes each key and value so that fromText splits the line at the same place.
 */
#include <lxconfig4/config.h>

#include <QFile>
#include <QSaveFile>
#include <unordered_map>

namespace lxconfig {

namespace {

// A valueless entry (hasValue false) is written as the key alone. An entry with an empty value and
// hasValue true is written as "key=".
struct entry_t {
    std::string key;
    std::string value;
    bool hasValue = false;
};

// Strict UTF-8 check (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(const std::string& s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // lo and hi bound only the first continuation byte. The narrow bounds after E0, ED, F0 and
        // F4 reject overlong forms, surrogates (ED A0..BF) and code points past U+10FFFF. Leads
        // below C2 or above F4 reach the final else.
        int len;
        unsigned lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c == 0xE0) { len = 3; lo = 0xA0; }
        else if (c >= 0xE1 && c <= 0xEC) len = 3;
        else if (c == 0xED) { len = 3; hi = 0x9F; }
        else if (c >= 0xEE && c <= 0xEF) len = 3;
        else if (c == 0xF0) { len = 4; lo = 0x90; }
        else if (c >= 0xF1 && c <= 0xF3) len = 4;
        else if (c == 0xF4) { len = 4; hi = 0x8F; }
        else return false;
        // A multibyte sequence cut off by the end of the line fails the check, so the whole line
        // goes to the Latin-1 path.
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = s[i + k];
            const unsigned min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
            if (cc < min || cc > max)
                return false;
        }
        i += len;
    }
    return true;
}

bool startsWithByteOrderMark(const std::string& s)
{
    return s.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

// fromText strips byte order marks from line starts, so a key beginning with one would not read
// back as the same key.
bool isValidKey(const std::string& key)
{
    return !key.empty() && !startsWithByteOrderMark(key);
}

// Maps each byte to the code point of the same value; for example 0xE9 gives C3 A9. The result is
// always valid UTF-8, so a non-UTF-8 line is read as Latin-1 rather than dropped.
std::string latin1ToUtf8(const std::string& s)
{
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Backslash, CR and LF are escaped so each entry stays on one line and a CR in content survives
// fromText's CRLF stripping. '=' is escaped only in keys, because the first unescaped '=' splits
// the line. For example, key "a=b" with value "x=1" gives a\=b=x=1.
void appendEscaped(std::string& out, const std::string& s, bool isKey)
{
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '=':
            if (isKey) { out += "\\="; break; }
            out += c;
            break;
        default: out += c;
        }
    }
}

// Position of the first '=' that is not escaped, or npos.
size_t separatorOf(const std::string& line)
{
    // A backslash skips the character after it, so separatorOf("a\=b=c") returns 4, not 2.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '=')
            return i;
    }
    return std::string::npos;
}

std::string unescape(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        switch (s[i + 1]) {
        case '\\': out += '\\'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '=': out += '='; break;
        default: out += '\\'; continue;   // not ours: keep the backslash as written
        }
        // Steps past the escaped character just handled.
        ++i;
    }
    return out;
}

}

// entries keeps insertion order for toText and keys(); index maps each key to its vector position,
// so keys stay unique.
struct config_t::private_t {
    std::string name;
    std::vector<entry_t> entries;
    std::unordered_map<std::string, size_t> index;

    entry_t* find(const std::string& key)
    {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second];
    }
    const entry_t* find(const std::string& key) const
    {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second];
    }
    // Returns the existing entry, or appends a valueless one at the end. push_back may move the
    // vector, so references from earlier calls must not be kept across this call.
    entry_t& entry(const std::string& key)
    {
        if (entry_t* e = find(key))
            return *e;
        index.emplace(key, entries.size());
        entries.push_back(entry_t{key, std::string(), false});
        return entries.back();
    }
};

config_t::config_t(const std::string& name) : d(new private_t)
{
    d->name = name;
}

// Deep copy: each store owns its private_t, which the destructor deletes.
config_t::config_t(const config_t& other) : d(new private_t(*other.d)) {}

config_t& config_t::operator=(const config_t& other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

config_t::~config_t()
{
    delete d;
}

const std::string& config_t::name() const
{
    return d->name;
}

bool config_t::read(const std::string& file)
{
    return read(QString::fromStdString(file));
}

// A failed open or read leaves the store unchanged. Otherwise every entry is replaced, so keys not
// in the file are gone, and an empty file still returns true.
bool config_t::read(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    fromText(bytes.toStdString());
    return true;
}

bool config_t::read(const char* file)
{
    return read(QString::fromUtf8(file));
}

bool config_t::write(const char* file) const
{
    return write(QString::fromUtf8(file));
}

bool config_t::write(const std::string& file) const
{
    return write(QString::fromStdString(file));
}

bool config_t::write(const QString& file) const
{
    return writeText(file, toText());
}

bool config_t::writeText(const QString& file, const std::string& text)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Qt 6.4's commit() does not notice a short write while flushing (a full
    // disk, a file size limit) and would put a cut-off file in place of the old
    // one, so flush and check the size ourselves first.
    const qint64 size = qint64(text.size());
    // The written length, the flush and the file size must all match. On any mismatch the
    // temporary file is discarded and the old file stays.
    if (f.write(text.data(), size) != size || !f.flush() || f.size() != size) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// A valueless key gets no '=', so fromText rebuilds the same entries in the same order.
std::string config_t::toText() const
{
    std::string out;
    for (const entry_t& e : d->entries) {
        appendEscaped(out, e.key, true);
        if (e.hasValue) {
            out += '=';
            appendEscaped(out, e.value, false);
        }
        out += '\n';
    }
    return out;
}

// Same line form as toText, appended to the caller's text; the key is not checked with isValidKey.
void config_t::appendEntry(std::string& text, const std::string& key, const std::string& value)
{
    appendEscaped(text, key, true);
    text += '=';
    appendEscaped(text, value, false);
    text += '\n';
}

void config_t::fromText(const std::string& bytes)
{
    // Parsing fills a separate private_t that is moved in only at the end. The name is copied
    // because *d is replaced whole.
    private_t parsed;
    parsed.name = d->name;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        // The CR of a CRLF ending is dropped before unescaping.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        while (startsWithByteOrderMark(line))   // some editors put one in front of the file
            line.erase(0, 3);
        // Lines of only spaces and tabs are skipped. Other lines keep their blanks as part of the
        // key and value.
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        if (!isUtf8(line))
            line = latin1ToUtf8(line);
        const size_t sep = separatorOf(line);
        const std::string key = unescape(line.substr(0, sep));
        if (!isValidKey(key))
            continue;   // "=value": nothing to file it under
        // A repeated key overwrites the earlier value but keeps the earlier position. For example,
        // the lines a=1, b, a=2 give a=2 then b.
        entry_t& e = parsed.entry(key);
        // A line with no '=' gives a valueless key; "key=" gives an empty value.
        e.hasValue = sep != std::string::npos;
        e.value = e.hasValue ? unescape(line.substr(sep + 1)) : std::string();
    }
    *d = std::move(parsed);
}

std::vector<std::string> config_t::keys() const
{
    std::vector<std::string> out;
    out.reserve(d->entries.size());
    for (const entry_t& e : d->entries)
        out.push_back(e.key);
    return out;
}

bool config_t::hasKey(const std::string& key) const
{
    return d->find(key) != nullptr;
}

bool config_t::hasValue(const std::string& key) const
{
    const entry_t* e = d->find(key);
    return e && e->hasValue;
}

bool config_t::isEmpty() const
{
    return d->entries.empty();
}

// The name is kept.
void config_t::clear()
{
    d->entries.clear();
    d->index.clear();
}

void config_t::removeKey(const std::string& key)
{
    auto it = d->index.find(key);
    if (it == d->index.end())
        return;
    // Erasing shifts every later entry down by one, so the index is rebuilt from the vector.
    d->entries.erase(d->entries.begin() + std::ptrdiff_t(it->second));
    d->index.clear();
    for (size_t i = 0; i < d->entries.size(); ++i)
        d->index.emplace(d->entries[i].key, i);
}

// Merges: each of other's entries overwrites the same key or is appended in other's order. Keys
// found only here stay.
void config_t::setEntries(const config_t& other)
{
    if (&other == this)
        return;
    for (const entry_t& o : other.d->entries) {
        entry_t& e = d->entry(o.key);
        e.hasValue = o.hasValue;
        e.value = o.value;
    }
}

// Turns the key into a valueless entry, dropping any value it had.
bool config_t::setKey(const std::string& key)
{
    if (!isValidKey(key))
        return false;
    entry_t& e = d->entry(key);
    e.hasValue = false;
    e.value.clear();
    return true;
}

bool config_t::setValue(const std::string& key, const std::string& value)
{
    if (!isValidKey(key))
        return false;
    entry_t& e = d->entry(key);
    e.hasValue = true;
    e.value = value;
    return true;
}

bool config_t::setValue(const std::string& key, const char* value)
{
    return setValue(key, lxConfigEncode(value));
}

bool config_t::setValue(const std::string& key, const QString& value)
{
    return setValue(key, value.toStdString());
}

// Any existing key succeeds; a valueless key yields an empty string rather than false.
bool config_t::getValue(const std::string& key, std::string& value) const
{
    const entry_t* e = d->find(key);
    if (!e)
        return false;
    value = e->value;
    return true;
}

bool config_t::getValue(const std::string& key, QString& value) const
{
    std::string text;
    if (!getValue(key, text))
        return false;
    value = QString::fromStdString(text);
    return true;
}

bool config_t::setValue(const std::string& key, bool value)
{
    return setValue(key, lxConfigEncode(value));
}

bool config_t::setValue(const std::string& key, int value)
{
    return setValue(key, lxConfigEncode(value));
}

bool config_t::setValue(const std::string& key, unsigned value)
{
    return setValue(key, lxConfigEncode(value));
}

bool config_t::setValue(const std::string& key, float value, int precision)
{
    return setValue(key, lxConfigEncode(value, precision));
}

bool config_t::setValue(const std::string& key, double value, int precision)
{
    return setValue(key, lxConfigEncode(value, precision));
}

// Fails for a missing key, a valueless key (empty text fails every bool and numeric decoder) or
// undecodable text. value is written only on success.
template <typename T>
bool config_t::decodeValue(const std::string& key, T& value) const
{
    const entry_t* e = d->find(key);
    return e && lxConfigDecode(e->value, value);
}

bool config_t::getValue(const std::string& key, bool& value) const { return decodeValue(key, value); }
bool config_t::getValue(const std::string& key, int& value) const { return decodeValue(key, value); }
bool config_t::getValue(const std::string& key, unsigned& value) const { return decodeValue(key, value); }
bool config_t::getValue(const std::string& key, float& value) const { return decodeValue(key, value); }
bool config_t::getValue(const std::string& key, double& value) const { return decodeValue(key, value); }

}
