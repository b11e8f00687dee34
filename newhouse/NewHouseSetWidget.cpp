#include "NewHouseSetWidget.h"

#include "NewHouseFormKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/FormSender.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/LatestRequest.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QList<QVariantMap> tagItems(const QVariant &value)
{
    QList<QVariantMap> items;
    for (const QVariant &tag : value.toList())
        items << QVariantMap{{QStringLiteral("title"), tag.toString()}};
    return items;
}

QString joinedTitles(const ApplicationItemChooseView *grid)
{
    QStringList titles;
    for (const QVariantMap &item : grid->getItemList())
        titles << item.value(QStringLiteral("title")).toString();
    return titles.join(QLatin1Char(','));
}

} // namespace

NewHouseSetWidget::NewHouseSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseSetWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(700, 650);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("widget_1"));
    page->setStyleSheet(QStringLiteral("#widget_1{background-color:white;}QWidget{font:14px \"微软雅黑\";}"));
    grid->addWidget(page, 0, 0);
    auto *column = new QVBoxLayout(page);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{border:none;}"));
    auto *contents = new QWidget(scroll);
    auto *rows = new QVBoxLayout(contents);
    rows->setContentsMargins(20, 20, 20, 10);
    rows->setSpacing(10);
    auto tagRow = [contents, rows](const QString &caption, const QString &buttonName, const QString &gridName,
                                   QToolButton **button, ApplicationItemChooseView **tags) {
        auto *row = new QWidget(contents);
        auto *line = new QHBoxLayout(row);
        line->setSpacing(0);
        line->setContentsMargins(0, 0, 0, 0);
        auto *left = new QWidget(row);
        auto *leftColumn = new QVBoxLayout(left);
        leftColumn->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(caption, left);
        label->setFixedWidth(80);
        leftColumn->addWidget(label);
        *button = new QToolButton(left);
        (*button)->setObjectName(buttonName);
        (*button)->setText(QStringLiteral("添加>          "));
        (*button)->setCursor(Qt::PointingHandCursor);
        (*button)->setStyleSheet(QStringLiteral("border:none;color:rgb(12,145,235);"));
        leftColumn->addWidget(*button);
        leftColumn->addStretch(1);
        line->addWidget(left);
        *tags = new ApplicationItemChooseView(row);
        (*tags)->setObjectName(gridName);
        (*tags)->setStyleSheet(QStringLiteral("#%1{border:1px solid rgb(212,212,212);}").arg(gridName));
        line->addWidget(*tags, 1);
        rows->addWidget(row);
    };
    tagRow(QStringLiteral("新房标签："), QStringLiteral("tagsAddButton"), QStringLiteral("tagsWidget"), &tagsAddButton,
           &tagsWidget);
    auto *line = new QFrame(contents);
    line->setObjectName(QStringLiteral("line_1"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(212, 212, 212);"));
    rows->addWidget(line);
    tagRow(QStringLiteral("户型标签："), QStringLiteral("huTypeTagsAddButton"), QStringLiteral("huTypeTagsWidget"),
           &huTypeTagsAddButton, &huTypeTagsWidget);
    rows->addStretch(1);
    scroll->setWidget(contents);
    column->addWidget(scroll, 1);
    auto *buttons = new QWidget(page);
    buttons->setObjectName(QStringLiteral("widget_pushButton"));
    buttons->setFixedHeight(60);
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setSpacing(20);
    buttonRow->setContentsMargins(0, 0, 5, 0);
    buttonRow->addStretch(1);
    auto button = [buttons, buttonRow](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, buttons);
        b->setObjectName(name);
        b->setMinimumWidth(60);
        b->setMaximumHeight(30);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);color:rgb(58,59,51);border-radius:3px;"));
        buttonRow->addWidget(b);
        return b;
    };
    canclePushButton = button(QStringLiteral("canclePushButton"), QStringLiteral("取消"));
    surePushButton = button(QStringLiteral("surePushButton"), QStringLiteral("应用"));
    column->addWidget(buttons);

    downloadData();
    connect(tagsAddButton, &QToolButton::clicked, this, [this] { add_tags(1); });
    connect(huTypeTagsAddButton, &QToolButton::clicked, this, [this] { add_tags(2); });
    connect(canclePushButton, &QPushButton::clicked, this, &NewHouseSetWidget::closeWidget);
    connect(surePushButton, &QPushButton::clicked, this, &NewHouseSetWidget::submitData);
}

void NewHouseSetWidget::downloadData()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseSetWidget::deal_data);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_getnewhouseconfig, QByteArray());
}

void NewHouseSetWidget::deal_data(QJsonValue value)
{
    if (value.isObject())
        m_config = value.toObject().toVariantMap();
    showData();
}

void NewHouseSetWidget::showData()
{
    tagsWidget->setHouseBookItem(tagItems(m_config.value(QStringLiteral("nhtags"))), 4);
    huTypeTagsWidget->setHouseBookItem(tagItems(m_config.value(QStringLiteral("hxtags"))), 4);
}

void NewHouseSetWidget::add_tags(int type)
{
    auto *input = new AddNewTagWidget(this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(240, 130), QStringLiteral("添加标签"), input);
    // The pop-up's own cancel closes it.
    connect(input, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(input, &AddNewTagWidget::sureClick, this, [this, input, popup, type] {
        const QString text = input->getText();
        if (text.isEmpty()) {
            showWarning(QStringLiteral("请填写内容"));
            return;
        }
        ApplicationItemChooseView *grid = type == 1 ? tagsWidget : huTypeTagsWidget;
        grid->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), text}});
        popup->closeWidget();
    });
}

void NewHouseSetWidget::submitData()
{
    if (m_saving)
        return;
    const QString projectTags = joinedTitles(tagsWidget);
    const QString typeTags = joinedTitles(huTypeTagsWidget);
    if (projectTags.isEmpty()) {
        showWarning(QStringLiteral("请至少添加一个新房标签！"));
        return;
    }
    if (typeTags.isEmpty()) {
        showWarning(QStringLiteral("请至少添加一个户型图标签！"));
        return;
    }
    const QByteArray body =
        FormBody().add(QStringLiteral("nhtags"), projectTags).add(QStringLiteral("hxtags"), typeTags);
    auto *request = FormSender(this, &m_saving).post(api::nhouse_newhouseconfig, body);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        emit closeWidget();
        emit setSuccess();
    });
}

NewHouseSetStackWidget::NewHouseSetStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseSetStackWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_settings = new NewHouseSetWidget(this);
    layout->addWidget(m_settings);
    connect(m_settings, &NewHouseSetWidget::closeWidget, this, &NewHouseSetStackWidget::closeWidget);
    connect(m_settings, &NewHouseSetWidget::setSuccess, this, &NewHouseSetStackWidget::setSuccess);
}
