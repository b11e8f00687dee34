#include "shell/MySuggestionListItem.h"

#include "widgets/controls/OmitLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

template <typename Label>
Label *cell(QWidget *parent, const char *name, const QString &text, QHBoxLayout *layout)
{
    auto *label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);"));
    layout->addWidget(label, 1);
    return label;
}

} // namespace

MySuggestionListItem::MySuggestionListItem(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MySuggestionListItem"));
    resize(738, 40);
    setMinimumHeight(35);
    setMaximumHeight(40);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *backWidget = new QWidget(this);
    backWidget->setObjectName(QStringLiteral("backWidget"));
    backWidget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\nborder-bottom:1px solid rgb(221,221,221);\nfont: 13px \"微软雅黑\";\n"));
    outer->addWidget(backWidget);
    auto *row = new QHBoxLayout(backWidget);
    row->setSpacing(1);
    row->setContentsMargins(15, 0, 0, 1);
    checkBox = new QCheckBox(backWidget);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setMaximumWidth(20);
    checkBox->setStyleSheet(QStringLiteral("border:0px;"));
    row->addWidget(checkBox);
    contentLabel = cell<OmitLabel>(backWidget, "contentLabel", QStringLiteral("反馈内容"), row);
    timeLabel = cell<OmitLabel>(backWidget, "timeLabel", QStringLiteral("反馈时间"), row);
    readLabel = cell<QLabel>(backWidget, "readLabel", QStringLiteral("已读"), row);
    replyLabel = cell<OmitLabel>(backWidget, "replyLabel", QStringLiteral("回复内容"), row);
    replyTimeLabel = cell<OmitLabel>(backWidget, "replyTimeLabel", QStringLiteral("回复时间"), row);
    // Elided texts do not widen their column.
    for (QLabel *label : {static_cast<QLabel *>(contentLabel), static_cast<QLabel *>(timeLabel),
                          static_cast<QLabel *>(replyLabel), static_cast<QLabel *>(replyTimeLabel)})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void MySuggestionListItem::setData(const QString &content, const QString &time, bool read,
                                   const QString &reply, const QString &replyTime)
{
    contentLabel->setOmitText(content, QString());
    timeLabel->setOmitText(time, QString());
    if (read) {
        readLabel->setText(QStringLiteral("已读"));
        readLabel->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);border:0px;"));
    } else {
        readLabel->setText(QStringLiteral("未读"));
        readLabel->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);border:0px;"));
    }
    const QString unanswered = QStringLiteral("暂未回复");
    replyLabel->setOmitText(reply.isEmpty() ? unanswered : reply, QString());
    replyTimeLabel->setOmitText(replyTime.isEmpty() ? unanswered : replyTime, QString());
}

void MySuggestionListItem::mousePressEvent(QMouseEvent *event)
{
    emit click();
    QWidget::mousePressEvent(event);
}
