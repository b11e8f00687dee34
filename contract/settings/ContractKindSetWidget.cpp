#include "contract/settings/ContractKindSetWidget.h"
#include "contract/list/ContractColumns.h"
#include "core/JsonFields.h"

#include "contract/ContractRights.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "contract/settings/ListEntryPopup.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"
#include "core/JoinedList.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QWidget *settingsLine(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background-color: rgb(212, 212, 212);"));
    return line;
}

QToolButton *settingsLinkButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);border:0px;"));
    return button;
}

} // namespace

ContractKindSetWidget::ContractKindSetWidget(const Kind &pageKind, QWidget *parent)
    : QWidget(parent), kind(pageKind)
{
    buildForm();
    if (!ContractViewer::current().manager)
        widget_manager->hide();
    // "应用" sends the record whole: it waits for the stored one.
    gate = new LoadGate(this, {surePushButton});
    downloadContractSet();
    connect(toolButton_addTag, &QToolButton::clicked, this, &ContractKindSetWidget::addNewTags);
    connect(toolButton_addTaxItem, &QToolButton::clicked, this, &ContractKindSetWidget::addNewChargeType);
    connect(surePushButton, &QPushButton::clicked, this, &ContractKindSetWidget::submitSet);
    connect(canclePushButton, &QPushButton::clicked, this, &ContractKindSetWidget::closeWidget);
    // A removed chip: the list becomes what the grid still shows.
    auto takeOver = [](ApplicationItemChooseView *grid, QStringList &list) {
        list.clear();
        for (const QVariantMap &item : grid->getItemList()) {
            const QString title = item.value(QStringLiteral("title")).toString();
            if (!title.isEmpty())
                list << title;
        }
    };
    connect(tagWidget, &ApplicationItemChooseView::appChange, this, [this, takeOver] { takeOver(tagWidget, tagList); });
    connect(chargeTypeWidget, &ApplicationItemChooseView::appChange, this,
            [this, takeOver] { takeOver(chargeTypeWidget, chargeTypeList); });
}

ContractKindSetWidget::~ContractKindSetWidget() = default;

void ContractKindSetWidget::buildForm()
{
    setObjectName(kind.formName);
    resize(kind.sale ? QSize(637, 699) : QSize(700, 620));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget_panel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("QWidget#widget_panel{background:white;} QWidget{font: 14px \"微软雅黑\";}"));
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 10, 10, 0);
    column->setSpacing(5);
    auto *scroll = new QScrollArea(panel);
    scroll->setObjectName(kind.scrollArea);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:white;} QScrollBar:vertical{width:8px;}"));
    auto *content = new QWidget(scroll);
    content->setStyleSheet(QStringLiteral("background:white;"));
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(5);

    auto *columnsRegion = new QWidget(content);
    columnsRegion->setFixedHeight(160);
    auto *columnsRow = new QHBoxLayout(columnsRegion);
    columnsRow->setContentsMargins(0, 0, 0, 0);
    auto *label_title = new QLabel(QStringLiteral("显示自定义：\n（拖动排序）"), columnsRegion);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setFixedWidth(85);
    label_title->setAlignment((kind.sale ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    columnsRow->addWidget(label_title);
    showSortWidget = new SortWidget(columnsRegion);
    showSortWidget->setObjectName(QStringLiteral("showSortWidget"));
    columnsRow->addWidget(showSortWidget);
    columnsRow->addStretch();
    inner->addWidget(columnsRegion);
    inner->addWidget(settingsLine(content));

    widget_manager = new QWidget(content);
    widget_manager->setObjectName(QStringLiteral("widget_manager"));
    auto *manager = new QVBoxLayout(widget_manager);
    manager->setContentsMargins(0, 0, 0, 0);
    manager->setSpacing(5);
    auto header = [this, manager](const QString &text, QToolButton *button) {
        auto *row = new QWidget(widget_manager);
        row->setMaximumHeight(30);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new QLabel(text, row));
        line->addWidget(button);
        line->addStretch();
        manager->addWidget(row);
    };
    toolButton_addTag = settingsLinkButton(widget_manager, kind.tagButton, QStringLiteral("添加标签>"));
    header(QStringLiteral("合同标签："), toolButton_addTag);
    tagWidget = new ApplicationItemChooseView(widget_manager);
    tagWidget->setObjectName(kind.tagGrid);
    manager->addWidget(tagWidget);
    manager->addWidget(settingsLine(widget_manager));
    toolButton_addTaxItem = settingsLinkButton(widget_manager, kind.taxButton, QStringLiteral("添加科目>"));
    header(QStringLiteral("收费科目："), toolButton_addTaxItem);
    chargeTypeWidget = new ApplicationItemChooseView(widget_manager);
    chargeTypeWidget->setObjectName(kind.taxGrid);
    manager->addWidget(chargeTypeWidget);
    if (kind.sale)
        manager->addWidget(settingsLine(widget_manager));
    inner->addWidget(widget_manager);
    inner->addStretch();
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto *bar = new QWidget(panel);
    bar->setFixedHeight(60);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 5, 0);
    barRow->setSpacing(20);
    barRow->addStretch();
    auto button = [bar, barRow](const QString &name, const QString &text) {
        auto *push = new QPushButton(text, bar);
        push->setObjectName(name);
        push->setMinimumWidth(60);
        push->setMaximumHeight(30);
        push->setMinimumHeight(30);
        push->setCursor(Qt::PointingHandCursor);
        push->setStyleSheet(QStringLiteral(
            "font-family:\"微软雅黑\";font-weight:normal;border:1px solid rgb(221, 221, 221);\ncolor: rgb(58, 59, 51);\nborder-radius:3px;"));
        barRow->addWidget(push);
        return push;
    };
    canclePushButton = button(kind.cancelButton, QStringLiteral("取消"));
    surePushButton = button(kind.sureButton, QStringLiteral("应用"));
    column->addWidget(bar);
}

QString ContractKindSetWidget::showSortColumn() const
{
    return kind.sale ? QStringLiteral("salecontractshowsort") : QStringLiteral("rentcontractshowsort");
}

QString ContractKindSetWidget::setColumn() const
{
    return kind.sale ? QStringLiteral("salecontractset") : QStringLiteral("rentcontractset");
}

QList<QVariantMap> ContractKindSetWidget::storedColumns() const
{
    BaseMessage_SqlTable table;
    return kind.sale ? table.getShowColumnsKind3(false) : table.getShowColumnsKind4(false);
}

void ContractKindSetWidget::downloadContractSet()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    gate->watch(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &ContractKindSetWidget::deal_contractSet);
    request->download(kind.loadPath, QByteArray());
}

void ContractKindSetWidget::deal_contractSet(QJsonValue resultValue)
{
    // Tags and subjects are texts joined by ","; a missing or null key is a
    // record that holds none yet. What the text reader cannot read, read as
    // none, would be saved over the company's.
    const QJsonObject record = resultValue.toObject();
    auto isText = [&record](const char *key) {
        const QJsonValue value = record.value(QLatin1String(key));
        return value.isUndefined() || value.isNull() || jsonfields::readText(value, nullptr);
    };
    // An answer of nothing is a company that never kept these settings: it
    // has no tags or subjects, its columns stay as this computer keeps them,
    // and the manager may enter the first ones.
    const bool none = replyshape::isNothing(resultValue);
    const bool readable =
        none || (resultValue.isObject() && isText("tags") && isText("chargetype")
                 && contractcolumns::readable(record.value(QLatin1String("showtype"))));
    if (!gate->take(readable, QStringLiteral("合同设置读取失败，请稍后重试！")))
        return;
    if (none) {
        tagList.clear();
        chargeTypeList.clear();
        showSortWidget->setItems(storedColumns(), 4);
        showTagsContent();
        showChargeTypeContent();
        return;
    }
    tagList = jsonfields::text(record.value(QLatin1String("tags"))).split(QLatin1Char(','));
    chargeTypeList = jsonfields::text(record.value(QLatin1String("chargetype"))).split(QLatin1Char(','));
    BaseMessage_SqlTable table;
    table.updateValue(showSortColumn(), contractcolumns::storedText(record.value(QLatin1String("showtype"))));
    table.updateValue(setColumn(), BaseSqlObject().mapToJson(record.toVariantMap()));
    showSortWidget->setItems(storedColumns(), 4);
    showTagsContent();
    showChargeTypeContent();
}

void ContractKindSetWidget::showTagsContent()
{
    QList<QVariantMap> items;
    for (const QString &tag : qAsConst(tagList)) {
        if (!tag.isEmpty())
            items << QVariantMap{{QStringLiteral("title"), tag}};
    }
    tagWidget->setHouseBookItem(items, 4);
}

void ContractKindSetWidget::showChargeTypeContent()
{
    QList<QVariantMap> items;
    for (const QString &subject : qAsConst(chargeTypeList)) {
        if (subject.isEmpty())
            continue;
        QVariantMap item{{QStringLiteral("title"), subject}};
        if (kind.defaultChargeTypes.contains(subject))
            item.insert(QStringLiteral("defalut"), true);
        items << item;
    }
    chargeTypeWidget->setHouseBookItem(items, 4);
}

void ContractKindSetWidget::addNewTags()
{
    addEntry(true);
}

void ContractKindSetWidget::addNewChargeType()
{
    addEntry(false);
}

void ContractKindSetWidget::addEntry(bool tag)
{
    if (tag) {
        askForListEntry(this, QStringLiteral("添加合同标签"), QStringLiteral("请输入合同标签"),
                        QStringLiteral("合同标签不能包含\",\""), [this](const QString &text) {
                            tagList << text;
                            showTagsContent();
                        });
    } else {
        askForListEntry(this, QStringLiteral("添加收款科目标签"), QStringLiteral("请输入收款科目标签"),
                        QStringLiteral("收费科目不能包含\",\""), [this](const QString &text) {
                            chargeTypeList << text;
                            showChargeTypeContent();
                        });
    }
}

QList<QVariantMap> ContractKindSetWidget::gaiZaoData(const QList<QVariantMap> &list)
{
    QList<QVariantMap> sent;
    for (const QVariantMap &item : list)
        sent << QVariantMap{{QStringLiteral("id"), jsonfields::number(item.value(QStringLiteral("id")))},
                            {QStringLiteral("choose"), jsonfields::flag(item.value(QStringLiteral("choose")))}};
    return sent;
}

void ContractKindSetWidget::submitSet()
{
    if (!gate->isOpen())
        return;
    if (tagList.isEmpty()) {
        showWarning(QStringLiteral("请至少添加一个合同标签！"));
        return;
    }
    if (chargeTypeList.isEmpty()) {
        showWarning(QStringLiteral("请至少添加一个收费科目！"));
        return;
    }
    if (showSortWidget->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一项显示"));
        return;
    }
    const QString columns = BaseSqlObject().mapVectorToJson(gaiZaoData(showSortWidget->getItemList()));
    const QByteArray body = FormBody()
                                .add(QStringLiteral("tags"), joinedlist::join(tagList))
                                .add(QStringLiteral("chargetype"), joinedlist::join(chargeTypeList))
                                .add(QStringLiteral("showtype"), columns);
    auto *request = FormSender(this, &saving).keepRequest().post(kind.savePath, body);
    if (!request)
        return;
    const QString tags = joinedlist::join(tagList);
    const QString charges = joinedlist::join(chargeTypeList);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, columns, tags, charges] {
        BaseMessage_SqlTable table;
        table.updateValue(showSortColumn(), columns);
        // The stored record is where the contract list's search and other
        // pages read the tags from: it holds what was just saved, not the
        // tags of the last load, until the next sign-in.
        BaseSqlObject json;
        QVariantMap record = json.jsonToVariantMap(table.readMessage().value(setColumn()).toString());
        record.insert(QStringLiteral("tags"), tags);
        record.insert(QStringLiteral("chargetype"), charges);
        record.insert(QStringLiteral("showtype"), columns);
        table.updateValue(setColumn(), json.mapToJson(record));
        emit setSuccess();
    });
}
