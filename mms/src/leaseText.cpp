/*
 * Splits 8-bit file contents into lines, fields and numbers, and encodes the texts and coordinates
 * written to caches. The reader hands out views into the bytes it holds, so fields are parsed
 * without copying. The splitting and parsing helpers write to outputs the caller owns.
 * appendCacheText and readCacheText form an escape pair.
 */
#include "leaseText.h"

#include <QFile>

#include <charconv>
#include <cmath>
#include <cstring>

namespace lxmms {

lineReader_t::lineReader_t(QByteArray data) : data_(std::move(data)), size_(std::size_t(data_.size())) {}

// The returned view points into data_, not into a copy. For "a\r\nb" the first call returns "a",
// ended, with pos_ at 3; the second call finds no LF and returns "b" unended.
textLine_t lineReader_t::next() {
    textLine_t line;
    if (atEnd())
        return line;
    ++number_;
    const char* begin = data_.constData() + pos_;
    const void* found = std::memchr(begin, '\n', size_ - pos_);
    std::size_t length = found ? std::size_t(static_cast<const char*>(found) - begin) : size_ - pos_;
    pos_ += length + (found ? 1 : 0);
    line.ended = found != nullptr;
    // Only a CR directly before an LF is dropped; a CR that ends the unended last line stays in
    // the text.
    if (line.ended && length > 0 && begin[length - 1] == '\r')
        --length;
    line.text = std::string_view(begin, length);
    return line;
}

bool readWholeFile(const QString& path, QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data = file.readAll();
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// With keepEmpty true, "a@@b" gives "a", "", "b" and an empty text gives one empty field, so
// column positions hold.
void splitAt(std::string_view text, char separator, bool keepEmpty, std::vector<std::string_view>& fields) {
    fields.clear();
    for (;;) {
        const std::size_t at = text.find(separator);
        const std::string_view field = text.substr(0, at);
        if (keepEmpty || !field.empty())
            fields.push_back(field);
        if (at == std::string_view::npos)
            return;
        text.remove_prefix(at + 1);
    }
}

// Shorter blank runs stay inside a part: "AB   C     D" gives "AB   C" and "D".
void splitAtWideGaps(std::string_view text, std::vector<std::string_view>& parts) {
    parts.clear();
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        if (!isBlank(text[i])) {
            ++i;
            continue;
        }
        std::size_t run = i;
        while (run < text.size() && isBlank(text[run]))
            ++run;
        if (run - i >= 5) {
            if (i > start)
                parts.push_back(text.substr(start, i - start));
            start = run;
        }
        i = run;
    }
    if (text.size() > start)
        parts.push_back(text.substr(start));
}

// Quotes are removed before trimming, so ' " x " ' trims to "x".
std::string withoutQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '"')
            out.push_back(c);
    return std::string(trimmed(out));
}

// The bound is checked after every digit, so the accumulator never wraps; "4294967296", a sign or
// an inner blank fails.
bool parseUnsigned(std::string_view text, unsigned& value) {
    text = trimmed(text);
    if (text.empty())
        return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + unsigned(c - '0');
        if (v > 0xFFFFFFFFull)
            return false;
    }
    value = unsigned(v);
    return true;
}

// from_chars takes no leading plus, so one is removed here and "++1" fails; isfinite rejects the
// "inf" and "nan" forms that from_chars accepts.
bool parseReal(std::string_view text, double& value) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Escaping the percent sign writes a name holding "%2C" as "%252C", which reads back unchanged.
void appendCacheText(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '%': out += "%25"; break;
        case ',': out += "%2C"; break;
        case '\n': out += "%0A"; break;
        case '\r': out += "%0D"; break;
        default: out.push_back(c);
        }
    }
}

// "%252C" yields '%' from "%25", then "2C" as plain text; any other percent sequence is kept as it
// is.
std::string readCacheText(std::string_view field) {
    field = trimmed(field);
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const std::string_view code = field.substr(i, 3);
        if (code == "%25" || code == "%2C" || code == "%0A" || code == "%0D") {
            out.push_back(code == "%25" ? '%' : code == "%2C" ? ',' : code == "%0A" ? '\n' : '\r');
            i += 2;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

namespace {
void appendFixed9(std::string& out, double v) {
    char buffer[400];   // the largest double has 309 integer digits
    // For example, 0.5 is written as "0.500000000".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 9);
    out.append(buffer, result.ptr);
}
}  // namespace

void appendCoordinateLine(std::string& out, double lon, double lat) {
    appendFixed9(out, lon);
    out.push_back(',');
    appendFixed9(out, lat);
    out.push_back('\n');
}

QString lineError(const char* file, unsigned line, const QString& what) {
    return QStringLiteral("%1 line %2: %3").arg(QLatin1String(file)).arg(line).arg(what);
}

}  // namespace lxmms
