#pragma once

#include "core/RecordId.h"

#include <QVariantMap>
#include <QWidget>

class OmitLabel;
class QLabel;
class QPushButton;
class QToolButton;

// One step of a contract's timeline: its state icon, name and deadline, the
// appointment, who handled it, and the actions its state allows. The row
// keeps only the record it was drawn from; every action goes to the page.
class StepItemView : public QWidget
{
    Q_OBJECT

public:
    explicit StepItemView(QWidget *parent = nullptr);

    void setData(const QVariantMap &data);
    // A closed contract's steps are only shown: the action buttons and the
    // withdrawal go, so that nothing looks as if it could still be clicked.
    void setEditable(bool editable);
    QVariantMap data() const { return stepData; }

    QToolButton *actionButton(int index) const;   // 1 to 3
    QPushButton *cancelButton() const { return pushButton_cancel; }

signals:
    void btnClick(QString txt);
    void cancleClick(RecordId id);

public slots:
    void stateShow();
    void fillContent();

private:
    QVariantMap stepData;
    bool editable = true;
    QLabel *label_step = nullptr;
    QLabel *label_title = nullptr;
    QLabel *label_time = nullptr;
    QPushButton *pushButton_cancel = nullptr;
    QWidget *widget_message = nullptr;
    OmitLabel *label_people = nullptr;
    OmitLabel *label_yuYueTime = nullptr;
    OmitLabel *label_address = nullptr;
    QLabel *label_remark = nullptr;
    OmitLabel *label_hulue = nullptr;
    OmitLabel *label_caozuoren = nullptr;
    QWidget *widget_btn = nullptr;
    QToolButton *buttons[3] = {nullptr, nullptr, nullptr};
};
