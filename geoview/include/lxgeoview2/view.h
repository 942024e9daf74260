#pragma once

#include <lxgeoview2/viewContext.h>

#include <QWidget>

namespace lxgeoview {

class model_t;

// The map widget showing one model. It owns the view context record that items
// read while drawing; the model must outlive it.
class view_t : public QWidget {
    Q_OBJECT
public:
    explicit view_t(model_t* model, QWidget* parent = nullptr);
    ~view_t() override;

    const model_t* model() const;
    viewContext_t viewContext() const;

private:
    struct private_t;
    private_t* d;
};

}
