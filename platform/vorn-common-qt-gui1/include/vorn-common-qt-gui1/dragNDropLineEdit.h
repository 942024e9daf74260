#pragma once

#include <QLineEdit>

namespace vorn_common_qt_gui {

// A line edit that takes the path of one dropped local file or folder as its text.
class dragNDropLineEdit_t : public QLineEdit {
    Q_OBJECT
public:
    explicit dragNDropLineEdit_t(QWidget* parent = nullptr);
    ~dragNDropLineEdit_t() override;

signals:
    void pathDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}
