#pragma once

#include <QLineEdit>

namespace hestrel {

// A read-only line that shortens its text with an ellipsis to fit its width;
// the whole text stays in the tool tip and in fullText().
class truncatedLineEdit_t : public QLineEdit {
    Q_OBJECT
public:
    explicit truncatedLineEdit_t(QWidget* parent = nullptr);
    ~truncatedLineEdit_t() override;

    void setText(const QString& text);
    void setFont(const QFont& font);
    const QString& fullText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refit();
    QString full_;
};

}
