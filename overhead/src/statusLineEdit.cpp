/*
 * A bold, read-only line edit with a transparent background that stretches across its row but
 * keeps a fixed height.
 */
#include <hestrel-overhead1/statusLineEdit.h>

namespace hestrel::overhead {

statusLineEdit_t::statusLineEdit_t(QWidget* parent) : hestrel::truncatedLineEdit_t(parent) {
    setReadOnly(true);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    setFont(bold);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

statusLineEdit_t::~statusLineEdit_t() = default;

}
