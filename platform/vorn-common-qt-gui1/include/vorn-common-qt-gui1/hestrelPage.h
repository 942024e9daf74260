#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace vorn_common_qt_gui {

class hestrelDialog_t;

// One page: a menu title and what it opens, either a dialog of the console or
// a plain widget shown as a window of its own. A widget without parent
// belongs to the page and is deleted with it.
class hestrelPage_t : public QObject {
    Q_OBJECT
public:
    hestrelPage_t(const QString& title, hestrelDialog_t* dialog, QObject* parent = nullptr);
    hestrelPage_t(const QString& title, QWidget* widget, QObject* parent = nullptr);
    ~hestrelPage_t() override;

    const QString& title() const;
    // Null for a page over a widget.
    hestrelDialog_t* dialog() const;
    // The dialog or the widget the page shows.
    QWidget* widget() const;

public slots:
    // Shows the page's dialog or widget in front, then refreshes the dialog
    // (updateUi) so that it sees itself visible.
    void show();
    void hide();

private:
    QString title_;
    hestrelDialog_t* dialog_ = nullptr;
    QPointer<QWidget> widget_;
    bool ownsWidget_ = false;
};

}
