#pragma once

#include <QGroupBox>

namespace hestrel {

// A captioned value whose text grows and shrinks with the widget. A group box
// with the dynamic property groupBoxType "resizeWidget", so that style sheets
// can colour it; the text takes the sheet's colour.
class resizeWidget_t : public QGroupBox {
    Q_OBJECT
public:
    explicit resizeWidget_t(QWidget* parent = nullptr);
    ~resizeWidget_t() override;

    void setLabel(const QString& label);
    void setText(const QString& text);
    const QString& label() const;
    const QString& text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_, text_;
};

}
