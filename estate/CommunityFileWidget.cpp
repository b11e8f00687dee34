/*
 * Builds the estate archive page: a bar of buttons above a stack that holds one page per tab.
 * changeTab() creates a page on its first visit, records the tab for refreshDeal() and brings the
 * page to the front. Batch import is a mode shared by the bar and the catalogue page:
 * startImportModel() turns it on in both, the catalogue reports the ticked ids through hasChoose,
 * and updataChoose() keeps them in m_chosen. submitChooseData() posts those ids, and
 * endImportModel() empties the choice and puts the normal button back.
 */
#include "CommunityFileWidget.h"
#include "EstateForms.h"

#include "BaseCommunityWidget.h"
#include "MyCommunityWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StyleSheets.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The idle tab has a 3px bottom border in white, the bar's own colour, where the active tab has a
// blue one. Both styles therefore take up the same height, and a label does not jump when its tab
// is chosen.
const QString kIdleTab = QStringLiteral(
    "color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;border-top: 0px;border-right: 0px;"
    "border-radius:0px;font:15px \"微软雅黑\";");
const QString kActiveTab = QStringLiteral(
    "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;border-top: 0px;border-right: 0px;"
    "border-radius:0px;font:15px \"微软雅黑\";");
const QString kImportStyle = QStringLiteral(
    "color: rgb(12, 145, 235);border:1px solid rgb(12, 145, 235);border-radius:3px;padding:0 8px;font:13px \"微软雅黑\";");

// Either right 18 or the manager flag is enough. No answer is kept here: the user table is asked
// at each call, by changeTab() for the import box and by addCommunity() at the click.
bool mayEnterEstates()
{
    UserMessage_DataSqlTable user;
    return user.getAuthSelected(18) || user.getUserMessage().userinfo.ismanager;
}

// The parent owns the button; the caller still has to place it in a layout and give it size and
// style.
QPushButton *headButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

CommunityFileWidget::CommunityFileWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget"));
    // The "#widget" selector keeps the white background to this frame. A rule without a selector
    // would be inherited by the widgets inside it.
    frame->setStyleSheet(QStringLiteral("#widget{background-color:white;}"));
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *nav = new QWidget(frame);
    nav->setObjectName(QStringLiteral("navWidget"));
    nav->setMinimumHeight(44);
    nav->setAttribute(Qt::WA_StyledBackground);
    nav->setStyleSheet(QStringLiteral("#navWidget{background-color:white;border-bottom:1px solid rgb(221,221,221);}"));
    auto *bar = new QHBoxLayout(nav);
    bar->setSpacing(10);
    // The bottom margin of 1 keeps the buttons off the bar's 1px border line: 43 for a tab button
    // and 1 for the line make the minimum height of 44.
    bar->setContentsMargins(0, 0, 0, 1);
    // 设置 and 添加小区 at the left, the tabs centred between boxes of equal
    // width on either side, the batch import and the refresh at the right.
    auto *tools = new QWidget(nav);
    tools->setObjectName(QStringLiteral("widget_2"));
    tools->setFixedWidth(145);
    auto *toolRow = new QHBoxLayout(tools);
    toolRow->setSpacing(0);
    toolRow->setContentsMargins(0, 0, 0, 0);
    m_setButton = headButton(tools, "setPushButton", QStringLiteral("设置"));
    m_setButton->setIcon(QIcon(QStringLiteral(":/res/icon_set.png")));
    m_setButton->setIconSize(QSize(20, 20));
    m_setButton->setMaximumWidth(70);
    m_setButton->setStyleSheet(QStringLiteral("color:rgb(80,80,80);font:13px \"微软雅黑\";"));
    toolRow->addWidget(m_setButton);
    auto *add = headButton(tools, "addCommunityButton", QStringLiteral("添加小区"));
    add->setIcon(QIcon(QStringLiteral(":/res/icon_add.png")));
    add->setIconSize(QSize(20, 20));
    add->setStyleSheet(QStringLiteral("color:rgb(80,80,80);font:13px \"微软雅黑\";"));
    toolRow->addWidget(add);
    bar->addWidget(tools);
    // An empty box that keeps the tabs centred. To their left stand 145 + 200, to their right 200
    // + 145, so both sides come to 345 and the two equal stretches share the rest. Change one of
    // these widths and its counterpart has to follow.
    auto *balance = new QWidget(nav);
    balance->setObjectName(QStringLiteral("widget_4"));
    balance->setFixedWidth(200);
    bar->addWidget(balance);
    bar->addStretch(1);
    m_myButton = headButton(nav, "myCommunityButton", QStringLiteral("我的小区"));
    m_baseButton = headButton(nav, "baseCommunityButton", QStringLiteral("基础小区"));
    for (QPushButton *button : {m_myButton, m_baseButton}) {
        button->setMinimumSize(80, 43);
        button->setMaximumWidth(120);
        // The two lists are the page's tabs: Tab reaches them, Space opens one.
        button->setFocusPolicy(Qt::StrongFocus);
        button->setStyleSheet(kIdleTab);
        bar->addWidget(button);
    }
    bar->addStretch(1);
    auto *importBox = new QWidget(nav);
    importBox->setObjectName(QStringLiteral("widget_5"));
    importBox->setFixedWidth(200);
    auto *importBoxRow = new QHBoxLayout(importBox);
    importBoxRow->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(importBox);

    // This box holds both faces of the import: m_normal with the start button, m_import with
    // confirm and cancel. Hiding the box on the first tab leaves the choice between the two faces
    // as it was.
    m_baseImport = new QWidget(importBox);
    m_baseImport->setObjectName(QStringLiteral("widget_baseImport"));
    auto *importRow = new QHBoxLayout(m_baseImport);
    importRow->setSpacing(5);
    importRow->setContentsMargins(0, 0, 0, 0);
    importRow->addStretch(1);
    m_normal = new QWidget(m_baseImport);
    m_normal->setObjectName(QStringLiteral("widget_normal"));
    auto *normalRow = new QHBoxLayout(m_normal);
    normalRow->setContentsMargins(0, 0, 0, 0);
    auto *start = headButton(m_normal, "pushButton_startImport", QStringLiteral("批量导入"));
    start->setStyleSheet(kImportStyle);
    start->setFixedHeight(28);
    normalRow->addWidget(start);
    importRow->addWidget(m_normal);
    m_import = new QWidget(m_baseImport);
    m_import->setObjectName(QStringLiteral("widget_import"));
    auto *doingRow = new QHBoxLayout(m_import);
    doingRow->setSpacing(5);
    doingRow->setContentsMargins(0, 0, 0, 0);
    m_importSure = headButton(m_import, "pushButton_import_sure", QStringLiteral("确定导入(0条)"));
    auto *cancel = headButton(m_import, "pushButton_import_cancle", QStringLiteral("取消"));
    for (QPushButton *button : {m_importSure, cancel}) {
        button->setStyleSheet(kImportStyle);
        button->setFixedHeight(28);
        doingRow->addWidget(button);
    }
    importRow->addWidget(m_import);
    importBoxRow->addWidget(m_baseImport);

    auto *refreshBox = new QWidget(nav);
    refreshBox->setObjectName(QStringLiteral("widget_3"));
    refreshBox->setFixedWidth(145);
    auto *refreshRow = new QHBoxLayout(refreshBox);
    refreshRow->setContentsMargins(0, 0, 10, 0);
    refreshRow->addStretch(1);
    auto *refresh = new QToolButton(refreshBox);
    refresh->setObjectName(QStringLiteral("refreshToolButton"));
    refresh->setMaximumWidth(40);
    refresh->setIconSize(QSize(20, 20));
    refresh->setCursor(Qt::PointingHandCursor);
    refresh->setToolTip(QStringLiteral("刷新"));
    setPictureButton(refresh, QStringLiteral(":/res/sx1.png"), QStringLiteral(":/res/sx2.png"), true);
    refreshRow->addWidget(refresh);
    bar->addWidget(refreshBox);
    column->addWidget(nav);

    m_stack = new QStackedWidget(frame);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    column->addWidget(m_stack, 1);

    // Hidden until the catalogue tab is opened. By then the first endImportModel() has also hidden
    // m_import, which up to that point is not hidden inside this box.
    m_baseImport->hide();

    // The first page is created 50 ms after construction, so the constructor returns without
    // waiting for it. The tab buttons are connected in the same step; a click before that does
    // nothing, and so cannot be undone by the changeTab(1) here. The timer is a child of the page
    // and goes with it.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this] {
        changeTab(1);
        connect(m_myButton, &QPushButton::clicked, this, [this] { changeTab(1); });
        connect(m_baseButton, &QPushButton::clicked, this, [this] { changeTab(2); });
    });
    timer->start(50);

    // The manager flag is read once, while the page is built; the settings button then stays
    // hidden or shown for the life of the page.
    UserMessage_DataSqlTable user;
    if (!user.getUserMessage().userinfo.ismanager)
        m_setButton->hide();

    connect(m_setButton, &QPushButton::clicked, this, &CommunityFileWidget::openSet);
    connect(add, &QPushButton::clicked, this, &CommunityFileWidget::addCommunity);
    connect(refresh, &QToolButton::clicked, this, &CommunityFileWidget::refreshDeal);
    connect(start, &QPushButton::clicked, this, &CommunityFileWidget::startImportModel);
    connect(cancel, &QPushButton::clicked, this, &CommunityFileWidget::endImportModel);
    connect(m_importSure, &QPushButton::clicked, this, &CommunityFileWidget::submitChooseData);
}

// Type 1 is the company's own estates, and every other value opens the catalogue. Pages are kept
// once made, so going back to a tab shows it as it was left, without a new page being built.
void CommunityFileWidget::changeTab(int type)
{
    m_currentTab = type;
    m_myButton->setStyleSheet(kIdleTab);
    m_baseButton->setStyleSheet(kIdleTab);
    if (type == 1) {
        m_myButton->setStyleSheet(kActiveTab);
        if (!m_own)
            m_own = new MyCommunityWidget(this);
        m_baseImport->hide();
        showTabPage(m_own);
        return;
    }
    m_baseButton->setStyleSheet(kActiveTab);
    if (!m_catalogue) {
        m_catalogue = new BaseCommunityWidget(this);
        // Runs after m_catalogue is set, so that the new page is told as well, and before
        // hasChoose is connected. Bar and page thus both start outside import mode, with a count
        // of 0.
        endImportModel();
        connect(m_catalogue, &BaseCommunityWidget::hasChoose, this, &CommunityFileWidget::updataChoose);
    }
    // Asked again at each visit to the tab, not only when the page is created.
    m_baseImport->setVisible(mayEnterEstates());
    showTabPage(m_catalogue);
}

void CommunityFileWidget::showTabPage(QWidget *page)
{
    // A page enters the stack once, on its first showing; the stack then becomes its parent. Later
    // calls only switch to it.
    if (m_stack->indexOf(page) < 0)
        m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
}

void CommunityFileWidget::addCommunity()
{
    // The add button is visible whatever the user's rights, so the right is checked here, at the
    // click.
    if (!mayEnterEstates()) {
        showWarning(QStringLiteral("您当前职位不支持录入新小区档案权限！"));
        return;
    }
    estateforms::openArchiveForm(this, QVariantMap(), false, [] { showTip(QStringLiteral("添加小区成功！")); });
}

void CommunityFileWidget::openSet()
{
    estateforms::openEstateSettings(this);
}

// Refreshes the visible tab only. The first tab is emptied and covered while the estates are
// downloaded into the local table, then read from there again; the catalogue reloads itself.
// Before the first page exists, neither branch applies and nothing happens.
void CommunityFileWidget::refreshDeal()
{
    if (m_currentTab == 1 && m_own) {
        m_own->clearList();
        QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(m_stack, false, QString());
        auto *store = new BaseSqlObject(this);
        connect(store, &BaseSqlObject::loadDataFinish, busy, &QProgressIndicator::stopAnimation);
        // The store's notice brings the rows back only after a run that
        // stored something; a failed run, or one already under way, would
        // leave the page empty. The rows are a local read: read them again.
        QPointer<MyCommunityWidget> own(m_own);
        connect(store, &BaseSqlObject::loadDataFinish, this, [own] {
            if (own)
                own->downloadCurrentList();
        });
        // Each refresh makes a store of its own. Without this, the finished ones would pile up as
        // children of the page until it closes.
        connect(store, &BaseSqlObject::loadDataFinish, store, &QObject::deleteLater);
        store->download_house(true, false);
    } else if (m_currentTab == 2 && m_catalogue) {
        m_catalogue->refreshPage();
    }
}

void CommunityFileWidget::startImportModel()
{
    m_normal->hide();
    m_import->show();
    // Each import starts from an empty choice, and the button is back at 0 before the catalogue
    // begins to report ticks.
    m_chosen.clear();
    updataChoose(QStringList());
    if (m_catalogue)
        m_catalogue->startImportModel();
}

void CommunityFileWidget::endImportModel()
{
    m_normal->show();
    m_import->hide();
    if (m_catalogue)
        m_catalogue->endImportModel();
    m_chosen.clear();
    updataChoose(QStringList());
}

// Takes the complete choice, not a change to it: the list passed in replaces the one before. Three
// ids give "确定导入(3条)", an empty list gives 0.
void CommunityFileWidget::updataChoose(QStringList ids)
{
    m_chosen = ids;
    m_importSure->setText(QStringLiteral("确定导入(%1条)").arg(m_chosen.size()));
}

void CommunityFileWidget::submitChooseData()
{
    // Confirming with nothing ticked counts as leaving the import: the mode ends and no request is
    // sent. Otherwise the ids go out in one field, joined by commas, as in "12,15,20".
    if (m_chosen.isEmpty()) {
        endImportModel();
        return;
    }
    // One request per click, however often the button is pressed.
    auto *request = FormSender(this, &m_importing)
                        .post(api::app_savetocommunitymore,
                              FormBody().add(QStringLiteral("ids"), m_chosen.join(QLatin1Char(','))));
    if (!request)
        return;
    // Import mode ends only on success; otherwise the ticks stay, so the same choice can be sent
    // again. The imported estates reach the local table by a fresh download, not by copying them
    // from the catalogue. A message from the server takes precedence over the built-in text.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, request] {
        auto *table = new CommunityMessage_DataSqlTable(this);
        connect(table, &BaseSqlObject::loadDataFinish, table, &QObject::deleteLater);
        table->download_house(true, false);
        endImportModel();
        const QString message = request->lastMessage();
        showTip(message.isEmpty() ? QStringLiteral("导入小区档案成功！") : message);
    });
}
