#include "shell/MysuggestionDetailWidget.h"

#include "core/JsonFields.h"
#include "shell/MessageCentreForms.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QFrame *rule(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(221, 221, 221);"));
    return line;
}

// Caption on the left, kept at the top; the text and its time on the right.
QWidget *block(QWidget *parent, const char *name, const char *colour, const char *captionName, const QString &caption,
               QLabel **text, QLabel **time, const char *textName, const char *timeName)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    auto *row = new QHBoxLayout(widget);
    auto *captionLabel = new QLabel(caption, widget);
    captionLabel->setObjectName(QLatin1String(captionName));
    captionLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    row->addWidget(captionLabel, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    *text = new QLabel(widget);
    (*text)->setObjectName(QLatin1String(textName));
    (*text)->setWordWrap(true);
    (*text)->setTextFormat(Qt::PlainText);
    (*text)->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    (*text)->setContentsMargins(0, 5, 0, 0);
    *time = new QLabel(widget);
    (*time)->setObjectName(QLatin1String(timeName));
    (*time)->setTextFormat(Qt::PlainText);
    (*time)->setMaximumHeight(30);
    (*time)->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";"));
    column->addWidget(*text);
    column->addWidget(*time);
    row->addLayout(column, 1);
    return widget;
}

} // namespace

MysuggestionDetailWidget::MysuggestionDetailWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MysuggestionDetailWidget"));
    resize(945, 745);
    setStyleSheet(QStringLiteral("border:0px;\nfont: 15px \"微软雅黑\";"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 25, 15, 20);
    QPushButton *backBtn = nullptr;
    layout->addWidget(messageforms::backRow(this, QStringLiteral("widget_4"), &backBtn, QStringLiteral("widget_2")));
    layout->addWidget(rule(this, "line"));
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollBar:vertical{width:4px;background:rgb(240,240,240);}"
                                             "QScrollBar::handle:vertical{background:rgb(200,200,200);}"));
    auto *contents = new QWidget;
    auto *column = new QVBoxLayout(contents);
    column->addWidget(block(contents, "widget", "rgb(60, 60, 60)", "label_2", QStringLiteral("反馈内容："), &contentLabel,
                            &timeLabel, "contentLabel", "timeLabel"));
    column->addWidget(rule(contents, "line_2"));
    column->addWidget(block(contents, "widget_3", "rgb(12, 145, 235)", "label_6", QStringLiteral("回复内容："), &replyLabel,
                            &replyTimelabel, "replyLabel", "replyTimelabel"));
    column->addStretch();
    scrollArea->setWidget(contents);
    layout->addWidget(scrollArea, 1);
    connect(backBtn, &QPushButton::clicked, this, &MysuggestionDetailWidget::backList);
}

void MysuggestionDetailWidget::setData(const QVariantMap &map)
{
    timeLabel->setText(jsonfields::text(map.value(QStringLiteral("time"))));
    contentLabel->setText(jsonfields::text(map.value(QStringLiteral("content"))));
    replyTimelabel->setText(jsonfields::text(map.value(QStringLiteral("retime"))));
    const QString reply = jsonfields::text(map.value(QStringLiteral("recontent")));
    replyLabel->setText(reply.isEmpty() ? QStringLiteral("暂未回复") : reply);
}
