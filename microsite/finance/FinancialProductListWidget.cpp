#include "microsite/finance/FinancialProductListWidget.h"

#include "ui_FinancialProductListWidget.h"
#include "ui_MircroWebSiteFinancialListWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/finance/FinancialProductDetailWidget.h"
#include "microsite/finance/FinancialProductListItemView.h"

#include "core/ApiPaths.h"
#include "core/FieldRules.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ListPager.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/keyboard/RowPlace.h"

#include <QJsonObject>

FinancialProductListWidget::FinancialProductListWidget(QWidget *parent)
    : FinancialProductListWidget(parent, false)
{
}

FinancialProductListWidget::FinancialProductListWidget(QWidget *parent, bool site)
    : QWidget(parent)
    , m_site(site)
{
    if (site) {
        siteUi.reset(new Ui::MircroWebSiteFinancialListWidget);
        siteUi->setupUi(this);
        m_loanType = siteUi->comboBox_loanType;
        m_way = siteUi->comboBox_way;
        m_shangJia = siteUi->comboBox_shangJia;
        m_name = siteUi->lineEdit_name;
        m_priceUp = siteUi->lineEdit_priceUp;
        m_priceDown = siteUi->lineEdit_priceDown;
        m_list = siteUi->listWidget;
        m_pager = siteUi->pageWidget;
        m_shangJia->setComboItemHeight(30);
        connect(siteUi->searchButton, &QPushButton::clicked, this, &FinancialProductListWidget::search);
        pressOnReturn({m_name, m_priceUp, m_priceDown}, siteUi->searchButton);
    } else {
        ui.reset(new Ui::FinancialProductListWidget);
        ui->setupUi(this);
        m_loanType = ui->comboBox_loanType;
        m_way = ui->comboBox_way;
        m_name = ui->lineEdit_name;
        m_priceUp = ui->lineEdit_priceUp;
        m_priceDown = ui->lineEdit_priceDown;
        m_list = ui->listWidget;
        m_pager = ui->pageWidget;
        connect(ui->searchButton, &QPushButton::clicked, this, &FinancialProductListWidget::search);
        pressOnReturn({m_name, m_priceUp, m_priceDown}, ui->searchButton);
    }
    setUp();
}

void FinancialProductListWidget::setUp()
{
    m_loanType->addItem(QStringLiteral("贷款类型"));
    m_way->addItem(QStringLiteral("偿还方式"));
    // The bounds of the amount the list is searched by, as the server reads them.
    for (QLineEdit *bound : {m_priceUp, m_priceDown})
        acceptAmount(bound, 9, 4);
    microsite::useCardListPager(m_pager);
    connect(m_pager, &ListPager::pageChosen, this, &FinancialProductListWidget::downloadData);

    m_listRequest = new LatestRequest(this);
    connect(m_listRequest, &LatestRequest::succeeded, this, &FinancialProductListWidget::deal_ListData);
    connect(m_listRequest, &LatestRequest::failed, this, [this](int, const QString &reason) {
        showRequestFailureOn(this, reason);
    });
    connect(m_listRequest, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
    m_choicesRequest = new LatestRequest(this);
    connect(m_choicesRequest, &LatestRequest::succeeded, this, &FinancialProductListWidget::deal_comboboxData);
    connect(m_choicesRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "choices"); });

    downloadComboxList();
    downloadData();
    // A product changed here or on another client of the user: only a hint
    // to reload, the payload is not read.
    m_bus = new LocalSocketServerObject(FinancialMsg, this);
    connect(m_bus, &LocalSocketServerObject::reviceMsg, this, [this] { downloadData(); });
    m_bus->startBind();
}

FinancialProductListWidget::~FinancialProductListWidget() = default;

QList<QWidget *> FinancialProductListWidget::cards() const
{
    return m_list->items();
}

void FinancialProductListWidget::refresh()
{
    // The site's list shows its products first, the product list its
    // filter first; either way the list is asked with the filters on show.
    if (m_site) {
        downloadData();
        downloadComboxList();
    } else {
        downloadComboxList();
        downloadData();
    }
}

void FinancialProductListWidget::showAlert(QString text)
{
    showWarning(text);
}

void FinancialProductListWidget::downloadComboxList()
{
    m_choicesRequest->post(api::apptwo_figetconfig, QByteArray());
}

void FinancialProductListWidget::deal_comboboxData(QJsonValue value)
{
    QStringList types, ways;
    if (!financeChoices(value, &types, &ways)) {
        tellWrongShapeOn(this, "choices");
        return;
    }
    clearRequestFailureOn(this, "choices");
    // The boxes keep what they filter the cards by while it is still
    // offered, so the cards on show and the boxes above them agree. A choice
    // the company no longer offers falls back to the heading; the cards
    // searched by it are asked again without it.
    const auto refill = [](CustomComboBox *box, const QString &heading, const QStringList &texts) {
        const QString chosen = box->currentIndex() >= 1 ? box->currentText() : QString();
        box->clear();
        box->addItem(heading);
        box->addItems(texts);
        box->setComboItemHeight(30);
        const int at = chosen.isEmpty() ? -1 : texts.indexOf(chosen);
        if (at >= 0)
            box->setCurrentIndex(at + 1);
    };
    refill(m_loanType, QStringLiteral("贷款类型"), types);
    refill(m_way, QStringLiteral("偿还方式"), ways);
    bool dropped = false;
    for (const auto &offered : {qMakePair(QStringLiteral("dyleixing"), types), qMakePair(QStringLiteral("changhuanway"), ways)}) {
        for (const auto &field : m_applied.fields()) {
            if (field.first == offered.first && !offered.second.contains(field.second)) {
                m_applied.drop(offered.first);
                dropped = true;
                break;
            }
        }
    }
    if (dropped) {
        m_pager->setNextPage(1);
        downloadData();
    }
}

void FinancialProductListWidget::search()
{
    AppliedFilters::Fields fields;
    if (!typedFilters(true, &fields))
        return;
    m_applied.apply(fields);
    // A new search or filter shows its first page, whatever page the last
    // list was on.
    m_pager->setNextPage(1);
    downloadData();
}

bool FinancialProductListWidget::typedFilters(bool warn, AppliedFilters::Fields *fields) const
{
    for (QLineEdit *bound : {m_priceUp, m_priceDown}) {
        if (!bound->text().isEmpty() && !finance::isAmount(bound->text())) {
            if (warn)
                warnAt(bound, QStringLiteral("额度请填写不小于0的数字，最多9位整数、4位小数"));
            return false;
        }
    }
    // A range the wrong way round finds nothing: the list stays as it is.
    const QString reversed = fieldrules::rangeProblem(QStringLiteral("额度"), m_priceUp->text(), m_priceDown->text());
    if (!reversed.isEmpty()) {
        if (warn)
            warnAt(m_priceUp, reversed);
        return false;
    }
    fields->clear();
    if (m_loanType->currentIndex() >= 1 && !m_loanType->currentText().isEmpty())
        *fields << qMakePair(QStringLiteral("dyleixing"), m_loanType->currentText());
    if (m_way->currentIndex() >= 1 && !m_way->currentText().isEmpty())
        *fields << qMakePair(QStringLiteral("changhuanway"), m_way->currentText());
    if (!m_name->text().isEmpty())
        *fields << qMakePair(QStringLiteral("key"), m_name->text());
    if (!m_priceUp->text().isEmpty())
        *fields << qMakePair(QStringLiteral("priceone"), m_priceUp->text());
    if (!m_priceDown->text().isEmpty())
        *fields << qMakePair(QStringLiteral("pricetwo"), m_priceDown->text());
    if (m_shangJia && m_shangJia->currentIndex() > 0)
        *fields << qMakePair(QStringLiteral("wstore"), QString::number(m_shangJia->currentIndex() == 1 ? 1 : 0));
    return true;
}

QByteArray FinancialProductListWidget::listBody(int page) const
{
    FormBody body;
    body.add(QStringLiteral("pageindex"), page).add(QStringLiteral("pagesize"), m_pager->pageSize());
    m_applied.addTo(body);
    return body;
}

void FinancialProductListWidget::downloadData()
{
    if (!m_busy)
        m_busy = QProgressIndicator::showWaitOverlay(m_list, false, QString());
    m_listRequest->post(m_site ? api::apptwo_fimsposts : api::apptwo_fiposts, listBody(m_pager->askPage()));
}

void FinancialProductListWidget::deal_ListData(QJsonValue value)
{
    // A reply of the wrong shape keeps the cards and the pager as they are.
    if (!finance::isProductPage(value)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    auto *model = new FinancialProductList_Model(value, this);
    m_pager->setTotal(model->total);
    const QList<FinancialProductList_Model::ListData> records = model->records;
    model->deleteLater();
    // A page the list no longer reaches (its last products were deleted,
    // taken down under "已上架" or put up under "已下架") is not shown empty:
    // the last page there is is asked instead.
    if (const int last = m_pager->lastPageInsteadOfNone(records.isEmpty())) {
        m_pager->setNextPage(last);
        downloadData();
        return;
    }
    m_records = records;
    showListView();
}

void FinancialProductListWidget::showListView()
{
    m_list->clearItems();
    for (int i = 0; i < m_records.size(); ++i) {
        const FinancialProductList_Model::ListData record = m_records.at(i);
        auto *card = new FinancialProductListItemView(this, m_site);
        connect(card, &FinancialProductListItemView::clickItem, this, [this, record] { clickItem(record); });
        connect(card, &FinancialProductListItemView::moveTop, this, [this, record] { listSort(record.id, 0); });
        connect(card, &FinancialProductListItemView::moveUp, this, [this, record] { listSort(record.id, 1); });
        connect(card, &FinancialProductListItemView::moveDown, this, [this, record] { listSort(record.id, 2); });
        if (m_site)
            connect(card, &FinancialProductListItemView::statusChange, this, [this, record] { putDownOrUpHouse(record); });
        else
            connect(card, &FinancialProductListItemView::deleteItem, this, [this, record] { deleteItem(record); });
        // The keyboard left on a card goes to the same product's new card.
        setRowRecord(card, record.id);
        m_list->addItem(i, card);
        card->setFinancialData(record.photo, record.title, record.dyleixing, record.maxedu, record.daikuandate,
                               record.des, record.monthLixi, record.yongjin);
        if (m_site)
            card->setwStoreStatus(record.wstore);
        if (m_moved.isValid() && record.id == m_moved)
            m_list->showMoved(card);
    }
    m_moved = RecordId();
}

void FinancialProductListWidget::clickItem(FinancialProductList_Model::ListData model)
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(862, 662), model.title + QStringLiteral("详情"));
    auto *detail = new FinancialProductDetailWidget(this);
    connect(detail, &FinancialProductDetailWidget::productShown, popup,
            [popup](const QString &title) { popup->setTitle(title + QStringLiteral("详情")); });
    popup->insertContent(0, detail);
    popup->show();
    RecordIds ids;
    for (const FinancialProductList_Model::ListData &record : m_records)
        ids.append(record.id);
    const int row = ids.lastIndexOf(model.id);
    detail->setFinancialID(qMax(0, row), ids);
}

void FinancialProductListWidget::deleteItem(FinancialProductList_Model::ListData model)
{
    // A pick while the last change is out asks nothing more.
    if (!model.id.isValid() || FormSender::isSending(this))
        return;
    const RecordId id = model.id;
    auto *alert = new AlertWidget(nullptr);
    alert->setSureText(QStringLiteral("删除"));
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        if (auto *sent = FormSender(this).once().post(api::apptwo_fidelete, FormBody().add(QStringLiteral("id"), id)))
            connect(sent, &NetRequestObjecet::loadSuccess, this, &FinancialProductListWidget::downloadData);
    });
    alert->showMessage(QStringLiteral("您确定要删除该金融产品吗？"), 2, 1);
}

void FinancialProductListWidget::putDownOrUpHouse(FinancialProductList_Model::ListData model)
{
    // A pick while the last change is out asks nothing more.
    if (!model.id.isValid() || FormSender::isSending(this))
        return;
    const RecordId id = model.id;
    const QString word = model.wstore ? QStringLiteral("下架") : QStringLiteral("上架");
    auto *alert = new AlertWidget(nullptr);
    alert->setSureText(word);
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        if (auto *sent = FormSender(this).once().post(api::apptwo_ficlickstore, FormBody().add(QStringLiteral("id"), id)))
            connect(sent, &NetRequestObjecet::loadSuccess, this, &FinancialProductListWidget::downloadData);
    });
    alert->showMessage(QStringLiteral("您确定要%1该金融项目吗？").arg(word), 2, 1);
}

void FinancialProductListWidget::listSort(RecordId id, int type)
{
    // A move reorders the cards: the list holds the presses on them until
    // the cards reloaded are on screen.
    if (microsite::sendListOrder(this, api::apptwo_fipaixu, id, type, [this] { downloadData(); })) {
        // The keyboard follows the card moved, not the card now in its place.
        m_list->noteMove();
        m_moved = id;
    }
}

MircroWebSiteFinancialListWidget::MircroWebSiteFinancialListWidget(QWidget *parent)
    : FinancialProductListWidget(parent, true)
{
}
