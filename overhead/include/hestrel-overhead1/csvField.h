#pragma once
// The fields of a survey CSV line as the file's UTF-8 bytes, and their numbers.
//
// The conversions accept exactly what QString's toDouble, toInt and toUInt
// (base 10) accept, with the same values: a plain decimal is read straight from
// the bytes, anything else goes through QString. Pure functions, any thread.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace hestrel::overhead {

using csvFields_t = std::vector<QByteArrayView>;

// Splits `line` at every ',' into `fields` (empty fields kept).
void splitCsvLine(QByteArrayView line, csvFields_t& fields);
// The text of a UTF-8 file, from a byte-order mark's encoding when it has one,
// without the mark.
QByteArray csvUtf8(QByteArray bytes);

QString csvText(QByteArrayView field);
bool csvToDouble(QByteArrayView field, double& value);
bool csvToInt(QByteArrayView field, int& value);
bool csvToUInt(QByteArrayView field, unsigned& value);

}
