/*
 * Free helpers for the blended GUI texts: describing the device on a port, fixed-width numbers,
 * elapsed time and keypad properties. The reader functions append a message to an errorText_t and
 * return false on bad input, leaving their output untouched. The signed-degree pair splits a
 * radian value into a sign combo (index 0 "+", 1 "-") and a degree field, and joins them back.
 */
#include <vorn-gui-blended1/blendedTexts.h>

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>
#include <vorn-message-blended1/blendedStatus.h>
#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-common-qt-gui1/errorText.h>

#include <QComboBox>
#include <QLineEdit>
#include <QObject>

#include <cmath>
#include <limits>

const QString notAvailableString = QStringLiteral("N/A");

namespace {
QString describe(unsigned portId, const vorn_common_qt::remoteController_t* controller) {
    // A null controller, or no device on that port, gives NoneString.
    const vorn_common_qt::remoteDevice_t* device = controller ? controller->device(portId) : nullptr;
    return device ? device->description(vorn_common_qt::remoteDevice_t::defaultMaxDescLength) : vorn_common_qt::NoneString;
}
}

QString inputDescription(const vorn_common_qt::blendedInputId_t& input, const vorn_common_qt::remoteController_t* controller) {
    QString text = describe(input.port, controller);
    // A named input reads as the device description, a comma and the name.
    if (!input.name.isEmpty())
        text += QLatin1Char(',') + QString::fromUtf8(input.name);
    return text;
}

QString portDescription(std::uint8_t portId, const vorn_common_qt::remoteDevice_t* device) {
    const vorn_common_qt::remotePort_t* port = device ? device->port() : nullptr;
    return describe(portId, port ? port->controller() : nullptr);
}

QString zeroPaddedFixed(double value, int width, int decimals) {
    // zeroPaddedFixed(2.5, 5, 2) gives "02.50".
    return QStringLiteral("%1").arg(value, width, 'f', decimals, QLatin1Char('0'));
}

// Hours are not padded: 3725 s gives 3725/3600 = 1, (125)/60 = 2, 5, so "1:02:05".
QString elapsedTimeString(long long seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void setKeypad(QWidget* field, const char* type, const QString& prompt) {
    // The keypad type and prompt are stored as dynamic properties on the widget.
    field->setProperty("keypadType", QString::fromLatin1(type));
    field->setProperty("keypadPrompt", prompt);
}

bool readNumber(const QString& text, const QString& field, vorn_common_qt_gui::errorText_t& errors, double& out) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Text that parses to a non-finite value is refused like text that does not parse at all.
    if (!ok || !std::isfinite(v)) {
        errors << QObject::tr("%1 is not a number").arg(field) << "\n";
        return false;
    }
    out = v;
    return true;
}

bool readDistance(const vorn_common_qt_gui::distanceEdit_t& edit, const QString& field,
                  vorn_common_qt_gui::errorText_t& errors, double& metres, bool positive) {
    const double read = edit.meters();
    // Treated as an unreadable field; the typed text is parsed again only to choose the more exact
    // message when it is a negative number the edit does not allow.
    if (!std::isfinite(read) || read == std::numeric_limits<double>::max()) {
        bool number = false;
        const double typed = edit.text().trimmed().toDouble(&number);
        if (number && std::isfinite(typed) && typed < 0.0 && !edit.negativeAllowed())
            errors << QObject::tr("%1 must not be negative").arg(field) << "\n";
        else
            errors << QObject::tr("%1 is not a number").arg(field) << "\n";
        return false;
    }
    // read is finite here, so this turns away zero and negatives.
    if (positive && !(read > 0.0)) {
        errors << QObject::tr("%1 must be above 0").arg(field) << "\n";
        return false;
    }
    metres = read;
    return true;
}

void showSignedDegrees(double radians, int width, QComboBox* sign, QLineEdit* edit) {
    // Only the size is shown; -0.0 is not below zero, so it shows as "+" with "00.00".
    edit->setText(zeroPaddedFixed(std::fabs(radians) * 180.0 / M_PI, width, 2));
    sign->setCurrentIndex(radians < 0.0 ? 1 : 0);
}

bool readSignedDegrees(const QComboBox* sign, const QLineEdit* edit, const QString& field,
                       vorn_common_qt_gui::errorText_t& errors, double& radians) {
    double degrees = 0.0;
    if (!readNumber(edit->text(), field, errors, degrees))
        return false;
    radians = degrees * M_PI / 180.0;
    // Index 1 ("-") or higher makes the result negative.
    if (sign->currentIndex() >= 1)
        radians = -radians;
    return true;
}
