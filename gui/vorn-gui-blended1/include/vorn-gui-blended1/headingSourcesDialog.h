#pragma once
// headingSourcesDialog_t: the "Heading Sources" window: the list, bound to
// the device once, and Close. GUI thread only.

#include <QDialog>

class headingSourcesWidget_t;

namespace vorn_common_qt { class remoteBlendedDevice_t; }

class headingSourcesDialog_t : public QDialog {
    Q_OBJECT
public:
    explicit headingSourcesDialog_t(vorn_common_qt::remoteBlendedDevice_t* device, QWidget* parent = nullptr);
    ~headingSourcesDialog_t() override;
    headingSourcesWidget_t* sourcesWidget() const;

private:
    headingSourcesWidget_t* sourcesWidget_ = nullptr;
};
