/*
 * Lets the user edit six option lists as chips and sends them to the server together. A short
 * timer started in the constructor runs showSet, which fills the six views from the local
 * dictionary table. Each add button opens a pop-up through deal_addTag, and an accepted entry goes
 * into the view that viewOf gives for the button's index. item_message_submit joins each view's
 * titles into one text, posts the six texts and, on success, writes the same texts to the
 * dictionary. Entries are plain maps with a "title", and the indexes 1 to 6 tie buttons, titles,
 * views and checks together.
 */
#include "housebook/HouseBookItemSetWidget.h"
#include "ui_HouseBookItemSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/requests/FormSender.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/popups/CommonAddWidget.h"
#include "core/FieldRules.h"
#include "core/JoinedList.h"

#include <QTimer>

namespace {

// The lists by index (the page's order): the title of the entry pop-up and
// the warning for an empty list.
const char *const kItemListTitles[] = {"", "添加产证选项", "添加产权选项", "添加交通选项", "添加租房标签选项",
                                       "添加售房标签选项", "添加付款方式选项"};

// Wraps each text in a map under "title", the key that getTagString reads back when the list is
// sent.
QList<QVariantMap> entriesOf(const QStringList &texts)
{
    QList<QVariantMap> entries;
    for (const QString &text : texts)
        entries.append(QVariantMap{{QStringLiteral("title"), text}});
    return entries;
}

} // namespace

HouseBookItemSetWidget::HouseBookItemSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HouseBookItemSetWidget>())
{
    ui->setupUi(this);
    // The number is the list's index. It must mean the same list here, in kItemListTitles, in
    // viewOf and in the checks of item_message_submit.
    connect(ui->chanZhenButton, &QToolButton::clicked, this, [this] { deal_addTag(1); });
    connect(ui->chanQuanButton, &QToolButton::clicked, this, [this] { deal_addTag(2); });
    connect(ui->trafficAddButton, &QToolButton::clicked, this, [this] { deal_addTag(3); });
    connect(ui->rentTagAddButton, &QToolButton::clicked, this, [this] { deal_addTag(4); });
    connect(ui->saleTagButton, &QToolButton::clicked, this, [this] { deal_addTag(5); });
    connect(ui->payWayButton, &QToolButton::clicked, this, [this] { deal_addTag(6); });
    connect(ui->canclePushButton_Item, &QPushButton::clicked, this, &HouseBookItemSetWidget::closeWidget);
    connect(ui->surePushButton_Item, &QPushButton::clicked, this, &HouseBookItemSetWidget::item_message_submit);

    // The views are filled shortly after construction, from the event loop. The timer is a child
    // of the page, so it cannot fire once the page is gone.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &HouseBookItemSetWidget::showSet);
    timer->start(50);
}

// Defined here, where the form class is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
HouseBookItemSetWidget::~HouseBookItemSetWidget() = default;

ApplicationItemChooseView *HouseBookItemSetWidget::viewOf(int index) const
{
    switch (index) {
    case 1: return ui->chanZhenWidget;
    case 2: return ui->chanQuanWidget;
    case 3: return ui->trafficWidget;
    case 4: return ui->rentTagWidget;
    case 5: return ui->saleTagWidget;
    case 6: return ui->payWayWidget;
    default: return nullptr;
    }
}

// Keeps the order of the entries: maps titled "地铁" and "公交" become "地铁,公交".
QString HouseBookItemSetWidget::getTagString(QList<QVariantMap> list)
{
    QStringList titles;
    for (const QVariantMap &map : list)
        titles << jsonfields::text(map.value(QStringLiteral("title")));
    return joinedlist::join(titles);
}

// A blank text is told first. An entry such as "地铁,公交" is refused, because after joining it could
// not be told from two entries.
QString HouseBookItemSetWidget::entryProblem(const QString &text)
{
    if (fieldrules::isBlank(text))
        return QStringLiteral("请填写内容");
    // The lists are stored as their entries joined with ",".
    if (joinedlist::holdsSeparator(text))
        return QStringLiteral("选项不能包含\",\"");
    return QString();
}

void HouseBookItemSetWidget::showSet()
{
    auto *table = new BaseMessage_SqlTable(this);
    QVariantMap row;
    // The names cross over: the certificate view holds property2 and the property right view
    // property1. The submit uses the same pairing, so a change here must be made there as well.
    ui->chanZhenWidget->setHouseBookItem(entriesOf(table->getProperty2List(row)), 4);
    ui->chanQuanWidget->setHouseBookItem(entriesOf(table->getProperty1List(row)), 4);
    ui->trafficWidget->setHouseBookItem(entriesOf(table->getTrafficList(row)), 4);
    ui->rentTagWidget->setHouseBookItem(entriesOf(table->getRentTagList(row)), 4);
    ui->saleTagWidget->setHouseBookItem(entriesOf(table->getSaleTagList(row)), 4);
    ui->payWayWidget->setHouseBookItem(entriesOf(table->getPayWayList(row)), 4);
    table->deleteLater();
}

void HouseBookItemSetWidget::deal_addTag(int index)
{
    // Guards the title array, which ends at 6. An index out of range opens a pop-up without a
    // title, and its entry is added nowhere because viewOf gives null.
    const bool known = index >= 1 && index <= 6;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(240, 130);
    popup->showWidget(known ? QString::fromUtf8(kItemListTitles[index]) : QString(), nullptr, QColor(0, 0, 0, 30), 1,
                      true);
    auto *entry = new AddNewTagWidget(this);
    popup->insertContent(0, entry);
    popup->show();
    connect(entry, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // The pop-up is the connection's context, so the handler ends with it. A refused text returns
    // before the close and leaves the pop-up open for correction.
    connect(entry, &AddNewTagWidget::sureClick, popup, [this, entry, popup, index] {
        const QString text = entry->getText();
        if (refuse(fieldRefusal(entry, entryProblem(text))))
            return;
        // Changes the chips only; the server and the dictionary learn of the entry at the next
        // submit.
        if (ApplicationItemChooseView *view = viewOf(index))
            view->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), text}});
        popup->closeWidget();
    });
}

// Checks that no list is empty, joins the lists, posts them and stores them on success. The flag
// stops a second click while a request is out, since FormSender is handed its address below.
void HouseBookItemSetWidget::item_message_submit()
{
    if (submitting)
        return;
    // Checked in the order the server reads them: property rights first.
    const QList<QPair<int, const char *>> checks{
        {2, "至少添加一个产权选项"},     {1, "至少添加一个产证选项"},     {3, "至少添加一个交通选项"},
        {4, "至少添加一个租房标签选项"}, {5, "至少添加一个售房标签选项"}, {6, "至少添加一个付款方式选项"},
    };
    for (const auto &check : checks) {
        // Needs no null check, as the table above holds only the indexes 1 to 6. The first empty
        // list is reported and nothing is sent.
        if (viewOf(check.first)->getItemList().isEmpty()) {
            showWarning(QString::fromUtf8(check.second));
            return;
        }
    }
    const QString property1 = getTagString(ui->chanQuanWidget->getItemList());
    const QString property2 = getTagString(ui->chanZhenWidget->getItemList());
    const QString traffic = getTagString(ui->trafficWidget->getItemList());
    const QString renttag = getTagString(ui->rentTagWidget->getItemList());
    const QString saletag = getTagString(ui->saleTagWidget->getItemList());
    const QString payway = getTagString(ui->payWayWidget->getItemList());
    const QByteArray body = FormBody()
                                .add(QStringLiteral("property1"), property1)
                                .add(QStringLiteral("property2"), property2)
                                .add(QStringLiteral("traffic"), traffic)
                                .add(QStringLiteral("renttag"), renttag)
                                .add(QStringLiteral("saletag"), saletag)
                                .add(QStringLiteral("payway"), payway);

    auto *request = FormSender(this, &submitting).post(api::app_sethousebookcategory, body);
    // The six texts are captured by value, so the dictionary gets exactly what was sent even if
    // chips were changed while the request ran.
    connect(request, &NetRequestObjecet::loadSuccess, this,
            [this, property1, property2, traffic, renttag, saletag, payway] {
                auto *table = new BaseMessage_SqlTable(this);
                table->updateValue(QStringLiteral("property1"), property1);
                table->updateValue(QStringLiteral("property2"), property2);
                table->updateValue(QStringLiteral("traffic"), traffic);
                table->updateValue(QStringLiteral("renttag"), renttag);
                table->updateValue(QStringLiteral("saletag"), saletag);
                table->updateValue(QStringLiteral("payway"), payway);
                table->deleteLater();
                emit setSuccess();
            });
}
