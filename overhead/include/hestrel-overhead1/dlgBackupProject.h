#pragma once
// The backup page: when the current project's backup was made, making a new
// one, and restoring the project from it. A missing backup is made at once.

#include <hestrel-overhead1/overheadDialog.h>

namespace hestrel::overhead {

class dlgBackupProject_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgBackupProject_t(hestrel::context_t* context, QWidget* parent);
    ~dlgBackupProject_t() override;

public slots:
    void handleNewProject();
    void getBackupInfo();
    void makeBackup();
    void restoreBackup();

private:
    void checkBackupExists();
    struct private_t;
    private_t* d;
};

}
