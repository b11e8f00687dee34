/*
 * Lays out a column of tabs beside a stack of pages and keeps the two in step. The constructor
 * builds every tab and page up front, and both a click and outside code go through setCurrentPage.
 * Page numbers run from 1 to pageCount while the arrays start at 0, so page n and its tab are at n
 * - 1.
 */
#include "shell/SettingsWindow.h"

#include "shell/SettingsPages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString plainTab = QStringLiteral("border:0px;color: rgb(80, 80, 80);font:14px \"微软雅黑\";");
// Built from plainTab, which therefore has to be defined above it: statics of one source file are
// initialised from top to bottom.
const QString selectedTab = QStringLiteral("background-color: rgb(255, 255, 255);") + plainTab;

} // namespace

SettingsWindow::SettingsWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsWindow"));
    resize(698, 384);
    // A subclass of QWidget does not paint a style sheet background by itself; this attribute
    // makes it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#SettingsWindow{background-color: rgb(255, 255, 255);}"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("widget_4"));
    column->setFixedWidth(150);
    column->setAttribute(Qt::WA_StyledBackground);
    column->setStyleSheet(QStringLiteral("QWidget#widget_4{background-color: rgb(244, 245, 246);}"));
    auto *tabLayout = new QVBoxLayout(column);
    tabLayout->setSpacing(0);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    // The position gives the page number, so this order has to match SettingsPage: the fourth
    // title belongs to CustomerService = 4.
    const QString titles[pageCount] = {QStringLiteral("个人信息"), QStringLiteral("快捷键"), QStringLiteral("反馈"),
                                       QStringLiteral("联系客服"), QStringLiteral("关于")};
    for (int i = 0; i < pageCount; ++i) {
        auto *tab = new QPushButton(titles[i], column);
        tab->setObjectName(QStringLiteral("pushButton_%1").arg(i + 1));
        tab->setMinimumHeight(40);
        tab->setMaximumHeight(40);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setFocusPolicy(Qt::NoFocus);
        tabLayout->addWidget(tab);
        tabs[i] = tab;
    }
    tabLayout->addStretch();
    layout->addWidget(column);

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(stackedWidget);
    for (int i = 0; i < pageCount; ++i) {
        pages[i] = makeShellSettingsPage(i + 1, stackedWidget);
        stackedWidget->addWidget(pages[i]);
        // i is captured by value, so each tab keeps its own number after the loop has ended.
        connect(tabs[i], &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
    }
    // Has to follow the loops, as it touches all tabs and the stacked pages.
    setCurrentPage(1);
}

void SettingsWindow::setCurrentPage(int page)
{
    for (QPushButton *tab : tabs)
        tab->setStyleSheet(plainTab);
    if (page < 1 || page > pageCount)
        return;
    stackedWidget->setCurrentWidget(pages[page - 1]);
    tabs[page - 1]->setStyleSheet(selectedTab);
}

// Looks up the stack's current widget instead of storing a number, so it stays right however the
// stack was switched. 0 means that none of the pages is showing.
int SettingsWindow::currentPage() const
{
    for (int i = 0; i < pageCount; ++i) {
        if (stackedWidget->currentWidget() == pages[i])
            return i + 1;
    }
    return 0;
}

// A number outside the range gives null rather than reading past the array; tab() does likewise.
QWidget *SettingsWindow::page(int number) const
{
    return number >= 1 && number <= pageCount ? pages[number - 1] : nullptr;
}

QPushButton *SettingsWindow::tab(int number) const
{
    return number >= 1 && number <= pageCount ? tabs[number - 1] : nullptr;
}
