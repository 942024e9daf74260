#pragma once

#include <QColor>
#include <QPushButton>

namespace rizerudi_ra_vod {

// A button that shows a colour and lets the operator choose another.
class colorPicker_t : public QPushButton {
    Q_OBJECT
public:
    explicit colorPicker_t(QWidget* parent = nullptr);
    ~colorPicker_t() override;

    QColor selectedColor() const;
    // Sets the colour; selectedColorChanged follows only when it differs.
    void setSelectedColor(const QColor& color);

public slots:
    // Asks the operator for a colour.
    void chooseColor();

signals:
    void selectedColorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_ = Qt::white;
};

}
