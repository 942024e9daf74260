#pragma once
// "Offset Details": edits one offset of the offsets page (a copy; the page
// takes it on Ok). Names must be new among the page's rows and differ from the
// vessel's datum name; arms are metres, at most 999 either way, entered in the
// display distance unit. GUI thread only.

#include <hestrel-overhead1/offset.h>

#include <QDialog>

namespace hestrel::overhead {

class dlgOffsets_t;

class dlgOffsetDetails_t : public QDialog {
    Q_OBJECT
public:
    explicit dlgOffsetDetails_t(dlgOffsets_t* parent);
    ~dlgOffsetDetails_t() override;

    void setOffset(const offset_t& offset, bool isNew);
    const offset_t& offset() const;
    bool newOffset() const;

public slots:
    void submit();
    void checkWatchCircle();
    void updateOffsetValues();

private:
    struct private_t;
    private_t* d;
};

}
