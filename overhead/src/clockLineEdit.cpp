/*
 * Shows the data clock as UTC text in a fixed-width, centred field. The text is refreshed on each
 * clock timeout of the context, and the style sheet follows the live or simulation mode setting.
 */
#include <hestrel-overhead1/clockLineEdit.h>

#include <hestrel-overhead1/overheadSettings.h>

#include <hestrel1/context.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>

#include <QDateTime>
#include <QFontMetrics>

#include <cmath>

namespace hestrel::overhead {

namespace {
const QString liveSheet = QStringLiteral("QLineEdit { background: transparent; }");
const QString simSheet = QStringLiteral("QLineEdit { background: #000000; color: #fff200; }");
}

clockLineEdit_t::clockLineEdit_t(hestrel::context_t* context, QWidget* parent) : statusLineEdit_t(parent) {
    updateLiveMode(true);
    // The width fits the widest digits in the date and time pattern, plus 10 pixels of padding.
    setFixedWidth(QFontMetrics(font()).boundingRect(QStringLiteral("99/99/9999 99:99:99")).width() + 10);
    setAlignment(Qt::AlignCenter);
    connect(&overheadSettings_t::instance(), &overheadSettings_t::liveModeChanged, this,
            &clockLineEdit_t::updateLiveMode);
    // With no context, the text is set once below and never refreshed.
    if (context)
        connect(context, &hestrel::context_t::clockTimeout, this, &clockLineEdit_t::handleClockTimeout);
    handleClockTimeout();
}

clockLineEdit_t::~clockLineEdit_t() = default;

// The offset is added in seconds before formatting. For example, a data time of 59.7 with an
// offset of 3600 gives 3659 seconds past the epoch.
QString clockLineEdit_t::clockText(double dataTime, int offsetSeconds) {
    // Cut toward zero: a fraction of a second is never shown, nor rounded up.
    const auto seconds = qint64(std::trunc(dataTime + offsetSeconds));
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(vorn_common_qt::TimeFormatString);
}

void clockLineEdit_t::handleClockTimeout() {
    setText(clockText(vorn_common_qt::dataTimestamp(), vorn_common_qt_gui::guiSettings_t::get().timeOffset()));
}

void clockLineEdit_t::updateLiveMode(bool live) { setStyleSheet(live ? liveSheet : simSheet); }

}
