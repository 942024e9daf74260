/*
 * A group box that paints a caption in its top quarter and a value text below it. The value's font
 * is scaled to the space it has. The setters store the text and schedule a repaint.
 */
#include <hestrel1/resizeWidget.h>

#include <QPainter>

namespace hestrel {

resizeWidget_t::resizeWidget_t(QWidget* parent) : QGroupBox(parent) {
    setProperty("groupBoxType", QStringLiteral("resizeWidget"));
    setMinimumSize(40, 30);
}
resizeWidget_t::~resizeWidget_t() = default;

void resizeWidget_t::setLabel(const QString& label) {
    label_ = label;
    update();
}

void resizeWidget_t::setText(const QString& text) {
    text_ = text;
    update();
}

const QString& resizeWidget_t::label() const { return label_; }
const QString& resizeWidget_t::text() const { return text_; }

void resizeWidget_t::paintEvent(QPaintEvent* event) {
    QGroupBox::paintEvent(event);   // the frame and the sheet's background
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    // A 2 pixel inset keeps the text off the frame.
    const QRect r = rect().adjusted(2, 2, -2, -2);
    const QRect captionRect(r.left(), r.top(), r.width(), r.height() / 4);
    const QRect valueRect(r.left(), captionRect.bottom(), r.width(), r.height() - captionRect.height());
    p.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter, label_);

    // Scale the value's font so that the text fills the room it has.
    QFont f = font();
    // The start size is three quarters of the value area's height, at least 6 pixels, so a height
    // of 40 gives 30 pixels.
    f.setPixelSize(std::max(6, valueRect.height() * 3 / 4));
    const int width = QFontMetrics(f).horizontalAdvance(text_);
    // Too wide text is shrunk in proportion: 300 pixels in a 150 pixel area halves the size. The
    // width > 0 test keeps the division safe.
    if (width > valueRect.width() && width > 0)
        f.setPixelSize(std::max(6, f.pixelSize() * valueRect.width() / width));
    p.setFont(f);
    p.drawText(valueRect, Qt::AlignCenter, text_);
}

}
