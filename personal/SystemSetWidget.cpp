#include "personal/SystemSetWidget.h"
#include "ui_SystemSetWidget.h"

#include "personal/AboutWidget.h"
#include "personal/LinkKeFuWidget.h"
#include "personal/PersonalMessageWidget.h"
#include "personal/QuickKeyWidget.h"
#include "personal/SuggestionWidget.h"

namespace {

const QString plainTab = QStringLiteral("border:0px;color: rgb(80, 80, 80);font:14px \"微软雅黑\";");
const QString selectedTab = QStringLiteral("background-color: rgb(255, 255, 255);") + plainTab;

} // namespace

SystemSetWidget::SystemSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SystemSetWidget>())
{
    ui->setupUi(this);
    personalPage = new PersonalMessageWidget(this);
    quickKeyPage = new QuickKeyWidget(this);
    suggestionPage = new SuggestionWidget(this);
    linkKeFuPage = new LinkKeFuWidget(this);
    aboutPage = new AboutWidget(this);
    for (QWidget *page : {static_cast<QWidget *>(personalPage), static_cast<QWidget *>(quickKeyPage),
                          static_cast<QWidget *>(suggestionPage), static_cast<QWidget *>(linkKeFuPage),
                          static_cast<QWidget *>(aboutPage)}) {
        // The pop-up's width is the host's: no page widens it.
        page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        ui->stackedWidget->addWidget(page);
    }
    connect(personalPage, &PersonalMessageWidget::closeWidget, this, &SystemSetWidget::closeWidget);
    connect(aboutPage, &AboutWidget::closeWidget, this, &SystemSetWidget::closeWidget);
    connect(suggestionPage, &SuggestionWidget::closeWidget, this, &SystemSetWidget::closeWidget);
    connect(personalPage, &PersonalMessageWidget::modifyCompany, this, &SystemSetWidget::modifyCompany);
    setCurrentPage(1);
    for (int i = 1; i <= pageCount; ++i) {
        connect(tab(i), &QPushButton::clicked, this, [this, i] { setCurrentPage(i); });
        // Tab reaches the page tabs and Space opens one: every page of the
        // settings can be reached without the mouse.
        tab(i)->setFocusPolicy(Qt::StrongFocus);
    }
}

SystemSetWidget::~SystemSetWidget() = default;

void SystemSetWidget::setCurrentPage(int number)
{
    for (int i = 1; i <= pageCount; ++i)
        tab(i)->setStyleSheet(plainTab);
    if (number < 1 || number > pageCount)
        return;
    ui->stackedWidget->setCurrentWidget(page(number));
    tab(number)->setStyleSheet(selectedTab);
    // The window opened on a page (快捷键 from the main menu) gives the
    // keyboard to that page, not to the tabs before it: the first Tab reaches
    // the page's first control.
    setFocusProxy(page(number));
}

int SystemSetWidget::currentPage() const
{
    for (int i = 1; i <= pageCount; ++i) {
        if (ui->stackedWidget->currentWidget() == page(i))
            return i;
    }
    return 0;
}

QWidget *SystemSetWidget::page(int number) const
{
    switch (number) {
    case 1: return personalPage;
    case 2: return quickKeyPage;
    case 3: return suggestionPage;
    case 4: return linkKeFuPage;
    case 5: return aboutPage;
    default: return nullptr;
    }
}

QPushButton *SystemSetWidget::tab(int number) const
{
    switch (number) {
    case 1: return ui->pushButton_1;
    case 2: return ui->pushButton_2;
    case 3: return ui->pushButton_3;
    case 4: return ui->pushButton_4;
    case 5: return ui->pushButton_5;
    default: return nullptr;
    }
}
