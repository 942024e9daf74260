#pragma once

// Line, field and number handling shared by the lease-data readers and caches.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lxmms {

// One line of an 8-bit text file. A CR LF pair counts as one line end.
struct textLine_t {
    std::string_view text;   // without its line end
    bool ended = false;      // the line had a line end
    std::size_t length() const { return text.size() + (ended ? 1 : 0); }
};

class lineReader_t {
public:
    explicit lineReader_t(QByteArray data);
    bool atEnd() const { return pos_ >= size_; }
    // The next line; an empty, unended line at the end of the file.
    textLine_t next();
    // Number of the line last returned by next(), from 1.
    unsigned lineNumber() const { return number_; }

private:
    QByteArray data_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    unsigned number_ = 0;
};

// The whole file; false when it cannot be opened for reading.
bool readWholeFile(const QString& path, QByteArray& data);

bool isBlank(char c);
std::string_view trimmed(std::string_view text);
// Splits at every separator; with keepEmpty false, empty fields are dropped.
void splitAt(std::string_view text, char separator, bool keepEmpty, std::vector<std::string_view>& fields);
// Splits at every run of five or more white-space characters, empty parts dropped.
void splitAtWideGaps(std::string_view text, std::vector<std::string_view>& parts);
// Trimmed text with every double quote removed.
std::string withoutQuotes(std::string_view text);

// An unsigned decimal 32-bit number, surrounding white space ignored.
bool parseUnsigned(std::string_view text, unsigned& value);
// A finite decimal real number (point separator, exponent allowed), surrounding
// white space ignored.
bool parseReal(std::string_view text, double& value);

// Cache texts: comma, CR, LF and the escape character itself are written as
// %2C, %0D, %0A and %25, so a name can neither shift columns nor add lines;
// any other text is written as it is, so older caches read the same.
void appendCacheText(std::string& out, std::string_view text);
std::string readCacheText(std::string_view field);
// "lon,lat\n", radians with nine decimals.
void appendCoordinateLine(std::string& out, double lon, double lat);

QString lineError(const char* file, unsigned line, const QString& what);

}  // namespace lxmms
