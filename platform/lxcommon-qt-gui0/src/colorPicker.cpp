/*
 * A push button that paints a swatch of its current colour and opens a colour dialog when clicked.
 * Both the dialog's choice and a direct call go through setSelectedColor, which stores the colour,
 * sets the tooltip, repaints and emits the signal.
 */
#include <lxcommon-qt-gui0/colorPicker.h>

#include <QColorDialog>
#include <QPainter>

namespace rizerudi_ra_vod {

colorPicker_t::colorPicker_t(QWidget* parent) : QPushButton(parent) {
    setMinimumSize(40, 20);
    connect(this, &QPushButton::clicked, this, &colorPicker_t::chooseColor);
}

colorPicker_t::~colorPicker_t() = default;

QColor colorPicker_t::selectedColor() const { return color_; }

void colorPicker_t::setSelectedColor(const QColor& color) {
    // Invalid and unchanged colours return early, so a cancelled dialog or a repeated colour emits
    // nothing.
    if (!color.isValid() || color == color_)
        return;
    color_ = color;
    setToolTip(color.name());
    update();
    emit selectedColorChanged(color);
}

void colorPicker_t::chooseColor() {
    const QColor chosen = QColorDialog::getColor(color_, this, tr("Select Color"));
    if (chosen.isValid())
        setSelectedColor(chosen);
}

void colorPicker_t::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(color_);
    // The swatch is inset 4 pixels on each side; the extra pixel at the right and bottom leaves
    // room for the 1-pixel outline the pen draws there.
    p.drawRect(rect().adjusted(4, 4, -5, -5));
}

}
