/*
 * Builds the shell's settings pages, chosen by number in makeShellSettingsPage. Each builder gets
 * a styled page and its column from newPage, then appends rows with addRow, whose values mostly
 * come from valueLabel, and ends with a stretch that keeps the rows at the top. Texts are read
 * once, while the page is built, so a later change of the user record does not reach a page that
 * already exists. Pages belong to the parent passed in, and the widgets on them to the page.
 */
#include "shell/SettingsPages.h"

#include "core/AppGlobals.h"
#include "shell/MainWindow.h"
#include "shell/VendorSite.h"
#include "shell/VersionCheck.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/StayTunedWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These carry a colour and no selector, so they apply to the widget they are set on, while the
// font still comes from the page's sheet.
const QString greyText = QStringLiteral("color: rgb(80, 80, 80);");
const QString blueText = QStringLiteral("color: rgb(12, 145, 235);");

// A white page whose rows stand in one column from the top.
QWidget *newPage(QWidget *parent, const QString &name, QVBoxLayout *&rows)
{
    auto *page = new QWidget(parent);
    page->setObjectName(name);
    page->setAttribute(Qt::WA_StyledBackground);
    // The background is bound to the object name, so it colours the page and not the widgets
    // inside it. The font rule has no such limit and reaches every label and button on the page.
    page->setStyleSheet(QStringLiteral("QWidget#%1{background-color: rgb(255, 255, 255);}"
                                       "QLabel,QPushButton{font: 14px \"微软雅黑\";}")
                            .arg(name));
    // Hands the column back through the reference. Constructing it with page installs it there,
    // which addRow relies on when it asks the layout for its parent widget.
    rows = new QVBoxLayout(page);
    rows->setSpacing(10);
    rows->setContentsMargins(80, 35, 80, 55);
    return page;
}

// A caption of fixed width followed by widget, in a row at most 40 high.
void addRow(QVBoxLayout *rows, const QString &caption, QWidget *widget, const QString &style = greyText)
{
    auto *row = new QWidget(rows->parentWidget());
    row->setMaximumHeight(40);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, row);
    label->setFixedWidth(100);
    label->setStyleSheet(style);
    layout->addWidget(label);
    // The row takes over the widget, so callers may pass one that has no parent yet. From here on
    // it is deleted with the page.
    widget->setParent(row);
    layout->addWidget(widget);
    // Takes up the spare width, so the value stands right after its caption instead of being
    // spread over the row.
    layout->addStretch();
    rows->addWidget(row);
}

// A value as it came from the server or the settings: never markup.
QLabel *valueLabel(const QString &name, const QString &text, const QString &style = greyText)
{
    // Created without a parent: the caller must put it into a row or a layout, which then owns it.
    auto *label = new QLabel;
    label->setObjectName(name);
    // A text such as "<b>1</b>" is shown with its tags; the default format would detect it as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(style);
    label->setText(text);
    return label;
}

QFrame *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(2);
    return line;
}

QLabel *note(QWidget *parent, const QString &text)
{
    // The parent only owns the label. The caller still has to add it to the column to give it a
    // place.
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("noteLabel"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: rgb(150, 150, 150);"));
    return label;
}

// The three combinations the main window answers.
QWidget *hotKeyPage(QWidget *parent)
{
    QVBoxLayout *rows = nullptr;
    QWidget *page = newPage(parent, QStringLiteral("hotKeyPage"), rows);
    // The order is lock, change, exit. value() gives an empty text for a missing position, so a
    // shorter list leaves a blank row where at() would be out of range.
    const QStringList texts = MainWindow::hotKeyTexts();
    addRow(rows, QStringLiteral("锁定："), valueLabel(QStringLiteral("hotKeyLabel_lock"), texts.value(0)));
    addRow(rows, QStringLiteral("切换："), valueLabel(QStringLiteral("hotKeyLabel_change"), texts.value(1)));
    addRow(rows, QStringLiteral("退出："), valueLabel(QStringLiteral("hotKeyLabel_exit"), texts.value(2)));
    rows->addWidget(rule(page));
    rows->addWidget(note(page, QStringLiteral("在主窗口中按下以上组合键，即可锁定屏幕、切换帐号或退出程序。")));
    rows->addStretch();
    return page;
}

// The service contacts that came with the user record at sign-in.
QWidget *customerServicePage(QWidget *parent)
{
    QVBoxLayout *rows = nullptr;
    QWidget *page = newPage(parent, QStringLiteral("customerServicePage"), rows);
    // Copies the contacts out of the record, since the table object and the record are temporaries
    // that end with this statement.
    const UserMessage_DataSqlTable::ServiceInfo service = UserMessage_DataSqlTable().getUserMessage().serviceinfo;
    addRow(rows, QStringLiteral("客服QQ："), valueLabel(QStringLiteral("companyQQLabel"), service.companyqq));
    addRow(rows, QStringLiteral("客服热线："), valueLabel(QStringLiteral("companyPhoneLabel"), service.companytel));
    addRow(rows, QStringLiteral("投诉电话："),
           valueLabel(QStringLiteral("companySuggestLabel"), service.complainttel));
    rows->addWidget(rule(page));
    // The style is given twice because valueLabel colours the value and addRow the caption.
    addRow(rows, QStringLiteral("工作时间："), valueLabel(QStringLiteral("workTimeLabel"), service.working, blueText),
           blueText);
    rows->addStretch();
    return page;
}

// Product, running version with the version check, and the vendor's site.
QWidget *aboutPage(QWidget *parent)
{
    QVBoxLayout *rows = nullptr;
    QWidget *page = newPage(parent, QStringLiteral("aboutPage"), rows);
    auto *logo = new QLabel(page);
    logo->setObjectName(QStringLiteral("logoLabel"));
    logo->setFixedSize(100, 100);
    // border-image stretches the picture to the fixed size of the label, so the icon needs no
    // scaling of its own.
    logo->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_logo.png);"));
    rows->addWidget(logo, 0, Qt::AlignHCenter);
    auto *product = new QLabel(QStringLiteral("Domora"), page);
    product->setAlignment(Qt::AlignCenter);
    product->setMaximumHeight(30);
    product->setStyleSheet(greyText);
    rows->addWidget(product);
    rows->addWidget(rule(page));

    // Built by hand because addRow ends with its stretch. Here the stretch comes before the
    // button, which puts the button at the right edge and leaves the version beside its caption.
    auto *versionRow = new QWidget(page);
    versionRow->setMaximumHeight(40);
    auto *versionLayout = new QHBoxLayout(versionRow);
    versionLayout->setSpacing(0);
    versionLayout->setContentsMargins(0, 0, 0, 0);
    auto *versionCaption = new QLabel(QStringLiteral("版本："), versionRow);
    versionCaption->setFixedWidth(100);
    versionCaption->setStyleSheet(greyText);
    versionLayout->addWidget(versionCaption);
    QLabel *version = valueLabel(QStringLiteral("versionLabel"), QStringLiteral("v%1").arg(programVersion));
    versionLayout->addWidget(version);
    versionLayout->addStretch();
    auto *check = new QPushButton(versionRow);
    check->setObjectName(QStringLiteral("checkVersionPushButton"));
    check->setCursor(Qt::PointingHandCursor);
    check->setStyleSheet(QStringLiteral("border:0px;") + blueText);
    // The version the server named at sign-in tells whether to invite an update.
    const QString known = UserMessage_DataSqlTable().getUserMessage().softinfo.version;
    // The comparison only picks the wording. A click runs the explicit check in either case, so
    // the button is of use even when the stored version is not newer.
    check->setText(isNewerVersion(known, programVersion) ? QStringLiteral("有新的版本了，点击升级！")
                                                         : QStringLiteral("检查更新！"));
    // page is the context object as well as the captured pointer, so the connection ends with it
    // and the lambda cannot run on a deleted page.
    QObject::connect(check, &QPushButton::clicked, page, [page] { checkVersionExplicitly(page); });
    versionLayout->addWidget(check);
    rows->addWidget(versionRow);

    auto *site = new QPushButton(vendorSiteRoot());
    site->setObjectName(QStringLiteral("pbl_btn"));
    site->setCursor(Qt::PointingHandCursor);
    site->setStyleSheet(QStringLiteral("border:0px;") + greyText);
    // Opens the text the button shows, so the address on display and the one opened cannot differ.
    // Changing the caption to something else would change the target too.
    QObject::connect(site, &QPushButton::clicked, site, [site] { openWebAddress(site->text()); });
    addRow(rows, QStringLiteral("官网："), site);
    rows->addStretch();
    return page;
}

} // namespace

QWidget *makeShellSettingsPage(int page, QWidget *parent)
{
    // The enum has int beneath it, so any number may be cast. 4 builds the contacts page, while 0
    // or 6 matches no case and falls through to the null at the end. Callers must expect that
    // null.
    switch (SettingsPage(page)) {
    case SettingsPage::HotKeys:
        return hotKeyPage(parent);
    case SettingsPage::CustomerService:
        return customerServicePage(parent);
    case SettingsPage::About:
        return aboutPage(parent);
    case SettingsPage::PersonalInfo:
    case SettingsPage::Feedback:
        return new StayTunedWidget(parent);
    }
    return nullptr;
}
