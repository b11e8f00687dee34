/*
 * Drives a search field and a list of tickable server records, with one concrete list for
 * customers and one for contracts. A text change posts the form that the subclass builds in url()
 * and body(). An answer of an accepted shape replaces the records and rebuilds the rows; a failed
 * or misshapen one leaves both as they were. The chosen entries live in a separate list, matched
 * to rows by record id, so a new answer reads that list to set the ticks but does not change it.
 */
#include "DayWorkServerChooseWidget.h"
#include "core/JsonFields.h"
#include "ui_DayWorkChooseListForm.h"

#include "DayWorkHouseChooseItemView.h"

#include "DayWorkPeople.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "storage/BaseSqlObject.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/kit/ListCut.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

DayWorkServerChooseWidget::DayWorkServerChooseWidget(int kind, const QString &placeholder, int searchHeight,
                                                     const QSize &size, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DayWorkChooseListForm)
    , m_kind(kind)
{
    ui->setupUi(this);
    resize(size);
    setAttribute(Qt::WA_StyledBackground);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    ui->lineEdit->setFixedHeight(searchHeight);
    ui->lineEdit->setPlaceholderText(placeholder);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &DayWorkServerChooseWidget::dealList);
    // A search that could not be answered says so and keeps the rows shown.
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // No first search can be sent from this constructor: url() and body() are pure virtual, and
    // the subclass part that defines them does not exist yet.
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &DayWorkServerChooseWidget::download);
    DayWorkHouseChooseItemView::pressByKeys(ui->lineEdit, ui->contentScrollView);
}

DayWorkServerChooseWidget::~DayWorkServerChooseWidget() = default;

QLineEdit *DayWorkServerChooseWidget::searchLine() const
{
    return ui->lineEdit;
}

void DayWorkServerChooseWidget::setChooseList(const QList<QVariantMap> &list)
{
    chooseList = list;
    // Fetches with an empty text, whatever the search field holds. The rows on screen keep their
    // old ticks until the answer arrives and showList() compares ids with the new list.
    // chooseValueChange is not emitted here.
    download(QString());
}

void DayWorkServerChooseWidget::download(const QString &text)
{
    request->post(url(), body(text));
}

bool DayWorkServerChooseWidget::isLoading() const
{
    return request->isWaiting();
}

void DayWorkServerChooseWidget::dealList(const QJsonValue &value)
{
    // Nothing at all: the user has no such record yet.
    if (!replyshape::isNothing(value) && !replyshape::isPageOfNothing(value)
        && !replyshape::isPagedList(value, listcut::maxRowsRead, {QStringLiteral("id")})) {
        // Leaves before records is touched, so the rows on screen still match shownRecords().
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    int leftOut = 0;
    // Only the rows shown are read into records.
    const QJsonArray rows = jsonfields::list(jsonfields::record(value).value(QStringLiteral("data")));
    // The cut comes before the conversion: of 1200 rows the first 1000 become records, and the
    // remaining 200 are just counted for the message below.
    records = jsonfields::maps(QJsonValue(listcut::firstOf(rows, kMaxRows, &leftOut)));
    showList();
    listcut::tellLeftOut(this, leftOut);
}

QList<DayWorkHouseChooseItemView *> DayWorkServerChooseWidget::rows() const
{
    return daywork::rowsOf<DayWorkHouseChooseItemView>(ui->contentScrollView);
}

// Gives the position in chooseList, not in the rows shown, or -1 when the id is not chosen. With
// duplicate ids the first one is found.
int DayWorkServerChooseWidget::judgeHouseIsChoose(RecordId id)
{
    for (int i = 0; i < chooseList.size(); ++i) {
        if (RecordId::of(chooseList.at(i).value(QStringLiteral("id"))) == id)
            return i;
    }
    return -1;
}

void DayWorkServerChooseWidget::showList()
{
    ui->contentScrollView->clearItems();
    for (int i = 0; i < records.size(); ++i) {
        const QVariantMap &record = records.at(i);
        // Built now and captured by value below, so a tick adds this record even if a later answer
        // has replaced records by then.
        const QVariantMap entry = entryOf(record);
        const RecordId id = RecordId::of(record.value(QStringLiteral("id")));
        auto *row = new DayWorkHouseChooseItemView(this);
        ui->contentScrollView->addItem(i, row);
        row->setItemData(id, titleOf(record), infoOf(record), judgeHouseIsChoose(id) != -1);
        connect(row, &DayWorkHouseChooseItemView::chooseID, this, [this, entry](RecordId chosen) {
            // An id already chosen is ignored, which keeps the list free of a second entry and
            // sends no signal.
            if (judgeHouseIsChoose(chosen) != -1)
                return;
            chooseList.append(entry);
            emit chooseValueChange(chooseList);
        });
        connect(row, &DayWorkHouseChooseItemView::removeID, this, [this](RecordId chosen) {
            // The position is looked up at the moment of the untick because earlier removals shift
            // it: with A, B and C chosen, removing A moves C from 2 to 1.
            const int at = judgeHouseIsChoose(chosen);
            if (at == -1)
                return;
            chooseList.removeAt(at);
            emit chooseValueChange(chooseList);
        });
    }
    // Also emitted when the answer held no records and the list is now empty.
    emit rowsShown();
}

DayWorkCustomerChooseWidget::DayWorkCustomerChooseWidget(int type, QWidget *parent)
    : DayWorkServerChooseWidget(type, QStringLiteral("请输入客户姓名或电话号码搜索"), 40, QSize(409, 693), parent)
{
    setObjectName(QStringLiteral("DayWorkCustomerChooseWidget"));
}

QString DayWorkCustomerChooseWidget::postTitle(const QVariantMap &customer)
{
    QVariantMap title{{QStringLiteral("authorphone"), jsonfields::text(customer.value(QStringLiteral("authorphone")))},
                      {QStringLiteral("name"), jsonfields::text(customer.value(QStringLiteral("name")))},
                      {QStringLiteral("phone"), jsonfields::text(customer.value(QStringLiteral("phone")))},
                      {QStringLiteral("storeid"), RecordId::of(customer.value(QStringLiteral("storeid"))).value()}};
    return BaseSqlObject().mapToJson(title);
}

QString DayWorkCustomerChooseWidget::url() const
{
    return api::app_clientposts;
}

QByteArray DayWorkCustomerChooseWidget::body(const QString &text) const
{
    FormBody body;
    body.add(QStringLiteral("type"), kind()).add(QStringLiteral("gongsitype"), 1);
    // An empty search leaves the field out instead of sending it blank.
    if (!text.isEmpty())
        body.add(QStringLiteral("key"), text);
    return body;
}

QString DayWorkCustomerChooseWidget::titleOf(const QVariantMap &record) const
{
    // Both texts go into one arg() call, which fills the places in a single pass. A name such as
    // "A%2" therefore stays as it is; with two chained calls the phone would land inside it.
    return QStringLiteral("<html><head/><body><p><span style=\" font-size:14px;\">%1 </span>"
                          "<span style=\" font-size:11px; color:#505050;\">%2</span></p></body></html>")
        .arg(replyshape::shown(jsonfields::text(record.value(QStringLiteral("name")))).toHtmlEscaped(),
             replyshape::shown(jsonfields::text(record.value(QStringLiteral("phone")))).toHtmlEscaped());
}

QString DayWorkCustomerChooseWidget::infoOf(const QVariantMap &record) const
{
    return replyshape::shown(jsonfields::text(record.value(QStringLiteral("demand"))));
}

QVariantMap DayWorkCustomerChooseWidget::entryOf(const QVariantMap &record) const
{
    QVariantMap entry = record;
    entry.insert(QStringLiteral("post_title"), postTitle(record));
    return entry;
}

DayWorkContractChooseWidget::DayWorkContractChooseWidget(int type, QWidget *parent)
    : DayWorkServerChooseWidget(type, QStringLiteral("请输入楼盘名称搜索"), 35, QSize(427, 658), parent)
{
    setObjectName(QStringLiteral("DayWorkContractChooseWidget"));
}

QString DayWorkContractChooseWidget::signerLine(const QVariantMap &contract)
{
    return QStringLiteral("签约人：%1-%2")
        .arg(replyshape::shown(jsonfields::text(contract.value(QStringLiteral("store")))),
             replyshape::shown(jsonfields::text(contract.value(QStringLiteral("qianyuren")))));
}

QString DayWorkContractChooseWidget::url() const
{
    // Kind 1 asks for rent contracts; any other value falls to the sale list.
    return kind() == 1 ? api::app_scontractrentposts : api::app_scontractposts;
}

QByteArray DayWorkContractChooseWidget::body(const QString &text) const
{
    FormBody body;
    // The kind is not sent, since url() has already told sale from rent.
    if (!text.isEmpty())
        body.add(QStringLiteral("xiaoqu"), text);
    return body;
}

QString DayWorkContractChooseWidget::titleOf(const QVariantMap &record) const
{
    return replyshape::shown(jsonfields::text(record.value(QStringLiteral("houseaddress")))).toHtmlEscaped();
}

QString DayWorkContractChooseWidget::infoOf(const QVariantMap &record) const
{
    return signerLine(record);
}

QVariantMap DayWorkContractChooseWidget::entryOf(const QVariantMap &record) const
{
    QVariantMap entry = record;
    // The address is stored as plain text. The escaping and the replyshape::shown() step in
    // titleOf() serve the row's display and do not belong in the entry.
    entry.insert(QStringLiteral("post_title"), jsonfields::text(record.value(QStringLiteral("houseaddress"))));
    return entry;
}
