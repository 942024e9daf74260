#pragma once
// The personnel details dialog: edits one personnel entry (title, name,
// whether the person signs) for the project details page, which owns one and
// reuses it for every new or changed entry. GUI thread.

#include <hestrel-overhead1/projectDetails.h>

#include <QDialog>

namespace hestrel::overhead {

class dlgPersonnelDetails_t : public QDialog {
    Q_OBJECT
public:
    explicit dlgPersonnelDetails_t(QWidget* parent = nullptr);
    ~dlgPersonnelDetails_t() override;

    void setPersonnel(const projectDetails_t::personnel_t& personnel, bool newPersonnel);
    projectDetails_t::personnel_t personnel() const;
    bool newPersonnel() const;

private slots:
    // OK: a blank title or name is reported and the dialog stays open.
    void submit();

private:
    struct private_t;
    private_t* d;
};

}
