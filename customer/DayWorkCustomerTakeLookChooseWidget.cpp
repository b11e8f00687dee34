/*
 * Lists customers from the server under a search line and keeps the choice made among them. Each
 * change of the search text posts a request; deal_CustomerList checks the answer and stores it in
 * customers, and showList builds a row for each one. Signals from the rows add, remove or replace
 * entries in choice, and the full list then goes out through chooseValueChange. choice is separate
 * from customers, so a customer hidden by a search stays chosen and is ticked again when a later
 * answer contains him.
 */
#include "customer/DayWorkCustomerTakeLookChooseWidget.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "customer/DayWorkCustomerTakeLookChooseItemView.h"
#include "storage/BaseSqlObject.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QVBoxLayout>

DayWorkCustomerTakeLookChooseWidget::DayWorkCustomerTakeLookChooseWidget(int type, QWidget *parent)
    : QWidget(parent)
    , customerType(type)
{
    setObjectName(QStringLiteral("DayWorkCustomerTakeLookChooseWidget"));
    resize(425, 584);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#DayWorkCustomerTakeLookChooseWidget{background:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedHeight(40);
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit->setPlaceholderText(QStringLiteral("请输入客户姓名搜索"));
    lineEdit->setStyleSheet(QStringLiteral("border:0px;border-bottom:1px solid rgb(221, 221, 221);"
                                           "font: 14px \"微软雅黑\";padding-left:10px;"));
    layout->addWidget(lineEdit);
    contentScrollView = new ScrollListWidget(this);
    contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    layout->addWidget(contentScrollView, 1);
    request = new LatestRequest(this);
    // A list that cannot load says so on the page and keeps what it showed.
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // Slots run in the order they were connected, so an old failure is cleared before
    // deal_CustomerList runs, which may itself call tellWrongShapeOn.
    connect(request, &LatestRequest::succeeded, this, [this] { clearRequestFailureOn(this); });
    connect(request, &LatestRequest::succeeded, this, &DayWorkCustomerTakeLookChooseWidget::deal_CustomerList);
    // overlay is a QPointer and turns null once the overlay is deleted, which is how
    // downloadCustomer knows that it has to make another.
    connect(request, &LatestRequest::finished, this, [this] {
        if (overlay)
            overlay->stopAnimation();
    });
    connect(lineEdit, &QLineEdit::textChanged, this, &DayWorkCustomerTakeLookChooseWidget::downloadCustomer);
    // Return on the marked customer ticks or unticks it, as a press does.
    chooseRowsByKeys(lineEdit, contentScrollView, [this](int row) {
        // value() gives a null pointer for a row out of range and qobject_cast passes null
        // through, so a key press without a matching row does nothing.
        if (auto *view = qobject_cast<DayWorkCustomerTakeLookChooseItemView *>(contentScrollView->items().value(row)))
            view->toggle();
    });
}

DayWorkCustomerTakeLookChooseWidget::~DayWorkCustomerTakeLookChooseWidget() = default;

QList<DayWorkCustomerTakeLookChooseItemView *> DayWorkCustomerTakeLookChooseWidget::rows() const
{
    QList<DayWorkCustomerTakeLookChooseItemView *> list;
    for (QWidget *item : contentScrollView->items()) {
        if (auto *row = qobject_cast<DayWorkCustomerTakeLookChooseItemView *>(item))
            list << row;
    }
    return list;
}

void DayWorkCustomerTakeLookChooseWidget::setChooseList(const QList<QVariantMap> &list)
{
    // choice has to be in place before the answer arrives, because showList compares each customer
    // with it to set the ticks. The empty text below asks for the customers without a name filter.
    choice = list;
    downloadCustomer(QString());
}

void DayWorkCustomerTakeLookChooseWidget::downloadCustomer(const QString &text)
{
    FormBody body;
    body.add(QStringLiteral("type"), customerType).add(QStringLiteral("gongsitype"), 1);
    if (!text.isEmpty())
        body.add(QStringLiteral("name"), text);
    // One overlay for the searches under way; it goes with the newest's end.
    if (!overlay)
        overlay = QProgressIndicator::showWaitOverlay(contentScrollView, false, QString());
    request->post(api::app_clientposts, body);
}

void DayWorkCustomerTakeLookChooseWidget::deal_CustomerList(const QJsonValue &value)
{
    const QJsonValue data = jsonfields::record(value).value(QStringLiteral("data"));
    // Collected apart from customers, so an element without a valid id can abandon the whole
    // answer while customers and the rows stay as they were. An answer that is no object, or has
    // no data array, ends as an empty list.
    QList<QVariantMap> read;
    if (value.isObject() && data.isArray()) {
        for (const QJsonValue &element : jsonfields::list(data)) {
            if (!element.isObject())
                continue;
            // A customer is chosen and sent by his id: one without could be
            // ticked but never reported.
            if (!RecordId::of(element.toObject().value(QStringLiteral("id"))).isValid()) {
                tellWrongShapeOn(this);
                return;
            }
            read << jsonfields::record(element).toVariantMap();
        }
    }
    customers = read;
    showList();
}

// Gives the position of the customer in choice, or -1 if he is not there. With the ids 7 and 12 in
// choice, 12 gives 1 and 9 gives -1. An invalid id is turned away first, so it cannot match an
// entry that has no id either.
int DayWorkCustomerTakeLookChooseWidget::judgeHouseIsChoose(RecordId id)
{
    if (!id.isValid())
        return -1;
    for (int i = 0; i < choice.size(); ++i) {
        if (RecordId::of(choice.at(i).value(QStringLiteral("id"))) == id)
            return i;
    }
    return -1;
}

void DayWorkCustomerTakeLookChooseWidget::showList()
{
    contentScrollView->clearItems();
    BaseSqlObject json;
    for (int i = 0; i < customers.size(); ++i) {
        // A copy, so the post_title added below reaches the choice entries but not customers.
        QVariantMap record = customers.at(i);
        const QString name = jsonfields::text(record.value(QStringLiteral("name")));
        const QString phone = jsonfields::text(record.value(QStringLiteral("phone")));
        // Names and phones come from the server: escaped in the rich title.
        const QString title = QStringLiteral("<span style=\"font-size:14px;\">%1 </span>"
                                             "<span style=\"font-size:11px;color:#505050;\">%2</span>")
                                  .arg(name.toHtmlEscaped(), phone.toHtmlEscaped());
        const QString des = jsonfields::text(record.value(QStringLiteral("demand")));
        record.insert(QStringLiteral("post_title"),
                      json.mapToJson({{QStringLiteral("name"), name},
                                      {QStringLiteral("phone"), phone},
                                      {QStringLiteral("authorphone"),
                                       jsonfields::text(record.value(QStringLiteral("authorphone")))},
                                      {QStringLiteral("storeid"),
                                       RecordId::of(record.value(QStringLiteral("storeid"))).value()}}));
        auto *row = new DayWorkCustomerTakeLookChooseItemView(this);
        contentScrollView->addItem(i, row);
        const RecordId id = RecordId::of(record.value(QStringLiteral("id")));
        const int position = judgeHouseIsChoose(id);
        // Houses chosen earlier are read back from match_house, the field that entry writes below;
        // a customer who is not in choice starts with none.
        QList<QVariantMap> houses;
        if (position >= 0)
            houses = jsonfields::maps(choice.at(position).value(QStringLiteral("match_house")));
        // Called before the connects below, so restoring a tick can neither change choice nor emit
        // chooseValueChange.
        row->setData(id, title, des, houses, position >= 0);
        // Makes the form in which a customer is kept in choice: his record with the chosen houses
        // as JSON under match_house. record is captured by value because the loop variable is gone
        // by the time a row sends a signal.
        auto entry = [record](const QList<QVariantMap> &chosenHouses) {
            QVariantMap copy = record;
            BaseSqlObject writer;
            copy.insert(QStringLiteral("match_house"), writer.mapVectorToJson(chosenHouses));
            return copy;
        };
        connect(row, &DayWorkCustomerTakeLookChooseItemView::chooseID, this,
                [this, entry](RecordId customer, const QList<QVariantMap> &chosenHouses) {
                    // A customer who is already in choice keeps his entry and is not added twice.
                    if (judgeHouseIsChoose(customer) >= 0)
                        return;
                    choice << entry(chosenHouses);
                    emit chooseValueChange(choice);
                });
        connect(row, &DayWorkCustomerTakeLookChooseItemView::removeID, this, [this](RecordId customer) {
            // Looked up when the signal arrives, not taken from position, because indexes shift:
            // with 7 and 12 chosen, removing 7 moves 12 from 1 to 0.
            const int at = judgeHouseIsChoose(customer);
            if (at < 0)
                return;
            choice.removeAt(at);
            emit chooseValueChange(choice);
        });
        connect(row, &DayWorkCustomerTakeLookChooseItemView::valueChange, this,
                [this, entry](RecordId customer, const QList<QVariantMap> &chosenHouses) {
                    const int at = judgeHouseIsChoose(customer);
                    if (at < 0)
                        return;
                    // Replaced in place, so the order of the choice is kept. The row sends its
                    // full house list, so nothing of the old entry has to be merged.
                    choice[at] = entry(chosenHouses);
                    emit chooseValueChange(choice);
                });
    }
    // Sent once the rows are added and connected, and also when the list is empty.
    emit listShown();
}
