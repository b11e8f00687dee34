#include "estate/CommunityBaseSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/AddNewTagWidget.h"
#include "widgets/AlertWidget.h"
#include "widgets/ApplicationItemChooseView.h"
#include "widgets/CommonAddWidget.h"
#include "widgets/QProgressIndicator.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

CommunityBaseSetWidget::CommunityBaseSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommunityBaseSetWidget"));
    resize(750, 564);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("setArea"));
    area->setAttribute(Qt::WA_StyledBackground);
    area->setStyleSheet(QStringLiteral("#setArea{background-color: rgb(255, 255, 255);}"
                                       "QLabel,QToolButton{font: 14px \"微软雅黑\";}"));
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background: transparent;}QScrollBar:vertical{width:4px;}"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("setContent"));
    content->setStyleSheet(QStringLiteral("#setContent{background-color: rgb(255, 255, 255);}"));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(10, 10, 10, 10);
    auto *column = new QVBoxLayout;
    auto *label_2 = new QLabel(QStringLiteral("户型标签："), content);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setFixedWidth(80);
    huTypeTagsAddButton = new QToolButton(content);
    huTypeTagsAddButton->setObjectName(QStringLiteral("huTypeTagsAddButton"));
    huTypeTagsAddButton->setText(QStringLiteral("添加>          "));
    huTypeTagsAddButton->setStyleSheet(QStringLiteral("border:0px;\ncolor: rgb(0, 85, 255);"));
    huTypeTagsAddButton->setCursor(Qt::PointingHandCursor);
    column->addWidget(label_2);
    column->addWidget(huTypeTagsAddButton);
    column->addStretch();
    auto *columnHolder = new QWidget(content);
    columnHolder->setMaximumWidth(80);
    columnHolder->setLayout(column);
    huTypeTagsWidget = new ApplicationItemChooseView(content);
    huTypeTagsWidget->setObjectName(QStringLiteral("huTypeTagsWidget"));
    huTypeTagsWidget->setAttribute(Qt::WA_StyledBackground);
    huTypeTagsWidget->setStyleSheet(QStringLiteral("#huTypeTagsWidget{border:1px solid rgb(212,212,212);}"));
    auto *tagColumn = new QVBoxLayout;
    tagColumn->addWidget(huTypeTagsWidget);
    tagColumn->addStretch();
    row->addWidget(columnHolder, 0, Qt::AlignTop);
    row->addLayout(tagColumn, 1);
    scroll->setWidget(content);
    areaLayout->addWidget(scroll);
    outer->addWidget(area, 1);

    auto *widget_pushButton = new QWidget(this);
    widget_pushButton->setObjectName(QStringLiteral("widget_pushButton"));
    widget_pushButton->setFixedHeight(60);
    widget_pushButton->setAttribute(Qt::WA_StyledBackground);
    widget_pushButton->setStyleSheet(QStringLiteral("#widget_pushButton{background-color: rgb(255, 255, 255);}"));
    auto *bar = new QHBoxLayout(widget_pushButton);
    bar->setContentsMargins(0, 0, 5, 0);
    bar->setSpacing(20);
    bar->addStretch();
    const QString buttonStyle = QStringLiteral("border:1px solid rgb(221, 221, 221);\ncolor: rgb(58, 59, 51);\n"
                                               "border-radius:3px;font-family:\"微软雅黑\";");
    canclePushButton = new QPushButton(QStringLiteral("取消"), widget_pushButton);
    canclePushButton->setObjectName(QStringLiteral("canclePushButton"));
    surePushButton = new QPushButton(QStringLiteral("应用"), widget_pushButton);
    surePushButton->setObjectName(QStringLiteral("surePushButton"));
    for (QPushButton *button : {canclePushButton, surePushButton}) {
        button->setMinimumWidth(60);
        button->setMaximumHeight(30);
        button->setMinimumHeight(30);
        button->setStyleSheet(buttonStyle);
        button->setCursor(Qt::PointingHandCursor);
        bar->addWidget(button);
    }
    outer->addWidget(widget_pushButton);

    downloadData();
    connect(huTypeTagsAddButton, &QToolButton::clicked, this, &CommunityBaseSetWidget::add_tags);
    connect(canclePushButton, &QPushButton::clicked, this, &CommunityBaseSetWidget::closeWidget);
    connect(surePushButton, &QPushButton::clicked, this, &CommunityBaseSetWidget::submitData);
}

QStringList CommunityBaseSetWidget::tagTitles() const
{
    QStringList titles;
    for (const QVariantMap &item : huTypeTagsWidget->getItemList())
        titles << item.value(QStringLiteral("title")).toString();
    return titles;
}

void CommunityBaseSetWidget::downloadData()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadSuccess, this, &CommunityBaseSetWidget::deal_data);
    request->download(api::app_getxiaoquconfig, QByteArray(), true);
}

void CommunityBaseSetWidget::deal_data(QJsonValue result)
{
    if (result.isObject())
        configuration = result.toObject().toVariantMap();
    showData();
}

void CommunityBaseSetWidget::showData()
{
    QList<QVariantMap> items;
    for (const QVariant &tag : configuration.value(QStringLiteral("tags")).toList())
        items.append(QVariantMap{{QStringLiteral("title"), tag.toString()}});
    huTypeTagsWidget->setHouseBookItem(items, 4);
}

void CommunityBaseSetWidget::add_tags()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(240, 130);
    popup->showWidget(QStringLiteral("添加标签"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *input = new AddNewTagWidget(this);
    popup->insertContent(0, input);
    popup->show();
    connect(input, &AddNewTagWidget::sureClick, this, [this, input, popup] {
        const QString text = input->getText();
        if (text.isEmpty()) {
            showWarning(QStringLiteral("请填写内容"));
            return;
        }
        huTypeTagsWidget->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), text}});
        popup->closeWidget();
    });
    // "取消" closes the input without adding anything.
    connect(input, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
}

void CommunityBaseSetWidget::submitData()
{
    const QString joined = tagTitles().join(QLatin1Char(','));
    if (joined.isEmpty()) {
        showWarning(QStringLiteral("请至少添加一个户型图标签！"));
        return;
    }
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *indicator = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, indicator, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        showTip(QStringLiteral("设置成功！"));
        emit closeWidget();
    });
    request->download(api::app_xiaoquconfig, FormBody().add(QStringLiteral("tags"), joined), true);
}

// --- The settings stack ---

CommunitySetStackWidget::CommunitySetStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommunitySetStackWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(this);
    layout->addWidget(stack);
    showPage(1);
}

void CommunitySetStackWidget::showPage(int entry)
{
    if (entry != 1)
        return;
    if (!tags) {
        tags = new CommunityBaseSetWidget(this);
        connect(tags, &CommunityBaseSetWidget::closeWidget, this, &CommunitySetStackWidget::closeWidget);
    }
    if (stack->indexOf(tags) < 0)
        stack->addWidget(tags);
    stack->setCurrentWidget(tags);
}
