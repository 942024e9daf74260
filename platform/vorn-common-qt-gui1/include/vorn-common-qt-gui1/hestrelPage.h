#pragma once

#include <QObject>
#include <QString>

namespace vorn_common_qt_gui {

class hestrelDialog_t;

// One page: a menu title and the dialog it opens.
class hestrelPage_t : public QObject {
    Q_OBJECT
public:
    hestrelPage_t(const QString& title, hestrelDialog_t* dialog, QObject* parent = nullptr);
    ~hestrelPage_t() override;

    const QString& title() const;
    hestrelDialog_t* dialog() const;

public slots:
    // Shows the page's dialog in front.
    void show();

private:
    QString title_;
    hestrelDialog_t* dialog_;
};

}
