/*
 * Defines the three grade strings, good, warn and bad, that the quality widgets pass around.
 */
#include <vorn-common-qt-gui1/widgetQuality.h>

namespace vorn_common_qt_gui {
const QString widgetQuality_t::goodString = QStringLiteral("good");
const QString widgetQuality_t::warnString = QStringLiteral("warn");
const QString widgetQuality_t::badString = QStringLiteral("bad");
}
