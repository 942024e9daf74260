#pragma once

#include <QColor>

namespace hestrel {

// Black on light backgrounds, white on dark ones (perceived brightness).
QColor textColorForBackground(const QColor& background);

}
