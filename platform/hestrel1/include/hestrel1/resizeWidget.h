#pragma once

#include <QWidget>

namespace hestrel {

// A captioned value whose text grows and shrinks with the widget.
class resizeWidget_t : public QWidget {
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
