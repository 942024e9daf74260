#pragma once
// A small panel with one offset's projected northing and easting in large
// type, fitted to the panel's size; follows the offset's moves and renames
// and forgets it when it is destroyed. Metres shown in the GUI distance unit.
// GUI thread only.

#include <QGroupBox>
#include <QPointer>

class QLabel;

namespace hestrel::overhead {

class offset_t;

class offsetPositionWidget_t : public QGroupBox {
    Q_OBJECT
public:
    // The offset must be given.
    offsetPositionWidget_t(offset_t* offset, QWidget* parent);
    ~offsetPositionWidget_t() override;

    // The value labels' pixel size after the last fit.
    int valuePixelSize() const;

public slots:
    void updatePosition();
    void updateOffsetName();
    void noticeOffsetDestroyed();
    void clear();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitFonts();
    QPointer<offset_t> offset_;
    QLabel *northingTitle_ = nullptr, *northing_ = nullptr, *eastingTitle_ = nullptr, *easting_ = nullptr;
};

}
