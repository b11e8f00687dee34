/*
 * Shows the company's stores a page at a time and opens the popups that add, edit and delete them
 * or manage the areas. Rows hold a store's data and pass it up by signal; the view does the work
 * and reloads the shown page after a success, so rows are not patched in place. A page number
 * counts as shown once its reply has passed the shape check, and until then the old rows and label
 * stay.
 */
#include "company/admin/AcountSet_StoreView.h"
#include "core/RecordId.h"
#include "core/JsonFields.h"

#include "ui_AcountSet_StoreListView.h"
#include "ui_AcountSet_StoreView.h"

#include "company/CompanyKit.h"
#include "company/admin/AcountSet_StoreForms.h"
#include "company/admin/GuanLiQuYuListWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace {
// The most rows a page's reply may hold; a longer one is refused as wrongly shaped. The request
// carries a page index but no size, so this has to agree with the server's page length.
constexpr int kStorePageRows = 20;

// Gives the field's text, or "暂无" when it is missing or empty, so that no label in a row is left
// bare.
QString storeTextOr(const QVariantMap &map, const char *key)
{
    const QString text = jsonfields::text(map.value(QLatin1String(key)));
    return text.isEmpty() ? QStringLiteral("暂无") : replyshape::shown(text);
}
} // namespace

AcountSet_StoreListView::AcountSet_StoreListView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AcountSet_StoreListView)
{
    ui->setupUi(this);
    // QLabel guesses whether a text is rich text; plain format makes it show an area name with
    // tags in it letter by letter.
    ui->label_mrg_area->setTextFormat(Qt::PlainText);
    // The lambdas read m_store when pressed, not when connected, so the signals carry whatever
    // setStoreData() stored last.
    connect(ui->editBtn, &QPushButton::clicked, this, [this] { emit modifyMessage(m_store); });
    connect(ui->deleteBtn, &QPushButton::clicked, this, [this] { emit deleteStore(m_store); });
}

AcountSet_StoreListView::~AcountSet_StoreListView() = default;

void AcountSet_StoreListView::setStoreData(const QVariantMap &store)
{
    m_store = store;
    QString name = storeTextOr(store, "name");
    const bool isDefault = jsonfields::flag(store.value(QStringLiteral("isdefalut")));
    // The default store is marked behind its name, for example "A" becomes "A(默认门店)". The mark is
    // for display: m_store keeps the name as it came, and that is what the edit form receives.
    if (isDefault)
        name = QStringLiteral("%1(默认门店)").arg(name);
    // Set in both directions, so a row given another store's data gets its delete button back.
    ui->deleteBtn->setVisible(!isDefault);
    ui->storeNameLabel->setOmitText(name, QString());
    ui->adressLabel->setOmitText(storeTextOr(store, "address"), QString());
    ui->label_linkPeople->setOmitText(storeTextOr(store, "manager"), QString());
    ui->label_mrg_area->setText(storeTextOr(store, "guanliquyu"));
}

AcountSet_StoreView::AcountSet_StoreView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AcountSet_StoreView)
{
    ui->setupUi(this);
    ui->label_page->setTextFormat(Qt::PlainText);
    // Must exist before download_storeList() below, which posts through it.
    m_load = new company::PageLoad(this, this, false);
    connect(m_load, &company::PageLoad::succeeded, this, &AcountSet_StoreView::deal_storeListData);
    download_storeList();
    connect(ui->addStoreBtn, &QPushButton::clicked, this, &AcountSet_StoreView::addStoreUI);
    connect(ui->pushButton_mgrArea, &QPushButton::clicked, this, &AcountSet_StoreView::openMgrArea);
    connect(ui->lastPageButton, &QPushButton::clicked, this, &AcountSet_StoreView::lastPage);
    connect(ui->nextPageButton, &QPushButton::clicked, this, &AcountSet_StoreView::nextPage);
}

AcountSet_StoreView::~AcountSet_StoreView() = default;

QList<QWidget *> AcountSet_StoreView::rows() const
{
    return ui->customListWidget->items();
}

// Reloads the page on screen rather than the first: after an edit on page 3 the user is still on
// page 3.
void AcountSet_StoreView::download_storeList()
{
    loadPage(m_pages.shown());
}

void AcountSet_StoreView::loadPage(int page)
{
    m_load->post(api::workcenter_storeposts, FormBody().add(QStringLiteral("pageindex"), m_pages.ask(page)));
}

void AcountSet_StoreView::deal_storeListData(QJsonValue resultValue)
{
    // A wrong reply keeps the rows shown: nothing of the page is emptied
    // on a guess.
    if (!replyshape::isRowList(resultValue, kStorePageRows, {replyshape::recordKey()})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    // accept() has to come before the label is written, since shown() supplies the number. A
    // refused reply returns above without reaching it, so rows, label and page number stay in
    // step.
    m_pages.accept();
    m_storeList.clear();
    m_storeList = jsonfields::maps(resultValue);
    ui->label_page->setText(QStringLiteral("第%1页").arg(m_pages.shown()));
    ui->customListWidget->clearItems();
    for (int i = 0; i < m_storeList.size(); ++i) {
        auto *row = new AcountSet_StoreListView;
        ui->customListWidget->addItem(i, row);
        row->setStoreData(m_storeList.at(i));
        connect(row, &AcountSet_StoreListView::modifyMessage, this, &AcountSet_StoreView::modifyMessage);
        connect(row, &AcountSet_StoreListView::deleteStore, this, &AcountSet_StoreView::deleteStore);
    }
}

// Goes one page back, not to the final page. turnPage() gets the direction and the number of rows
// now held, and its answer of 0 means there is nothing to load.
void AcountSet_StoreView::lastPage()
{
    if (const int page = company::turnPage(m_pages, false, m_storeList.size()))
        loadPage(page);
}

void AcountSet_StoreView::nextPage()
{
    if (const int page = company::turnPage(m_pages, true, m_storeList.size()))
        loadPage(page);
}

void AcountSet_StoreView::addStoreUI()
{
    CommonAddWidget *popup = company::openPopup(this, QSize(545, 385), QStringLiteral("添加门店信息"));
    auto *form = new AcountSet_AddStoreWidget(this);
    popup->insertContent(0, form);
    popup->show();
    // The popup is closed from here because the form just reports success. The list is then
    // fetched again, and refreshPersonPage tells the page's owner that the stores have changed.
    connect(form, &AcountSet_AddStoreWidget::addStoreSuccess, this, [this, popup] {
        popup->closeWidget();
        download_storeList();
        emit refreshPersonPage();
    });
}

void AcountSet_StoreView::modifyMessage(QVariantMap map)
{
    CommonAddWidget *popup = company::openPopup(this, QSize(545, 385), QStringLiteral("修改门店信息"));
    auto *form = new AcountSet_StoreMessageEditWidget(this);
    // The form is filled from the row's own copy of the store, without another request for it. The
    // phone comes from the key "managerphone", while the form sends it back as "phone".
    form->loadStore(jsonfields::text(map.value(QStringLiteral("name"))), jsonfields::text(map.value(QStringLiteral("address"))),
                    jsonfields::text(map.value(QStringLiteral("manager"))),
                    jsonfields::text(map.value(QStringLiteral("managerphone"))),
                    jsonfields::text(map.value(QStringLiteral("guanliquyu"))),
                    RecordId::of(map.value(QStringLiteral("id"))));
    popup->insertContent(0, form);
    popup->show();
    connect(form, &AcountSet_StoreMessageEditWidget::modifySuccess, this, [this, popup] {
        popup->closeWidget();
        download_storeList();
        company::refreshDictionaries({5});
    });
}

void AcountSet_StoreView::deleteStore(QVariantMap map)
{
    auto *box = new AlertWidget;
    // The question below contains the store's name, so the message is set to plain text before it
    // is shown.
    box->setPlainMessage();
    box->setSureText(QStringLiteral("删除"));
    const RecordId id = RecordId::of(map.value(QStringLiteral("id")));
    // The question box has no parent and may outlive this page. The pointer turns null when the
    // page is deleted, and a confirmation after that does nothing.
    QPointer<AcountSet_StoreView> self(this);
    connect(box, &AlertWidget::sureClick, this, [self, id] {
        if (!self)
            return;
        auto *request =
            FormSender(self).coverOn(nullptr).once().post(api::workcenter_storedel, FormBody().add(QStringLiteral("id"), id));
        if (!request)
            return;
        // The row goes away through the reload, after the server has confirmed; a failed delete
        // leaves the list untouched.
        connect(request, &NetRequestObjecet::loadSuccess, self, [self] {
            company::refreshDictionaries({8});
            self->download_storeList();
            showTip(QStringLiteral("删除门店成功！"));
        });
    });
    box->showMessage(QStringLiteral("您确定要删除门店<%1>吗？").arg(replyshape::shown(jsonfields::text(map.value(QStringLiteral("name"))))),
                     2, 1);
}

void AcountSet_StoreView::openMgrArea()
{
    CommonAddWidget *popup = company::openPopup(this, QSize(562, 512), QStringLiteral("管理区域管理"));
    auto *areas = new GuanLiQuYuListWidget(this);
    // Rows show the name of their management area, so a change in the area list reloads the stores
    // too.
    connect(areas, &GuanLiQuYuListWidget::refreshList, this, &AcountSet_StoreView::download_storeList);
    popup->insertContent(0, areas);
    popup->show();
}
