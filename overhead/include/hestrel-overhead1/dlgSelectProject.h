/*
 * Declares an overhead dialog page that keeps its state behind an opaque private pointer and
 * offers public slots for connection.
 */
#pragma once
// The select-project page: makes another project current.

#include <hestrel-overhead1/overheadDialog.h>

namespace hestrel::overhead {

class dlgSelectProject_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgSelectProject_t(hestrel::context_t* context, QWidget* parent);
    ~dlgSelectProject_t() override;

public slots:
    void updateProject();
    void submit();
    void getProjectsList();

private:
    // Left incomplete here, so its fields can change without altering the class layout this header
    // declares.
    struct private_t;
    private_t* d;
};

}
