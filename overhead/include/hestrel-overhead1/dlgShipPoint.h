#pragma once
// "Ship Point Details": edits one outline point (metres in vessel axes, at
// most 999 either way) for the ship shape editor. GUI thread only.

#include <QDialog>
#include <QPointF>

namespace hestrel::overhead {

class dlgShipPoint_t : public QDialog {
    Q_OBJECT
public:
    explicit dlgShipPoint_t(QWidget* parent);
    ~dlgShipPoint_t() override;

    void setPoint(const QPointF& point);
    QPointF newPoint() const;

public slots:
    void submit();

private:
    struct private_t;
    private_t* d;
};

}
