#pragma once

#include <QLineEdit>

namespace vorn_common_qt_gui {

// An angle typed in degrees; radians() gives it in radians.
class angleEdit_t : public QLineEdit {
    Q_OBJECT
public:
    explicit angleEdit_t(QWidget* parent = nullptr);
    ~angleEdit_t() override;

    void setRadians(double value, int decimals = 2);
    // The largest double when the text is no number.
    double radians() const;
};

}
