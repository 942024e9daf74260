#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class QWidget;

namespace vorn_common_qt_gui {

// Collects validation lines written to it and shows them together.
class errorText_t : public QTextStream {
public:
    explicit errorText_t(const QString& title = QStringLiteral("Error"));
    ~errorText_t();

    bool isEmpty();
    // The collected lines, each ending where the writer put "\n".
    QString text();
    // Shows the collected lines in one warning box; false (and no box) when
    // nothing was collected.
    bool report(QWidget* parent = nullptr);

private:
    QString buffer_;
    QString title_;
};

}
