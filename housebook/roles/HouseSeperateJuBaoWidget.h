#pragma once

#include "core/RecordId.h"

#include <QMap>
#include <QWidget>

namespace Ui {
class HouseSeperateJuBaoWidget;
}

// Reports the holder of one role record of a listing. The roles tab closes
// the pop-up on operateSuccess(); a failed sending keeps the text.
class HouseSeperateJuBaoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HouseSeperateJuBaoWidget(QWidget *parent = nullptr);
    ~HouseSeperateJuBaoWidget() override;

    void setReportTarget(RecordId houseId, RecordId recordId);

signals:
    void operateSuccess();

public slots:
    void submitData();

private:
    Ui::HouseSeperateJuBaoWidget *ui = nullptr;
    QMap<QString, QString> fields;
};
