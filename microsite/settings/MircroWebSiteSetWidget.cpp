/*
 * Loads the site's settings, shows them in radio buttons and three sortable grids, and posts the
 * whole set back. downloadData() starts the request; deal_data() checks the reply, keeps it in
 * settingsMap and fills the form. The sub-category lists have no control here: itemBtnClick()
 * edits them in a popup and writes the result into settingsMap. sureButtonClick() takes the
 * visible values from the controls and the sub-category lists from the map, and sends nothing
 * while the gate is closed.
 */
#include "microsite/settings/MircroWebSiteSetWidget.h"
#include "core/JsonFields.h"

#include "ui_MircroWebSiteSetWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/settings/MircroWebSiteSonSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/BaseSqlObject.h"
#include "widgets/requests/LoadGate.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The order is tied to the icon ids: entry 0 belongs to id 16 and entry 4 to id 20. The same array
// gives the field names on submit.
const char *const kSubCategoryKeys[] = {"zhuzhai", "bieshu", "gongyu", "shangpu", "xiezilou"};
constexpr int kFirstHouseType = 16;

// A list of items, as its JSON text or as the list itself.
QList<QVariantMap> itemsOf(const QVariant &value)
{
    return jsonfields::maps(value);
}

// A sub-category list as it is sent: as it was read, unless one of its items
// marks its choice otherwise than true or false (1, "1"); then each item is
// marked as the grid would show it.
QString subCategoryText(const QString &stored)
{
    // Parsed only to inspect the marks; the stored text itself goes back when every mark is a flag
    // or is absent.
    const QList<QVariantMap> items = itemsOf(stored);
    for (const QVariantMap &item : items) {
        const QVariant choose = item.value(QStringLiteral("choose"));
        // An item without the key has an invalid value and does not force a rewrite. One number or
        // string mark is enough to rewrite the whole list.
        if (choose.isValid() && choose.userType() != QMetaType::Bool)
            return BaseSqlObject().mapVectorToJson(SortWidget::withChoiceAsFlag(items));
    }
    return stored;
}

} // namespace

MircroWebSiteSetWidget::MircroWebSiteSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MircroWebSiteSetWidget)
{
    ui->setupUi(this);
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &MircroWebSiteSetWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &MircroWebSiteSetWidget::sureButtonClick);
    // These ids are the kinds that subCategoryKey() accepts. Another id would open an empty popup
    // whose result is dropped.
    ui->widget_chooseAndSort_app->setButtonIdList({16, 17, 18, 19, 20});
    connect(ui->widget_chooseAndSort_app, &SortWidget::btnClick, this, &MircroWebSiteSetWidget::itemBtnClick);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &MircroWebSiteSetWidget::deal_data);
    // "应用" replaces the whole stored set: it waits for it.
    gate = new LoadGate(this, {ui->pushButton_sure});
    gate->watch(request);
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    downloadData();
}

MircroWebSiteSetWidget::~MircroWebSiteSetWidget() = default;

SortWidget *MircroWebSiteSetWidget::appGrid() const
{
    return ui->widget_chooseAndSort_app;
}

SortWidget *MircroWebSiteSetWidget::searchGrid() const
{
    return ui->widget_chooseAndSort_search;
}

SortWidget *MircroWebSiteSetWidget::likeGrid() const
{
    return ui->widget_chooseAndSort_like;
}

QString MircroWebSiteSetWidget::subCategoryKey(int kind)
{
    const int at = kind - kFirstHouseType;
    // Kind 18 gives index 2 and so "gongyu"; 15 gives -1 and 21 gives 5, and both return an empty
    // key.
    return at >= 0 && at < 5 ? QLatin1String(kSubCategoryKeys[at]) : QString();
}

void MircroWebSiteSetWidget::refresh()
{
    downloadData();
}

void MircroWebSiteSetWidget::downloadData()
{
    // An overlay that still exists is reused, so that repeated refreshes don't stack them up.
    if (!busy)
        busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    request->post(api::mtore_getmstoreconfig, QByteArray());
}

void MircroWebSiteSetWidget::deal_data(QJsonValue value)
{
    // On a refused reply the map and the controls keep their former content.
    if (!gate->take(replyshape::isRecord(value, {QStringLiteral("shenhe"), QStringLiteral("menutype")})))
        return;
    const QJsonObject settings = jsonfields::record(value);
    settingsMap = settings.toVariantMap();
    // A list may come as a list rather than as its text: kept as its text,
    // so that "应用" sends back what was read, not an empty value.
    for (auto it = settingsMap.begin(); it != settingsMap.end(); ++it) {
        // toVariantMap() has turned a JSON array into a variant list, whose toString() would be
        // empty. Only values change in this loop and no key is added or removed, so the iterator
        // stays valid.
        const QJsonValue part = settings.value(it.key());
        if (part.isArray())
            it.value() = QString::fromUtf8(QJsonDocument(part.toArray()).toJson(QJsonDocument::Compact));
    }
    const int shenhe = jsonfields::number(settings.value("shenhe"));
    if (shenhe == 0)
        ui->radioButton_review_close->setChecked(true);
    else if (shenhe == 1)
        ui->radioButton_review_open->setChecked(true);
    QRadioButton *const styles[] = {ui->radioButton_1, ui->radioButton_2, ui->radioButton_3, ui->radioButton_4};
    const int menutype = jsonfields::number(settings.value("menutype"));
    // The number counts from 1: 3 checks styles[2]. A number outside 1 to 4 leaves the current
    // choice alone.
    if (menutype >= 1 && menutype <= 4)
        styles[menutype - 1]->setChecked(true);
    ui->widget_chooseAndSort_app->setItems(itemsOf(settingsMap.value(QStringLiteral("menushow"))), 5);
    ui->widget_chooseAndSort_search->setItems(itemsOf(settingsMap.value(QStringLiteral("searchshow"))), 5);
    ui->widget_chooseAndSort_like->setItems(itemsOf(settingsMap.value(QStringLiteral("caishow"))), 5);
}

void MircroWebSiteSetWidget::itemBtnClick(int kind)
{
    const QString key = subCategoryKey(kind);
    const QList<QVariantMap> items = key.isEmpty() ? QList<QVariantMap>() : itemsOf(settingsMap.value(key));
    CommonAddWidget *popup = microsite::openPopup(this, QSize(512, 262), QStringLiteral("设置"));
    auto *sub = new MircroWebSiteSonSetWidget(this);
    sub->setItems(items);
    popup->insertContent(0, sub);
    popup->show();
    // The key is captured by value because the handler runs after this call has returned. The list
    // is stored as text, the form that sureButtonClick() reads with toString().
    connect(sub, &MircroWebSiteSonSetWidget::backModifyValue, this, [this, popup, key](const QList<QVariantMap> &list) {
        popup->closeWidget();
        // Kept here until "应用" sends it.
        if (!key.isEmpty())
            settingsMap.insert(key, BaseSqlObject().mapVectorToJson(list));
    });
}

void MircroWebSiteSetWidget::sureButtonClick()
{
    if (saving || !gate->isOpen())
        return;
    const std::pair<SortWidget *, const char *> grids[] = {
        {ui->widget_chooseAndSort_app, "请至少选择首页图标一个类目项显示"},
        {ui->widget_chooseAndSort_search, "请至少选择首页搜索一个类目项显示"},
        {ui->widget_chooseAndSort_like, "请至少选择首页猜你喜欢一个类目项显示"},
    };
    for (const auto &grid : grids) {
        // The first grid without a ticked item stops the submit with its own message, before a
        // body is built.
        if (grid.first->noneChosen()) {
            showWarning(QString::fromUtf8(grid.second));
            return;
        }
    }
    // With neither button checked, 0 is sent.
    const int shenhe = ui->radioButton_review_open->isChecked() && !ui->radioButton_review_close->isChecked() ? 1 : 0;
    int menutype = 1;
    QRadioButton *const styles[] = {ui->radioButton_1, ui->radioButton_2, ui->radioButton_3, ui->radioButton_4};
    // Counting down lets the lowest checked button win; with none checked, layout 1 is sent.
    for (int i = 3; i >= 0; --i) {
        if (styles[i]->isChecked())
            menutype = i + 1;
    }
    BaseSqlObject json;
    FormBody body;
    // Every item goes back marked true or false as it is shown: the server
    // counts only true as shown on the site.
    auto marked = [&json](SortWidget *grid) { return json.mapVectorToJson(grid->getItemList()); };
    body.add(QStringLiteral("menushow"), marked(ui->widget_chooseAndSort_app))
        .add(QStringLiteral("searchshow"), marked(ui->widget_chooseAndSort_search))
        .add(QStringLiteral("caishow"), marked(ui->widget_chooseAndSort_like))
        .add(QStringLiteral("menutype"), menutype);
    // A key absent from the map still gets a field in the body.
    for (const char *key : kSubCategoryKeys)
        body.add(QLatin1String(key), subCategoryText(settingsMap.value(QLatin1String(key)).toString()));
    body.add(QStringLiteral("shenhe"), shenhe);
    // post() can return null, and then there is nothing to connect.
    if (auto *sent = FormSender(this, &saving).post(api::mtore_mstoreconfig, body))
        connect(sent, &NetRequestObjecet::loadSuccess, this, [] { showTip(QStringLiteral("设置微官网设置成功！")); });
}
