#pragma once
// The projects-directory page: moves the console to another projects directory.

#include <hestrel-overhead1/overheadDialog.h>

namespace hestrel::overhead {

class dlgProjectsSettings_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgProjectsSettings_t(hestrel::context_t* context, QWidget* parent);
    ~dlgProjectsSettings_t() override;

public slots:
    void updateProjectsDir();
    void browse();
    void submit();

private:
    struct private_t;
    private_t* d;
};

}
