#include "shell/MessageBoardWidget.h"

MessageBoardWidget::MessageBoardWidget(QWidget *parent)
    : PublishSectionWidget(QStringLiteral("留言板"), QStringLiteral("发留言"), QStringLiteral("历史留言"), 3,
                           QStringLiteral("选择留言对象"), parent)
{
    setObjectName(QStringLiteral("MessageBoardWidget"));
}
