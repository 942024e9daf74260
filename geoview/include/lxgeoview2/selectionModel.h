#pragma once

#include <QObject>

#include <list>

namespace lxgeoview {

class item_t;

// The selected items of a model, in the order given (duplicates kept). A
// destroyed item drops out silently.
class selectionModel_t : public QObject {
    Q_OBJECT
public:
    explicit selectionModel_t(QObject* parent = nullptr);
    ~selectionModel_t() override;

    void setSelection(const item_t* item);        // null clears
    void setSelection(std::list<const item_t*> items);
    void clearSelection();
    std::list<const item_t*> selected() const;

signals:
    void selectionChanged();

private slots:
    void removeItem(QObject* item_);

private:
    void forget();
    struct private_t;
    private_t* d;
};

}
