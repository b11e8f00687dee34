/*
 * Fills the personal-centre panel from the stored user record and turns its buttons into signals.
 * popUp() makes the container first, puts the panel into it and ties each signal to one of the
 * caller's actions, so that the container closes before the action runs. fill() runs once, from
 * the constructor; the download that showEvent() starts does not change the labels of the panel
 * already on screen.
 */
#include "PersonalCenterTip.h"
#include "core/GlobalHelpers.h"
#include "ui_PersonalCenterTip.h"

#include "widgets/kit/VendorSite.h"

#include "core/AppGlobals.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QShowEvent>

namespace {

// Id of the table download that fetches the user's initial data again.
constexpr int userInitDownload = 5;

} // namespace

PersonalCenterTip::PersonalCenterTip(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PersonalCenterTip)
{
    ui->setupUi(this);
    fill();
    connect(ui->modifyToolButton, &QToolButton::clicked, this, &PersonalCenterTip::closeWidget);
    connect(ui->label_headImage, &ImageShowLabel::clickLabel, this, &PersonalCenterTip::closeWidget);
    // Opens the help page without emitting closeWidget(), so the drop-down stays open.
    connect(ui->toolButton_moneyHelp, &QToolButton::clicked, this,
            [] { openWebAddress(vendorSiteUrl(QStringLiteral("/Home/Help/help_content/hid/35"))); });
}

PersonalCenterTip::~PersonalCenterTip()
{
    delete ui;
}

void PersonalCenterTip::fill()
{
    // The panel owns the table object, which is freed with it.
    auto *table = new UserMessage_DataSqlTable(this);
    const UserMessage_DataSqlTable::UserMessageData user = table->getUserMessage();
    ui->label_title->setText(table->getCompanyName(false) + QStringLiteral("-个人中心"));
    ui->label_name->setText(user.userinfo.name);
    ui->label_account->setOmitText(user.userinfo.phone, QString());
    // The balance as the personal centre writes it: to the fen, never "1.5e+06".
    ui->label_money->setOmitText(plainDecimal(user.money, 2), QString());
    ui->label_company->setOmitText(user.userinfo.company, QString());
    ui->label_store->setOmitText(user.userinfo.store, QString());
    // Without a photo address the label keeps the picture it has from the form.
    if (!user.userinfo.headerphoto.isEmpty())
        ui->label_headImage->setBackgroundImage(user.userinfo.headerphoto, true, 30);
    ui->label_version->setOmitText(QStringLiteral("v%1").arg(programVersion), QString());
}

PersonalCenterTip *PersonalCenterTip::popUp(QWidget *window, const QPoint &pointer, const Actions &actions)
{
    auto *container = new CommonAddWidget(window, true);
    container->resize(220, 370);
    // A pointer at (1000, 60) puts the 220 wide container at (890, 80).
    container->move(pointer.x() - container->width() / 2, pointer.y() + 20);
    container->showWidget(QString(), nullptr, QColor(0, 0, 0, 0), 0, false);
    container->hideHeadWidget();
    container->show();

    auto *tip = new PersonalCenterTip(window);
    tip->m_container = container;
    container->insertContent(0, tip);

    // Each action runs after the drop-down has closed, so whatever it shows
    // is not covered by the drop-down's shade.
    const auto closeThen = [container](const std::function<void()> &action) {
        // Container and action are captured by value: the click comes after popUp() has returned,
        // when the caller's actions may be gone. An empty action just closes the drop-down.
        return [container, action] {
            container->closeWidget();
            if (action)
                action();
        };
    };
    // Two connections on one signal run in the order they were made, so the container closes first
    // and the personal-information page opens after it. Swapping them would open the page under
    // the shade. As the container is the context object of these connections, they end when it is
    // destroyed.
    connect(tip, &PersonalCenterTip::closeWidget, container, &CommonAddWidget::closeWidget);
    connect(tip, &PersonalCenterTip::closeWidget, container, [action = actions.personalInfo] {
        if (action)
            action();
    });
    connect(tip, &PersonalCenterTip::exit, container, closeThen(actions.quit));
    connect(tip, &PersonalCenterTip::excharge, container, closeThen(actions.switchAccount));
    connect(tip, &PersonalCenterTip::lock, container, closeThen(actions.lock));
    return tip;
}

// The pointer is guarded, so this is also null once the container has been deleted.
CommonAddWidget *PersonalCenterTip::container() const
{
    return m_container;
}

// setupUi() binds this slot and the next two by object name: toolButton quits, toolButton_3
// switches the account and toolButton_2 locks.
void PersonalCenterTip::on_toolButton_clicked()
{
    emit exit();
}

void PersonalCenterTip::on_toolButton_3_clicked()
{
    emit excharge();
}

void PersonalCenterTip::on_toolButton_2_clicked()
{
    emit lock();
}

void PersonalCenterTip::showEvent(QShowEvent *event)
{
    // Without a parent the download outlives a panel that is closed early. The finish signal is
    // connected before the start, so the object is released however soon the answer comes.
    auto *refresh = new BaseSqlObject;
    connect(refresh, &BaseSqlObject::allLoadFinish, refresh, &QObject::deleteLater);
    refresh->updataSqlData(userInitDownload);
    QWidget::showEvent(event);
}
