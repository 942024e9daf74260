#pragma once
// Texts the blended device's pages and dialogs share: the descriptions of
// the devices that feed its sources, and "N/A".

#include <QString>

#include <cstdint>

namespace vorn_common_qt {
class remoteController_t;
class remoteDevice_t;
struct blendedInputId_t;
}

// "N/A": a value that does not apply.
extern const QString notAvailableString;

// The description of the controller's device at the input's port (the
// console library's "None" when there is none, or no controller), followed
// by "," and the target name when the input has one.
QString inputDescription(const vorn_common_qt::blendedInputId_t& input, const vorn_common_qt::remoteController_t* controller);
// The description of the device at that port, found through the given
// device's controller; "None" when there is none.
QString portDescription(std::uint8_t portId, const vorn_common_qt::remoteDevice_t* device);

// The form fields of the source dialogs, shown and read one way everywhere.
// A reader writes one line naming the field into the error text when the
// field is empty, no number or not finite, and leaves the value alone.
class QComboBox;
class QLineEdit;
class QWidget;
namespace vorn_common_qt_gui { class distanceEdit_t; class errorText_t; }

// value in fixed notation, right-aligned in width characters filled with 0
// ("01.50" for 1.5 in 5 with 2 decimals).
QString zeroPaddedFixed(double value, int width, int decimals);
// "h:mm:ss" of whole seconds, hours as they come ("100:00:00").
QString elapsedTimeString(long long seconds);
// The on-screen keypad's properties of a field.
void setKeypad(QWidget* field, const char* type, const QString& prompt);
bool readNumber(const QString& text, const QString& field, vorn_common_qt_gui::errorText_t& errors, double& out);
// A distance editor's input in metres; with positive set it must also be
// above 0. A negative number in an editor that refuses negatives is named as
// such, not as no number.
bool readDistance(const vorn_common_qt_gui::distanceEdit_t& edit, const QString& field,
                  vorn_common_qt_gui::errorText_t& errors, double& metres, bool positive = false);
// An angle as its magnitude in degrees in the edit (width characters, 2
// decimals) and its sign in the combo ("+" index 0, "-" index 1).
void showSignedDegrees(double radians, int width, QComboBox* sign, QLineEdit* edit);
bool readSignedDegrees(const QComboBox* sign, const QLineEdit* edit, const QString& field,
                       vorn_common_qt_gui::errorText_t& errors, double& radians);
