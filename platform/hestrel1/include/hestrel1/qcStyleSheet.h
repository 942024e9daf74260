#pragma once

#include <QString>

namespace hestrel::qc {

// Quality style sheets: 3, 5, 7 good, warning and bad by day; 4, 6, 8 the
// same by night. Any other number gives an empty sheet.
QString getStyleSheet(unsigned n);

}
