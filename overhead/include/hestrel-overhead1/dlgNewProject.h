#pragma once
// The new-project page: a project made as a copy of an existing one, then current.

#include <hestrel-overhead1/overheadDialog.h>

namespace hestrel::overhead {

class dlgNewProject_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgNewProject_t(hestrel::context_t* context, QWidget* parent);
    ~dlgNewProject_t() override;

    // The lines that refuse a name, in order; empty when the name can be used.
    static QStringList nameProblems(const QString& name, const QStringList& projects);

public slots:
    void submit();
    void getProjectsList();

private:
    bool validateInputs();
    struct private_t;
    private_t* d;
};

}
