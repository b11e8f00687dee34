#include "HighSeperateReportHistoryWidget.h"

#include "widgets/StayTunedWidget.h"

#include <QVBoxLayout>

HighSeperateReportHistoryWidget::HighSeperateReportHistoryWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HighSeperateReportHistoryWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#HighSeperateReportHistoryWidget{background:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *empty = new StayTunedWidget(this);
    empty->setObjectName(QStringLiteral("emptyPage"));
    empty->setClosedStyle();
    layout->addWidget(empty);
}
