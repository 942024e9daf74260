/*
 * Maps a code from 3 to 8 to a style sheet for line edits and labels; any other code gives an
 * empty string.
 */
#include <hestrel1/qcStyleSheet.h>

namespace hestrel::qc {

QString getStyleSheet(unsigned n) {
    static const char* const sheets[] = {
        "QLineEdit, QLabel { background-color: #3cb043; color: black; }",   // 3 day good
        "QLineEdit, QLabel { background-color: #0b3d0b; color: #c0c0c0; }", // 4 night good
        "QLineEdit, QLabel { background-color: #ffd700; color: black; }",   // 5 day warning
        "QLineEdit, QLabel { background-color: #4d4000; color: #c0c0c0; }", // 6 night warning
        "QLineEdit, QLabel { background-color: #e0201b; color: white; }",   // 7 day bad
        "QLineEdit, QLabel { background-color: #4d0a08; color: #c0c0c0; }", // 8 night bad
    };
    if (n < 3 || n > 8)
        return QString();
    // The table starts at code 3, so 5 selects sheets[2].
    return QString::fromLatin1(sheets[n - 3]);
}

}
