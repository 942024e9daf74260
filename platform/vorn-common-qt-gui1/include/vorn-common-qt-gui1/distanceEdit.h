#pragma once

#include <vorn-common-qt1/units.h>

#include <QLineEdit>

namespace vorn_common_qt_gui {

// A distance typed in a display unit; meters() gives it in metres.
class distanceEdit_t : public QLineEdit {
    Q_OBJECT
public:
    explicit distanceEdit_t(QWidget* parent = nullptr);
    ~distanceEdit_t() override;

    // Shows the value, which is in `unit`; later input is read in that unit.
    void setDistance(double value, vorn_common_qt::distanceUnit_t unit, int decimals = 2);
    vorn_common_qt::distanceUnit_t unit() const;
    // Reads later input in `unit`; a number already shown is converted into it.
    void setUnit(vorn_common_qt::distanceUnit_t unit);
    // The on-screen keypad's numeric pad and its prompt (dynamic properties
    // "keypadType" and "keypadPrompt").
    void setKeypadPrompt(const QString& prompt);
    // The input in metres; the largest double when it is empty or no number
    // (or negative while negatives are not allowed).
    double meters() const;
    void allowNegative(bool allow);
    bool negativeAllowed() const;

private:
    vorn_common_qt::distanceUnit_t unit_ = vorn_common_qt::distanceMetres;
    bool negative_ = false;
};

}
