/*
 * Loads the customer book's settings from the server, shows them in two sortable grids and posts
 * them back on save. The constructor creates the gate and starts downloadData(); deal_data()
 * passes the reply through the gate, stores it locally and fills the grids. sureButtonClick()
 * sends both lists only while the gate is open, and the page reports closeWidget() and
 * setSuccess() once the server has accepted them.
 */
#include "widgets/rights/BaseCustomerSetWidget.h"
#include "core/JsonFields.h"
#include "ui_BaseCustomerSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LoadGate.h"
#include "widgets/lists/SortWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

BaseCustomerSetWidget::BaseCustomerSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::BaseCustomerSetWidget>())
{
    ui->setupUi(this);
    // Saving before the settings arrived would overwrite them with nothing.
    gate = new LoadGate(this, {ui->pushButton_sure});
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &BaseCustomerSetWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &BaseCustomerSetWidget::sureButtonClick);
    // Last, because downloadData() hands its request to the gate.
    downloadData();
}

BaseCustomerSetWidget::~BaseCustomerSetWidget() = default;

QList<QVariantMap> BaseCustomerSetWidget::itemsOf(const QJsonValue &value)
{
    return jsonfields::maps(value);
}

SortWidget *BaseCustomerSetWidget::categoryGrid() const
{
    return ui->widget_chooseAndSort;
}

SortWidget *BaseCustomerSetWidget::columnGrid() const
{
    return ui->showSortWidget;
}

QPushButton *BaseCustomerSetWidget::applyButton() const
{
    return ui->pushButton_sure;
}

// Packs the rows as one compact JSON array, so that a list fits into a single form field. No rows
// give "[]", not an empty text.
QString BaseCustomerSetWidget::textOf(const QList<QVariantMap> &items)
{
    QJsonArray array;
    for (const QVariantMap &item : items)
        array.append(QJsonObject::fromVariantMap(item));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void BaseCustomerSetWidget::downloadData()
{
    // A failed load is told on the page by the gate, not by a warning too.
    auto *request = FormSender(this).withoutWarning().post(api::app_getclientbookbconfig, QByteArray());
    // Watched before control returns to the event loop, so that a failure is already listened for
    // when it arrives.
    gate->watch(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &BaseCustomerSetWidget::deal_data);
}

void BaseCustomerSetWidget::deal_data(QJsonValue value)
{
    // Comes before anything is written: a reply that is not an object leaves the stored copy and
    // both grids untouched, and the save button as it was.
    if (!gate->take(value.isObject(), QStringLiteral("客源基础设置读取失败，请稍后重试！")))
        return;
    const QJsonObject config = value.toObject();
    // The server sends the columns by id alone; their names, and the columns
    // it does not list yet, come from the built-in column catalogue, which
    // reads the company's copy of these settings.
    BaseMessage_SqlTable dictionary;
    // Stored before the grids are filled, because getShowColumnsKind5() takes the columns from the
    // stored settings rather than from this reply.
    const bool stored = dictionary.updateValue(QStringLiteral("customerbaseset"),
                                               dictionary.mapToJson(config.toVariantMap()));
    ui->widget_chooseAndSort->setItems(itemsOf(config.value(QStringLiteral("item"))), 5);
    if (stored) {
        ui->showSortWidget->setItems(dictionary.getShowColumnsKind5(false), 5);
    } else {
        // The copy could not be stored, so reading it back would not show this reply. The columns
        // are completed straight from the reply instead: refreshColumns() returns them as JSON
        // text, which is parsed for the grid.
        HouseBookSet_SqlTable catalogue;
        const QString titled = catalogue.refreshColumns(itemsOf(config.value(QStringLiteral("liebiaoitem"))));
        ui->showSortWidget->setItems(dictionary.jsonToMapVector(titled), 5);
    }
}

void BaseCustomerSetWidget::setEditable(bool editable)
{
    ui->widget_chooseAndSort->setEnabled(editable);
    ui->showSortWidget->setEnabled(editable);
    // Hiding the button also blocks saving itself, since sureButtonClick() tests for it.
    ui->pushButton_sure->setVisible(editable);
}

void BaseCustomerSetWidget::sureButtonClick()
{
    // isHidden() is true only for a button hidden on purpose; isVisible() would also be false
    // while the window around it is not shown.
    if (!gate->isOpen() || ui->pushButton_sure->isHidden())
        return;
    // A book without a shown category would leave the page without tabs.
    if (ui->widget_chooseAndSort->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一个类目项显示"));
        return;
    }
    // The lists go back under the same two names they were read from in deal_data(), each in the
    // order and state its grid holds now.
    auto *request = FormSender(this).once().post(
        api::app_clientbookbconfig, FormBody()
                                        .add(QStringLiteral("item"), textOf(ui->widget_chooseAndSort->getItemList()))
                                        .add(QStringLiteral("liebiaoitem"), textOf(ui->showSortWidget->getItemList())));
    // Nothing was sent, so there is no answer to wait for; the page stays open with its edits.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        // Only a successful save gets here; after a failed one the page stays open and the edits
        // are kept. setSuccess() is emitted on this object right afterwards, so whoever handles
        // closeWidget() must not delete the page on the spot; deleteLater() is fine.
        emit closeWidget();
        emit setSuccess();
    });
}
