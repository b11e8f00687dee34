/*
 * Shows the site's theme, footer style and app tiles, and posts a theme or footer choice at its
 * click instead of on the sure button. A load runs through download_set(), deal_setData() and
 * showContent(), which rebuilds the tiles from the server's list. Tiles open an editor or a delete
 * menu. After a saved edit or delete the page reloads and emits updateSetUI, while a refused theme
 * or footer post only reloads. pendingPosts and postFailed carry the state of those posts to
 * sureButtonClick().
 */
#include "microsite/settings/MircroWebsiteStyleSetWidget.h"

#include "ui_MircroWebsiteStyleSetWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/home/ItemButtonWidget.h"
#include "microsite/settings/MircroWebSiteAddCustomAppWidget.h"
#include "microsite/settings/MircroWebsiteEditAppWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/TileKeys.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QCursor>
#include <QMenu>

namespace {
// Used for both the tile positions and the height of their area, so the two stay in step.
constexpr int kTilesPerRow = 5;
// With 9 custom apps the add tile still shows and a tenth can be made; with 10 it is gone.
constexpr int kMaxCustomAppsWithAddTile = 9;
} // namespace

MircroWebsiteStyleSetWidget::MircroWebsiteStyleSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MircroWebsiteStyleSetWidget)
{
    ui->setupUi(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // One menu serves all tiles; showMenu() refills it each time.
    menu = new QMenu(this);
    menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color: rgb(89, 87, 87);border:1px solid rgb(24, 137, 240);}"
        "QMenu::item{font-size:13px;color: rgb(225, 225, 225);background-color: rgb(89, 87, 87);padding:5px 15px 5px 15px;}"
        "QMenu::item:selected{background-color: rgb(235, 110, 36);}"
        "QMenu::item:pressed{background-color: rgb(220, 80, 6);border:1px solid rgb(60, 60, 61);}"));
    QRadioButton *const styles[] = {ui->radioButton_style_1, ui->radioButton_style_2, ui->radioButton_style_3,
                                    ui->radioButton_style_4, ui->radioButton_style_5};
    styleGroup.setExclusive(true);
    for (int i = 0; i < 5; ++i) {
        styleGroup.addButton(styles[i], i + 1);
        // clicked, unlike toggled, does not fire on setChecked(), so showing a loaded value does
        // not post it back.
        connect(styles[i], &QRadioButton::clicked, this, &MircroWebsiteStyleSetWidget::updateStyle);
    }
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &MircroWebsiteStyleSetWidget::deal_setData);
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    download_set();
    QRadioButton *const themes[] = {ui->radioButton_theme_1, ui->radioButton_theme_2, ui->radioButton_theme_3,
                                    ui->radioButton_theme_4, ui->radioButton_theme_5, ui->radioButton_theme_6};
    QPushButton *const swatches[] = {ui->pushButton_theme_1, ui->pushButton_theme_2, ui->pushButton_theme_3,
                                     ui->pushButton_theme_4, ui->pushButton_theme_5, ui->pushButton_theme_6};
    for (int i = 0; i < 6; ++i) {
        QRadioButton *radio = themes[i];
        // setChecked() emits no clicked signal, so the swatch has to call updateTheme() itself.
        connect(swatches[i], &QPushButton::clicked, this, [this, radio] {
            radio->setChecked(true);
            updateTheme();
        });
        connect(radio, &QRadioButton::clicked, this, &MircroWebsiteStyleSetWidget::updateTheme);
    }
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &MircroWebsiteStyleSetWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &MircroWebsiteStyleSetWidget::sureButtonClick);
}

MircroWebsiteStyleSetWidget::~MircroWebsiteStyleSetWidget() = default;

int MircroWebsiteStyleSetWidget::checkedTheme() const
{
    QRadioButton *const themes[] = {ui->radioButton_theme_1, ui->radioButton_theme_2, ui->radioButton_theme_3,
                                    ui->radioButton_theme_4, ui->radioButton_theme_5, ui->radioButton_theme_6};
    for (int i = 0; i < 6; ++i) {
        if (themes[i]->isChecked())
            return i + 1;
    }
    // 0 stands for no theme checked; updateTheme() raises it to 1.
    return 0;
}

int MircroWebsiteStyleSetWidget::checkedStyle() const
{
    // checkedId() is -1 with no button checked; that becomes 0.
    return qMax(0, styleGroup.checkedId());
}

void MircroWebsiteStyleSetWidget::checkTheme(int number)
{
    QRadioButton *const themes[] = {ui->radioButton_theme_1, ui->radioButton_theme_2, ui->radioButton_theme_3,
                                    ui->radioButton_theme_4, ui->radioButton_theme_5, ui->radioButton_theme_6};
    // A number outside 1 to 6 keeps the current choice; 4 checks themes[3].
    if (number >= 1 && number <= 6)
        themes[number - 1]->setChecked(true);
}

void MircroWebsiteStyleSetWidget::checkStyle(int number)
{
    // A number without a button, such as 0 or 6, changes nothing.
    if (QAbstractButton *button = styleGroup.button(number))
        button->setChecked(true);
}

void MircroWebsiteStyleSetWidget::download_set()
{
    // An overlay that still exists is reused, so they don't pile up.
    if (!busy)
        busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    request->post(api::mtore_getmstorestyleconfig, QByteArray());
}

void MircroWebsiteStyleSetWidget::deal_setData(QJsonValue value)
{
    // An app is edited, renamed and deleted by its id: an app without one
    // would be added again or name record 0.
    if (!replyshape::isRecord(value, {QStringLiteral("zhuti"), QStringLiteral("dibu")})
        || !replyshape::hasParts(value, {QStringLiteral("app")}, microsite::kMostRows)
        || !replyshape::isRowList(jsonfields::list(jsonfields::record(value).value(QStringLiteral("app"))),
                                  microsite::kMostRows, {replyshape::recordKey(), QStringLiteral("type")})) {
        // The tiles and radios of the last good load stay as they are.
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    // The model only serves to parse the reply: its three results are copied, then it is released.
    auto *model = new MircroWebsiteStyleSet_Model(value, this);
    // Replaces the whole list, which also drops the add tile that showContent() appended last
    // time.
    appList = model->appList;
    zhuti = model->zhuti;
    dibu = model->dibu;
    model->deleteLater();
    showContent();
}

// Needs a freshly loaded appList: it can append the add tile to that list, so a second call on the
// same list could append another.
void MircroWebsiteStyleSetWidget::showContent()
{
    checkTheme(zhuti);
    // Old tiles leave the layout at once so that their cells are free, but are destroyed only when
    // control is back in the event loop.
    for (ItemButtonWidget *tile : qAsConst(itemList)) {
        ui->gridLayout_app->removeWidget(tile);
        tile->deleteLater();
    }
    itemList.clear();
    int customApps = 0;
    // Runs before the add tile is appended, because that tile has type 1 too and would be counted.
    for (const auto &app : qAsConst(appList))
        customApps += app.type == 1 ? 1 : 0;
    if (customApps <= kMaxCustomAppsWithAddTile) {
        MircroWebsiteStyleSet_Model::APP add;
        add.addTile = true;
        add.type = 1;
        add.title = QStringLiteral("自定义应用");
        add.url = QStringLiteral("://res/mircro_website_add.png");
        appList.append(add);
    }
    for (int i = 0; i < appList.size(); ++i) {
        // A copy for the handlers below, which must keep their app after a reload replaces
        // appList.
        const MircroWebsiteStyleSet_Model::APP app = appList.at(i);
        auto *tile = new ItemButtonWidget(this);
        tile->setData(replyshape::shown(app.title), app.url);
        // Tile 7 lands in row 1, column 2, both counted from 0.
        ui->gridLayout_app->addWidget(tile, i / kTilesPerRow, i % kTilesPerRow);
        // The add tile has type 1 and so opens the custom editor; an app of a type other than 0
        // and 1 ignores clicks.
        connect(tile, &ItemButtonWidget::clickItem, this, [this, app] {
            if (app.type == 0)
                editSystemApp(app);
            else if (app.type == 1)
                addCustomApp(app);
        });
        // The add tile has no record to delete, and built-in apps get no menu.
        connect(tile, &ItemButtonWidget::rightClickItem, this, [this, app, tile] {
            if (app.type == 1 && !app.addTile)
                showMenu(app, tile);
        });
        itemList.append(tile);
    }
    // Rounds up to full rows of 100 pixels: 11 tiles give (11 + 4) / 5 = 3 rows and a height of
    // 300.
    if (!itemList.isEmpty())
        ui->widget_app->setMinimumHeight(100 * ((itemList.size() + kTilesPerRow - 1) / kTilesPerRow));
    checkStyle(dibu);
}

void MircroWebsiteStyleSetWidget::updateTheme()
{
    // With no radio checked, 1 is posted rather than 0.
    postChoice(QStringLiteral("zhuti"), qMax(1, checkedTheme()));
}

void MircroWebsiteStyleSetWidget::updateStyle()
{
    postChoice(QStringLiteral("dibu"), qMax(1, checkedStyle()));
}

// Posts a single field, so the other settings are not part of the request. Theme and footer share
// the endpoint and differ only in the key.
void MircroWebsiteStyleSetWidget::postChoice(const QString &key, int value)
{
    // The clear cover keeps the choices from being pressed again while one is
    // out. Stored at its click, the choice is no unsaved work.
    auto *sent = FormSender(this).clearCover().saves(this).post(api::mtore_mstoreconfig, FormBody().add(key, value));
    if (!sent)
        return;
    // Raised only for a post that went out and lowered on loadFinish, so sureButtonClick() can
    // tell whether an answer is still due.
    ++pendingPosts;
    connect(sent, &NetRequestObjecet::loadFail, this, [this] {
        // The radios show what the server keeps, not the refused choice.
        postFailed = true;
        download_set();
    });
    connect(sent, &NetRequestObjecet::loadFinish, this, [this] { --pendingPosts; });
}

void MircroWebsiteStyleSetWidget::editSystemApp(MircroWebsiteStyleSet_Model::APP model)
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(512, 432), QStringLiteral("编辑应用"));
    auto *editor = new MircroWebsiteEditAppWidget(this);
    connect(editor, &MircroWebsiteEditAppWidget::setSuccess, popup, &CommonAddWidget::closeWidget);
    // One success signal drives three things: the popup closes, the tiles reload, and updateSetUI
    // tells the window around this page.
    connect(editor, &MircroWebsiteEditAppWidget::setSuccess, this, &MircroWebsiteStyleSetWidget::download_set);
    connect(editor, &MircroWebsiteEditAppWidget::setSuccess, this, &MircroWebsiteStyleSetWidget::updateSetUI);
    editor->setData(model);
    popup->insertContent(0, editor);
    popup->show();
}

void MircroWebsiteStyleSetWidget::addCustomApp(MircroWebsiteStyleSet_Model::APP model)
{
    CommonAddWidget *popup = microsite::openPopup(
        this, QSize(577, 762), model.addTile ? QStringLiteral("添加自定义应用") : QStringLiteral("编辑自定义应用"));
    auto *editor = new MircroWebSiteAddCustomAppWidget(this);
    connect(editor, &MircroWebSiteAddCustomAppWidget::setSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &MircroWebSiteAddCustomAppWidget::setSuccess, this, &MircroWebsiteStyleSetWidget::download_set);
    connect(editor, &MircroWebSiteAddCustomAppWidget::setSuccess, this, &MircroWebsiteStyleSetWidget::updateSetUI);
    // Without setData() the editor makes a new app instead of changing one.
    if (!model.addTile)
        editor->setData(model);
    popup->insertContent(0, editor);
    popup->show();
}

void MircroWebsiteStyleSetWidget::showMenu(MircroWebsiteStyleSet_Model::APP model, const QWidget *tile)
{
    // clear() deletes the former action together with its connection, so the id of an earlier tile
    // can't be triggered.
    menu->clear();
    // Added empty and filled by setLiteralText(), since a plain action text would read an
    // ampersand in the title as a shortcut mark.
    QAction *remove = menu->addAction(QString());
    setLiteralText(remove, QStringLiteral("删除") + model.title);
    // Copied because the action fires after this method has returned.
    const RecordId id = model.id;
    connect(remove, &QAction::triggered, this, [this, id] { deleteApp(id); });
    // At the tile when the menu key opened it, else at the pointer.
    menu->popup(menuPointFor(tile ? tile : this));
}

void MircroWebsiteStyleSetWidget::deleteApp(RecordId id)
{
    // The app's menu opens while a delete is out: a second pick asks nothing again.
    if (FormSender::isSending(this))
        return;
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    // The delete is posted only once the question is confirmed; the id is held by value while it
    // is open.
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        if (auto *sent = FormSender(this).once().post(api::mtore_customappdelete, FormBody().add(QStringLiteral("id"), id))) {
            connect(sent, &NetRequestObjecet::loadSuccess, this, &MircroWebsiteStyleSetWidget::download_set);
            connect(sent, &NetRequestObjecet::loadSuccess, this, &MircroWebsiteStyleSetWidget::updateSetUI);
        }
    });
    alert->showMessage(QStringLiteral("您确定要删除该应用吗?"), 2, 1);
}

void MircroWebsiteStyleSetWidget::sureButtonClick()
{
    // The theme and the footer were sent when they were clicked: this only
    // tells whether the server took them.
    if (pendingPosts > 0) {
        showWarning(QStringLiteral("正在保存风格设置，请稍等！"));
        return;
    }
    // Told once: the flag is cleared here, so the next press reports only on posts made since.
    if (postFailed) {
        postFailed = false;
        showWarning(QStringLiteral("风格设置保存失败，已显示服务器上的设置！"));
        return;
    }
    showTip(QStringLiteral("设置微官网风格成功！"));
}
