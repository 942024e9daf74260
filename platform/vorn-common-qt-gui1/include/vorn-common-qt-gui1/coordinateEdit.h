#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace vorn_common_qt_gui {

// A latitude or longitude: decimal degrees without sign and a hemisphere
// choice. Values are radians; the largest double means "not set".
class coordinateEdit_t : public QWidget {
    Q_OBJECT
public:
    ~coordinateEdit_t() override;

    // The value in radians, or the largest double when the text is no number
    // within the limit.
    double radians() const;
    QLineEdit* lineEdit() const;
    QComboBox* dirCombo() const;

signals:
    void editingFinished();
    void dirComboIndexChanged(int index);

protected:
    // limitDegrees: 90 or 180; positive and negative: the hemisphere letters.
    coordinateEdit_t(double limitDegrees, const QString& positive, const QString& negative, QWidget* parent);
    void setRadians(double value);

private:
    struct private_t;
    private_t* d;
};

}
