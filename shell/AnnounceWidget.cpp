#include "shell/AnnounceWidget.h"

AnnounceWidget::AnnounceWidget(QWidget *parent)
    : PublishSectionWidget(QStringLiteral("发布公告"), QStringLiteral("发公告"), QStringLiteral("历史公告"), 2,
                           QString(), parent)
{
    setObjectName(QStringLiteral("AnnounceWidget"));
}
