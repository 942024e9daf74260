#pragma once

#include <QMessageBox>

#include <vorn-common-qt1/endian.h>

// The question "Delete the selected source?" (or "target?") that the source
// lists ask before they remove anything. Cancel is the default; only
// "Delete" accepts. The ids are the caller's note of what is to be deleted;
// the dialog never reads them.
class confirmDeleteDialog_t : public QMessageBox {
    Q_OBJECT
public:
    explicit confirmDeleteDialog_t(QWidget* parent = nullptr);
    ~confirmDeleteDialog_t() override;

    // True: a source; false: a target. Sets the question.
    void setKind(bool isSource);
    bool kind() const;

    endian::u32_t sourceId() const;
    void setSourceId(endian::u32_t id);
    endian::u32_t targetId() const;
    void setTargetId(endian::u32_t id);

private:
    endian::u32_t sourceId_ = 0;
    endian::u32_t targetId_ = 0;
    bool isSource_ = true;
};
