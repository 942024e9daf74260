/*
 * Picks black text for a background whose weighted brightness (299, 587 and 114 per thousand of
 * red, green, blue) reaches 128, otherwise white.
 */
#include <hestrel1/textColorForBackground.h>

namespace hestrel {

QColor textColorForBackground(const QColor& background) {
    const QColor c = background.toRgb();
    const int brightness = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
    return brightness >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

}
