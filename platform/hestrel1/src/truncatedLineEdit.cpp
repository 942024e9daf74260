/*
 * A read-only line edit that keeps the full text and shows it as its tooltip, but displays it cut
 * off with an ellipsis at the right to fit its width. setText, setFont and each resize all call
 * refit, so the shown text follows every change.
 */
#include <hestrel1/truncatedLineEdit.h>

namespace hestrel {

truncatedLineEdit_t::truncatedLineEdit_t(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }
truncatedLineEdit_t::~truncatedLineEdit_t() = default;

void truncatedLineEdit_t::setText(const QString& text) {
    full_ = text;
    setToolTip(text);
    refit();
}

void truncatedLineEdit_t::setFont(const QFont& font) {
    QLineEdit::setFont(font);
    refit();
}

const QString& truncatedLineEdit_t::fullText() const { return full_; }

void truncatedLineEdit_t::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    refit();
}

void truncatedLineEdit_t::refit() {
    // Room for text is the contents width less twice the left margin and 8 more pixels, never
    // below 0.
    const int room = std::max(0, contentsRect().width() - 2 * textMargins().left() - 8);
    QLineEdit::setText(fontMetrics().elidedText(full_, Qt::ElideRight, room));
}

}
