/*
 * Switches between two report lists that share one widget class and differ by the mode passed at
 * creation. A tab click goes through setCurrentPage, which builds the list if needed and raises
 * it. A successful add form and a refreshAll signal from either list both lead to refreshData, so
 * the two tabs reload together.
 */
#include "BaoBeiStackWidget.h"
#include "ui_BaoBeiStackWidget.h"

#include "BaoBeiAddWidget.h"
#include "NewHouseBaoBeiListWidget.h"

#include "widgets/popups/CommonAddWidget.h"

namespace {

const char kReportTabChosen[] = "QPushButton{color:rgb(12,145,235);border:none;border-bottom:3px solid rgb(12,145,235);}";
const char kReportTabNormal[] = "QPushButton{color:rgb(140,140,140);border:none;border-bottom:3px solid white;}";

} // namespace

BaoBeiStackWidget::BaoBeiStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BaoBeiStackWidget)
{
    ui->setupUi(this);
    // The form gives the page's tab click focus only: Tab reaches it too.
    ui->pushButton_1->setFocusPolicy(Qt::StrongFocus);
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    // Builds the first list, whose constructor already sends its first request, so no refresh call
    // is needed at start.
    setCurrentPage(1);
    connect(ui->pushButton_refresh, &QToolButton::clicked, this, &BaoBeiStackWidget::refreshData);
    connect(ui->pushButton_add, &QPushButton::clicked, this, &BaoBeiStackWidget::addBaoBei);
}

BaoBeiStackWidget::~BaoBeiStackWidget() = default;

void BaoBeiStackWidget::setCurrentPage(int chooseIndex)
{
    if (chooseIndex != 1 && chooseIndex != 2)
        return;
    m_tab = chooseIndex;
    ui->pushButton_1->setStyleSheet(QString::fromLatin1(chooseIndex == 1 ? kReportTabChosen : kReportTabNormal));
    ui->pushButton_2->setStyleSheet(QString::fromLatin1(chooseIndex == 2 ? kReportTabChosen : kReportTabNormal));
    // A reference to the member itself, so the assignment below fills m_own or m_managed. Tab 1
    // gives mode 0 and tab 2 gives mode 1.
    NewHouseBaoBeiListWidget *&list = chooseIndex == 1 ? m_own : m_managed;
    if (!list) {
        list = new NewHouseBaoBeiListWidget(this, chooseIndex - 1);
        list->setObjectName(chooseIndex == 1 ? QStringLiteral("ownList") : QStringLiteral("managedList"));
        connect(list, &NewHouseBaoBeiListWidget::refreshAll, this, &BaoBeiStackWidget::refreshData);
        ui->stackedWidget->addWidget(list);
    }
    ui->stackedWidget->setCurrentWidget(list);
}

void BaoBeiStackWidget::refreshData()
{
    // A list whose tab has not been opened yet is skipped: it loads when it is built.
    if (m_own)
        m_own->refreshList();
    if (m_managed)
        m_managed->refreshList();
}

void BaoBeiStackWidget::addBaoBei()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(737, 662);
    popup->showWidget(QStringLiteral("添加报备"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new BaoBeiAddWidget(this);
    connect(form, &BaoBeiAddWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(form, &BaoBeiAddWidget::addSuccess, this, &BaoBeiStackWidget::refreshData);
    popup->insertContent(0, form);
    popup->show();
}
