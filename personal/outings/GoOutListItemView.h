#pragma once

#include "core/RecordId.h"

#include <QVariantMap>
#include <QWidget>

#include <memory>

class ImageShowLabel;
class QLabel;
class QPushButton;

namespace Ui {
class GoOutListItemView;
}

// One outing: filer, time and cause, matter, a rejection's reason, its
// progress, and the buttons its approval state allows. Only the record's
// approver passes or rejects it; "删除" on a rejected record is offered to
// whoever sees it, and the server decides whether he may.
class GoOutListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit GoOutListItemView(QWidget *parent = nullptr);
    ~GoOutListItemView() override;

    void setData(const QVariantMap &record);

signals:
    void passGoOut(RecordId id);
    void noPassGoOut(RecordId id);
    void deleteGoOut(RecordId id);

public slots:
    void pass();
    void noPass();

private:
    QVariantMap m_record;
    std::unique_ptr<Ui::GoOutListItemView> ui;
    ImageShowLabel *label_headImage = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_up = nullptr;
    QLabel *label_down = nullptr;
    QWidget *widget_nopass = nullptr;
    QLabel *label_reason = nullptr;
    QLabel *label_time = nullptr;
    QPushButton *pushButton_left = nullptr;
    QPushButton *pushButton_right = nullptr;
};
