/*
 * Frames the product list with buttons for settings, adding and refresh. The list page is made
 * once and lives in the stacked widget, while adding and settings each open a new pop-up. Success
 * in either one ends in refresh(), which passes the reload on to the list. Which buttons appear is
 * decided once, from the user's rights at construction.
 */
#include "microsite/finance/FinancialProductStackWidget.h"

#include "microsite/settings/FinancalProductSetStackWidget.h"

#include "ui_FinancialProductStackWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/finance/FinancialModels.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/finance/FinancialProductListWidget.h"
#include "microsite/finance/FinancialProductSetWidget.h"

#include "widgets/popups/CommonAddWidget.h"


FinancialProductStackWidget::FinancialProductStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FinancialProductStackWidget)
{
    ui->setupUi(this);
    // The two buttons follow different rights: settings ask for a manager, adding asks for the
    // finance entry right.
    ui->pushButton_set->setVisible(microsite::isManager());
    ui->pushButton_add->setVisible(microsite::mayManage(finance::kEnterRight));
    loadProductList();
    connect(ui->pushButton_add, &QPushButton::clicked, this, &FinancialProductStackWidget::addProduct);
    connect(ui->pushButton_set, &QPushButton::clicked, this, &FinancialProductStackWidget::setWidget);
    connect(ui->pushButton_refresh, &QToolButton::clicked, this, &FinancialProductStackWidget::refresh);
}

FinancialProductStackWidget::~FinancialProductStackWidget() = default;

// isHidden() reads the button's own flag, so the answer holds even before this page is on screen,
// when isVisible() would still be false.
bool FinancialProductStackWidget::settingsShown() const
{
    return !ui->pushButton_set->isHidden();
}

bool FinancialProductStackWidget::addShown() const
{
    return !ui->pushButton_add->isHidden();
}

// Can be called repeatedly: the list is created and put in the stack the first time, and later
// calls only bring it to the front.
void FinancialProductStackWidget::loadProductList()
{
    if (!m_list)
        m_list = new FinancialProductListWidget(this);
    if (ui->stackedWidget->indexOf(m_list) < 0)
        ui->stackedWidget->addWidget(m_list);
    ui->stackedWidget->setCurrentWidget(m_list);
}

void FinancialProductStackWidget::refresh()
{
    if (m_list)
        m_list->refresh();
}

void FinancialProductStackWidget::addProduct()
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(762, 662), QStringLiteral("添加金融产品"));
    auto *form = new AddFinancialProductWidget(this);
    popup->insertContent(0, form);
    popup->show();
    // The form does not close its own pop-up; its success signal closes it here, and the list is
    // then reloaded to show the new product.
    connect(form, &AddFinancialProductWidget::addSuccess, this, [this, popup] {
        popup->closeWidget();
        refresh();
    });
}

void FinancialProductStackWidget::setWidget()
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(812, 662), QStringLiteral("金融设置"));
    // The loan types and repayment ways under "基本设置", each job's
    // financial rights beside them. The settings stack passes the page's
    // setSuccess() on as its own: the list is asked again once, from there.
    auto *settings = new FinancalProductSetStackWidget(this, [popup](QWidget *owner) -> QWidget * {
        // Built with the owner that the settings stack passes in, so the page belongs to the stack
        // and not to this widget. Its closeWidget() closes the whole pop-up.
        auto *page = new FinancialProductSetWidget(owner);
        connect(page, &FinancialProductSetWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
        return page;
    });
    popup->insertContent(0, settings);
    popup->show();
    // The stack can ask to close as well as the page inside it; both requests end at the same
    // pop-up.
    connect(settings, &FinancalProductSetStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(settings, &FinancalProductSetStackWidget::setSuccess, this, &FinancialProductStackWidget::refresh);
}
