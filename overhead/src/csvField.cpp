/*
 * Splits CSV lines on every comma, turns file bytes into UTF-8, and converts fields to text or
 * numbers. Bytes are normalised first: a UTF-8 byte-order mark is dropped, and UTF-16 or UTF-32
 * input with a byte-order mark is decoded and re-encoded as UTF-8. The numeric converters first
 * try std::from_chars on a strict plain-decimal form, and hand anything else to QString's
 * conversion.
 */
#include <hestrel-overhead1/csvField.h>

#include <QStringDecoder>
#include <charconv>

namespace hestrel::overhead {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "-"? digits ("." digits)?: a form every parser reads alike.
bool isPlainDecimal(QByteArrayView f, bool allowPoint) {
    // Skip one optional leading minus, so "-" alone is left with no digits and is rejected below.
    qsizetype i = !f.isEmpty() && f[0] == '-' ? 1 : 0;
    const qsizetype intStart = i;
    while (i < f.size() && isDigit(f[i]))
        ++i;
    // No digits at all, as in "" or "-.5", is not plain.
    if (i == intStart)
        return false;
    if (i < f.size() && allowPoint && f[i] == '.') {
        const qsizetype fracStart = ++i;
        while (i < f.size() && isDigit(f[i]))
            ++i;
        // A point with no digits after it, as in "1.", is not plain either.
        if (i == fracStart)
            return false;
    }
    // Any trailing character, such as an exponent in "1e3" or a space, makes the field not plain.
    return i == f.size();
}

template <typename T> bool plainNumber(QByteArrayView f, T& value) {
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
    // The whole field must be consumed; an out-of-range value gives a non-zero ec, so it also
    // falls back.
    return ec == std::errc() && end == f.data() + f.size();
}

}

// Quotes get no special treatment. An empty line yields one empty field, and "a,b," yields three
// fields, the last one empty.
void splitCsvLine(QByteArrayView line, csvFields_t& fields) {
    fields.clear();
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = line.indexOf(',', start);
        if (comma < 0) {
            fields.push_back(line.sliced(start));
            return;
        }
        fields.push_back(line.sliced(start, comma - start));
        start = comma + 1;
    }
}

QByteArray csvUtf8(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.sliced(3);
    // A UTF-16 or UTF-32 file, as some spreadsheets save "Unicode text".
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decode(QStringDecoder::encodingForData(bytes).value_or(QStringDecoder::Utf16));
        return QString(decode(bytes)).toUtf8();
    }
    return bytes;
}

QString csvText(QByteArrayView field) { return QString::fromUtf8(field); }

bool csvToDouble(QByteArrayView f, double& value) {
    if (isPlainDecimal(f, true) && plainNumber(f, value))
        return true;
    bool ok = false;
    value = csvText(f).toDouble(&ok);
    return ok;
}

bool csvToInt(QByteArrayView f, int& value) {
    if (isPlainDecimal(f, false) && plainNumber(f, value))
        return true;
    bool ok = false;
    value = csvText(f).toInt(&ok, 10);
    return ok;
}

bool csvToUInt(QByteArrayView f, unsigned& value) {
    // A leading minus is kept off the unsigned fast path, so "-0" is judged by QString::toUInt.
    if (isPlainDecimal(f, false) && f[0] != '-' && plainNumber(f, value))
        return true;
    bool ok = false;
    value = csvText(f).toUInt(&ok, 10);
    return ok;
}

}
