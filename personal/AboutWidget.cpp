/*
 * Shows the running version and the vendor's site, and passes a requested version check on to the
 * application host. The check button's caption is settled once, at construction, from the stored
 * version; a click starts the check whichever caption it bears.
 */
#include "personal/AboutWidget.h"
#include "ui_AboutWidget.h"

#include "apphost/AppHost.h"
#include "core/AppGlobals.h"
#include "core/VersionCompare.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/VendorSite.h"

AboutWidget::AboutWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AboutWidget>())
{
    ui->setupUi(this);
    ui->versionLabel->setText(QStringLiteral("v%1").arg(programVersion));
    // The version the server named at sign-in, compared by its numbers:
    // 2.10.0.0 is newer than 2.9.0.0.
    const QString known = UserMessage_DataSqlTable(this).getUserMessage().softinfo.version;
    ui->checkVersionPushButton->setText(isNewerVersion(known, programVersion)
                                            ? QStringLiteral("有新的版本了，点击升级！")
                                            : QStringLiteral("检查更新！"));
    ui->pbl_btn->setText(vendorSiteRoot());
    connect(ui->checkVersionPushButton, &QPushButton::clicked, this, &AboutWidget::checkVersion);
    // The address is read back from the button, so its caption must stay the bare address.
    connect(ui->pbl_btn, &QPushButton::pressed, this, [this] {
        // Only a web address goes to the browser.
        openWebAddress(ui->pbl_btn->text());
        emit closeWidget();
    });
}

AboutWidget::~AboutWidget() = default;

void AboutWidget::checkVersion()
{
    // Without a host the click does nothing.
    if (AppHost *host = appHost())
        host->checkVersion();
}
