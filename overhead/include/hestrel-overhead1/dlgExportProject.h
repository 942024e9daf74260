#pragma once
// The export page: copies a project, logs included, into a chosen directory
// on a worker thread while a busy box shows.

#include <hestrel-overhead1/overheadDialog.h>

class exportThread_t;

namespace hestrel::overhead {

class dlgExportProject_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgExportProject_t(hestrel::context_t* context, QWidget* parent);
    ~dlgExportProject_t() override;

    exportThread_t* exportThread() const;

public slots:
    void browse();
    void exportProject();
    void getProjectsList();
    void checkExportAvailable();
    void exportThreadFinished();

private:
    struct private_t;
    private_t* d;
};

}
