/*
 * Collects error text written to it as a text stream into a string buffer, and shows it in a
 * warning box with the given title when it holds more than whitespace.
 */
#include <vorn-common-qt-gui1/errorText.h>

#include <QIODevice>
#include <QMessageBox>

namespace vorn_common_qt_gui {

errorText_t::errorText_t(const QString& title) : title_(title) {
    setString(&buffer_, QIODevice::WriteOnly);
}

errorText_t::~errorText_t() = default;

QString errorText_t::text() {
    flush();
    return buffer_;
}

bool errorText_t::isEmpty() { return text().trimmed().isEmpty(); }

bool errorText_t::report(QWidget* parent) {
    if (isEmpty())
        return false;
    QMessageBox::warning(parent, title_, text().trimmed());
    return true;
}

}
