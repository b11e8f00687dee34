#include "SaleOrRentPutUpChooseWidget.h"
#include "widgets/keyboard/TypedWork.h"
#include "ui_SaleOrRentPutUpChooseWidget.h"

#include "widgets/keyboard/RowKeys.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"

#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "core/FormBody.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

namespace {
const QString rowStyle = QStringLiteral(
    "font: 14px \"微软雅黑\";text-align:left;padding:3px 0px 3px 0px;border:0px; "
    "border-bottom:1px solid rgb(221,221,221);");
const QString fieldStart = QStringLiteral("[w]");
const QString fieldEnd = QStringLiteral("[cp]");
} // namespace

SaleOrRentPutUpChooseWidget::SaleOrRentPutUpChooseWidget(ChooseData data, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SaleOrRentPutUpChooseWidget>())
    , m_data(std::move(data))
    , m_request(new LatestRequest(this))
{
    ui->setupUi(this);
    ui->contentScrollView->setMargins(0, 0, 0, 0, 2);
    // Lays the form out now, so the first load's busy sign sits inside the list.
    layout()->activate();
    connect(m_request, &LatestRequest::succeeded, this, [this](const QJsonValue &value) {
        clearRequestFailureOn(this);
        if (m_data.pageData == 0)
            deal_houseData(value);
        else
            deal_houseData_2(value);
    });
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { loadFailed(reason); });
    connect(m_request, &LatestRequest::finished, this, &SaleOrRentPutUpChooseWidget::stopOverlay);

    downloadHouse(QString());
    ui->lineEdit->setPlaceholderText(m_data.placeholder);
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &SaleOrRentPutUpChooseWidget::keySearch);
    connect(ui->contentScrollView, &ScrollListWidget::moreClick, this, &SaleOrRentPutUpChooseWidget::nextPage);
    chooseRowsByKeys(ui->lineEdit, ui->contentScrollView, [this](int row) {
        if (row >= 0 && row < m_loaded.size())
            choose(m_loaded.at(row));
    });
}

SaleOrRentPutUpChooseWidget::~SaleOrRentPutUpChooseWidget() = default;

void SaleOrRentPutUpChooseWidget::choose(const QVariantMap &record)
{
    handOverChosen(this, [this, record] { emit chooseHouse(record); });
}

bool SaleOrRentPutUpChooseWidget::isLoading() const
{
    return m_request->isWaiting();
}

void SaleOrRentPutUpChooseWidget::keySearch(const QString &key)
{
    m_pageIndex = 1;
    downloadHouse(key);
}

void SaleOrRentPutUpChooseWidget::nextPage()
{
    if (m_request->isWaiting())
        return;
    ++m_pageIndex;
    downloadHouse(ui->lineEdit->text());
}

void SaleOrRentPutUpChooseWidget::downloadHouse(const QString &key)
{
    FormBody body;
    body.add(m_data.keyName, key).add(QStringLiteral("pageindex"), m_pageIndex);
    body.add(QStringLiteral("pagesize"), pageSize);
    const auto extra = QUrlQuery(m_data.param).queryItems(QUrl::FullyDecoded);
    for (const auto &field : extra)
        body.add(field.first, field.second);
    if (!m_overlay)
        m_overlay = QProgressIndicator::showWaitOverlay(ui->contentScrollView, false, QString());
    m_request->post(m_data.url, body);
}

void SaleOrRentPutUpChooseWidget::deal_houseData(const QJsonValue &value)
{
    takePage(value, -1);
}

void SaleOrRentPutUpChooseWidget::deal_houseData_2(const QJsonValue &value)
{
    const QJsonObject page = jsonfields::record(value);
    const bool counted = page.contains(QStringLiteral("total"));
    takePage(page.value(QStringLiteral("data")), counted ? replyshape::totalOf(page) : -1);
}

void SaleOrRentPutUpChooseWidget::takePage(const QJsonValue &records, qint64 total)
{
    QList<QVariantMap> page;
    const QJsonArray array = jsonfields::list(records);
    for (const QJsonValue &entry : array) {
        if (entry.isObject())
            page.append(entry.toObject().toVariantMap());
    }
    if (m_pageIndex == 1) {
        m_loaded = m_data.fixedList;
        m_serverCount = 0;
    }
    m_serverCount += page.size();
    ui->contentScrollView->setMoreButtonVisible(page.size() >= pageSize && (total < 0 || m_serverCount < total));
    if (m_pageIndex == 1) {
        m_loaded += page;
        showHouseList();
    } else {
        addHouseList(page);
    }
}

void SaleOrRentPutUpChooseWidget::showHouseList()
{
    ui->contentScrollView->clearItems();
    for (int i = 0; i < m_loaded.size(); ++i)
        ui->contentScrollView->addItem(i, makeRow(m_loaded.at(i)));
}

void SaleOrRentPutUpChooseWidget::addHouseList(const QList<QVariantMap> &list)
{
    const int first = m_loaded.size();
    for (int i = 0; i < list.size(); ++i)
        ui->contentScrollView->addItem(first + i, makeRow(list.at(i)));
    m_loaded += list;
}

QString SaleOrRentPutUpChooseWidget::dealTxt(const QString &txt, const QVariantMap &obj)
{
    const QStringList parts = txt.split(fieldStart);
    if (parts.size() < 2)
        return jsonfields::text(obj.value(txt));
    // Built field by field, so a value that itself reads like a field stays as it is.
    QString text = parts.first();
    for (int i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const int end = part.indexOf(fieldEnd);
        if (end < 0) {
            text += fieldStart + part;
            continue;
        }
        text += jsonfields::text(obj.value(part.left(end))) + part.mid(end + fieldEnd.size());
    }
    return text;
}

QWidget *SaleOrRentPutUpChooseWidget::makeRow(const QVariantMap &record)
{
    auto *row = new ImageShowLabel(this);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(rowStyle);
    row->setTextFormat(Qt::PlainText);
    row->setText(dealTxt(m_data.showText, record));
    connect(row, &ImageShowLabel::clickLabel, this, [this, record] { choose(record); });
    return row;
}

void SaleOrRentPutUpChooseWidget::loadFailed(const QString &reason)
{
    if (m_pageIndex > 1) {
        // The same page is asked for again on the next "加载更多".
        --m_pageIndex;
    } else {
        // The rows belong to an earlier search; paging them with this text would mix the two.
        ui->contentScrollView->setMoreButtonVisible(false);
    }
    showRequestFailureOn(this, reason);
}

void SaleOrRentPutUpChooseWidget::stopOverlay()
{
    if (m_overlay)
        m_overlay->stopAnimation();
    m_overlay.clear();
}
