#pragma once

#include <QWidget>

// The report management page: the listing reports of the role records with
// their review. Until the role records come, it is an empty page showing
// that there is nothing to review.
class HighSeperateReportHistoryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HighSeperateReportHistoryWidget(QWidget *parent = nullptr);
};
