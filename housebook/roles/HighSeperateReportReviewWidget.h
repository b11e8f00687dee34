#pragma once

#include "core/RecordId.h"

#include <QWidget>

namespace Ui {
class HighSeperateReportReviewWidget;
}

// The verdict on one report: upheld, rework within a number of days, or
// rejected with a reason. Only the checked verdict's fields are sent.
class HighSeperateReportReviewWidget : public QWidget
{
    Q_OBJECT
public:
    enum ReportVerdict { Upheld = 1, Rework = 2, Rejected = 3 };

    HighSeperateReportReviewWidget(RecordId id, QWidget *parent = nullptr);
    ~HighSeperateReportReviewWidget() override;

signals:
    void reviewSuccess();

public slots:
    void clickChange();
    void submitDataClick();

private:
    Ui::HighSeperateReportReviewWidget *ui = nullptr;
    RecordId reportId;
};
