#include "DayWorkListWidget.h"
#include "core/JsonFields.h"

#include "DayWorkDetailWidget.h"

#include "DayWorkPeople.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

#include "ui_DayWorkListWidget.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/keyboard/RowPlace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

DayWorkListWidget::DayWorkListWidget(int type, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DayWorkListWidget)
    , type(type)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // Return opens the marked report as a click on its row does.
    openRowsByKeys(ui->contentScrollView, [this](int row) {
        const RecordId id = RecordId::of(rows.value(row).value(QStringLiteral("id")));
        if (id.isValid())
            showDetailWidget(id);
    });
    staffRequest = new LatestRequest(this);
    connect(staffRequest, &LatestRequest::succeeded, this, &DayWorkListWidget::deal_staffList);
    connect(staffRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "stores"); });
    listRequest = new LatestRequest(this);
    connect(listRequest, &LatestRequest::succeeded, this, &DayWorkListWidget::dealDayWorkList);
    connect(listRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "list"); });
    connect(listRequest, &LatestRequest::finished, this, [this] {
        if (overlay)
            overlay->stopAnimation();
    });
    pageDeal();
    download_allStaffList();
    connect(ui->comboBox_store, QOverload<int>::of(&QComboBox::activated), this, &DayWorkListWidget::storeChooseDeal);
    connect(ui->comboBox_people, QOverload<int>::of(&QComboBox::activated), this, &DayWorkListWidget::staffChooseDeal);
}

DayWorkListWidget::~DayWorkListWidget() = default;

CustomComboBox *DayWorkListWidget::storeBox() const
{
    return ui->comboBox_store;
}

CustomComboBox *DayWorkListWidget::staffBox() const
{
    return ui->comboBox_people;
}

QPushButton *DayWorkListWidget::lastPageButton() const
{
    return ui->pushButton_lastPage;
}

QPushButton *DayWorkListWidget::nextPageButton() const
{
    return ui->pushButton_nextPage;
}

bool DayWorkListWidget::isLoading() const
{
    return listRequest->isWaiting() || staffRequest->isWaiting();
}

void DayWorkListWidget::showEvent(QShowEvent *event)
{
    downloadDayWorkList();
    QWidget::showEvent(event);
}

void DayWorkListWidget::download_allStaffList()
{
    staffRequest->post(api::workcenter_allstaff, FormBody().add(QStringLiteral("type"), 0));
}

void DayWorkListWidget::deal_staffList(const QJsonValue &resultValue)
{
    if (!replyshape::isStoresWithStaff(resultValue, {QStringLiteral("id")})) {
        tellWrongShapeOn(this, "stores");
        return;
    }
    clearRequestFailureOn(this, "stores");
    stores.clear();
    stores.append(jsonfields::maps(resultValue));
    ui->comboBox_store->clear();
    ui->comboBox_store->addItem(QStringLiteral("请选择门店"));
    for (const QVariantMap &store : qAsConst(stores))
        ui->comboBox_store->addItem(replyshape::shown(jsonfields::text(store.value(QStringLiteral("name")))));
    ui->comboBox_store->setComboItemHeight(35);
    storeChooseDeal(0);
}

void DayWorkListWidget::storeChooseDeal(int index)
{
    storeIndex = index;
    staffIndex = 0;
    ui->comboBox_people->clear();
    ui->comboBox_people->addItem(QStringLiteral("请选择员工"));
    if (index >= 1 && index <= stores.size()) {
        for (const QVariant &staff : jsonfields::list(stores.at(index - 1).value(QStringLiteral("staff"))))
            ui->comboBox_people->addItem(replyshape::shown(jsonfields::text(jsonfields::record(staff).value(QStringLiteral("name")))));
    }
    ui->comboBox_people->setComboItemHeight(35);
    // A new filter shows its first page.
    loadPage(1);
}

void DayWorkListWidget::staffChooseDeal(int index)
{
    staffIndex = index;
    loadPage(1);
}

void DayWorkListWidget::pageDeal()
{
    connect(ui->pushButton_lastPage, &QPushButton::clicked, this, [this] {
        if (pages.shown() <= 1) {
            showWarning(QStringLiteral("当前已是第一页无法向上翻页！"));
            return;
        }
        loadPage(pages.shown() - 1);
    });
    connect(ui->pushButton_nextPage, &QPushButton::clicked, this, [this] {
        if (rows.size() < kPageRows) {
            showWarning(QStringLiteral("当前已是最后一页无法向下翻页！"));
            return;
        }
        loadPage(pages.shown() + 1);
    });
}

void DayWorkListWidget::downloadDayWorkList()
{
    loadPage(pages.shown());
}

void DayWorkListWidget::loadPage(int page)
{
    FormBody body;
    body.add(QStringLiteral("type"), type).add(QStringLiteral("pageindex"), pages.ask(page));
    if (storeIndex > 0 && storeIndex <= stores.size()) {
        const QVariantMap store = stores.at(storeIndex - 1);
        const RecordId storeId = RecordId::of(store.value(QStringLiteral("id")));
        if (storeId.isValid())
            body.add(QStringLiteral("searchstoreid"), storeId);
        const QVariantList staff = jsonfields::list(store.value(QStringLiteral("staff")));
        if (staffIndex > 0 && staffIndex <= staff.size()) {
            const RecordId staffId = RecordId::of(jsonfields::record(staff.at(staffIndex - 1)).value(QStringLiteral("id")));
            if (staffId.isValid())
                body.add(QStringLiteral("userid"), staffId);
        }
    }
    if (!overlay)
        overlay = QProgressIndicator::showWaitOverlay(this, false, QStringLiteral("加载日清列表中..."));
    listRequest->post(api::app_nissinPosts, body);
}

void DayWorkListWidget::dealDayWorkList(const QJsonValue &value)
{
    // A first page answered with nothing: none yet (nobody has written a
    // report). On a turn nothing stays a failure: a page past the last is
    // answered with an empty list.
    const bool noneYet = replyshape::isNothing(value) && pages.asked() == 1 && pages.shown() == 1;
    if (!noneYet && !replyshape::isRowList(value, kPageRows, {QStringLiteral("id")})) {
        tellWrongShapeOn(this, "list");
        return;
    }
    clearRequestFailureOn(this, "list");
    pages.accept();
    rows.clear();
    rows.append(jsonfields::maps(value));
    showListView();
    emit listShown();
}

QList<DayWorkListItemView *> DayWorkListWidget::rowViews() const
{
    return daywork::rowsOf<DayWorkListItemView>(ui->contentScrollView);
}

void DayWorkListWidget::showListView()
{
    ui->contentScrollView->clearItems();
    for (int i = 0; i < rows.size(); ++i) {
        auto *row = new DayWorkListItemView(this);
        // The list's mark stays on the report once the list is loaded anew.
        setRowRecord(row, RecordId::of(rows.at(i).value(QStringLiteral("id"))));
        ui->contentScrollView->addItem(i, row);
        row->setData(rows.at(i));
        connect(row, &DayWorkListItemView::goToDetail, this, &DayWorkListWidget::showDetailWidget);
    }
}

QWidget *DayWorkListWidget::showDetailWidget(RecordId id)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(812, 612);
    popup->showWidget(QStringLiteral("日清详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *detail = new DayWorkDetailWidget(id, this);
    popup->insertContent(0, detail);
    popup->show();
    connect(detail, &DayWorkDetailWidget::refreshList, this, &DayWorkListWidget::downloadDayWorkList);
    connect(detail, &DayWorkDetailWidget::deleteDayWorkSuccess, popup, &CommonAddWidget::closeWidget);
    connect(detail, &DayWorkDetailWidget::deleteDayWorkSuccess, this, &DayWorkListWidget::downloadDayWorkList);
    return detail;
}
