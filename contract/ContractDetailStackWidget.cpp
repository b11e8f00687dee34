/*
 * Shows one sale or rent contract at a time in a two-tab window and steps through the id list
 * handed to it. loadContractIds() asks m_step for a row and tells the detail page to show that
 * contract; once the page reports it shown, contractShown() commits the row, announces it and
 * passes the id to the photo page. lastPage() and nextPage() count from the committed row and take
 * the same path. switchPage() builds a page on first use, so m_detail and m_photos may be null.
 * Closing is a signal that the surrounding frame must act on.
 */
#include "contract/ContractDetailStackWidget.h"

#include "contract/ContractKinds.h"
#include "contract/detail/ContractDetailWidget.h"
#include "contract/detail/RentContractDetailWidget.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/certificates/EleContractCertificatePhotosWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Both looks keep a 3px bottom border, so choosing a tab changes the colours and the text does not
// move.
const char pagerTabPlain[] = "QPushButton{color: rgb(140, 140, 140);border:0px;border-bottom:3px solid rgb(245, 245, 245);"
                             "border-radius:0px;font:14px \"微软雅黑\";}";
const char pagerTabChosen[] = "QPushButton{color: rgb(12, 145, 235);border:0px;border-bottom:3px solid rgb(12, 145, 235);"
                              "border-radius:0px;font:14px \"微软雅黑\";}";

QPushButton *pagerTab(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumWidth(70);
    button->setMinimumHeight(46);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Reached by Tab and pressed by Space; a click still leaves the keyboard
    // where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

ContractDetailStackWidget::ContractDetailStackWidget(QWidget *parent, bool sale, int tab)
    : QWidget(parent), m_sale(sale), m_tab(tab)
{
    setObjectName(QStringLiteral("ContractDetailStackWidget"));
    resize(900, 650);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_top"));
    top->setFixedHeight(50);
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(QStringLiteral("#widget_top{background: rgb(243, 246, 246);border-top-left-radius:6px;"
                                      "border-top-right-radius:6px;border-bottom:1px solid rgb(221,221,221);}"));
    auto *bar = new QHBoxLayout(top);
    bar->setSpacing(10);
    bar->setContentsMargins(10, 1, 10, 1);
    // Balances the close button, so the tabs sit in the middle.
    auto *blank = new QPushButton(top);
    blank->setMinimumSize(20, 20);
    blank->setFlat(true);
    blank->setFocusPolicy(Qt::NoFocus);
    // It only takes room: no press of the mouse or the keyboard acts on it.
    blank->setEnabled(false);
    // Transparent too: a styled button paints a light panel of its own.
    blank->setObjectName(QStringLiteral("pushButton_blank"));
    blank->setStyleSheet(QStringLiteral("border:0px;background:transparent;"));
    bar->addWidget(blank);
    bar->addStretch(1);
    pushButton_1 = pagerTab(QStringLiteral("合同详情"), QStringLiteral("pushButton_1"), top);
    pushButton_2 = pagerTab(QStringLiteral("图片材料"), QStringLiteral("pushButton_2"), top);
    bar->addWidget(pushButton_1);
    bar->addWidget(pushButton_2);
    bar->addStretch(1);
    auto *close = new QPushButton(top);
    close->setObjectName(QStringLiteral("pushButton_close"));
    markPopupCloseButton(close);
    close->setMinimumSize(20, 20);
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton{border:0px;background:transparent;image:url(:/res/icon_close.png);}"
                                        "QPushButton:hover{image:url(:/res/icon_main_window_close_pressed.png);}"));
    bar->addWidget(close);
    column->addWidget(top);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget_body"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#widget_body{background:white;border-bottom-left-radius:6px;"
                                       "border-bottom-right-radius:6px;}"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = new QStackedWidget(body);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget{border:0px;border-radius:0px;}"));
    bodyLayout->addWidget(stackedWidget);
    column->addWidget(body, 1);

    connect(close, &QPushButton::clicked, this, &ContractDetailStackWidget::closeWidget);
    connect(pushButton_1, &QPushButton::clicked, this, [this] { switchPage(1); });
    connect(pushButton_2, &QPushButton::clicked, this, [this] { switchPage(2); });
    // Tab 3 also goes to page 1 here, since the receipts are a tab inside the detail page and not
    // a page of the stack.
    switchPage(m_tab == 2 ? 2 : 1);
    // Opened on the receipts: the detail page with its receipts tab.
    if (m_tab == 3) {
        switchPage(1);
        // m_detail exists by now, as switchPage(1) creates it. The page itself names the tab that
        // holds its receipts, so sale and rent may differ.
        m_detail->showTab(m_detail->receiptsTabKind());
    }
}

ContractDetailStackWidget *ContractDetailStackWidget::openInPopup(QWidget *host, bool sale, const RecordIds &ids,
                                                                 int row)
{
    auto *popup = new CommonAddWidget(host, true);
    popup->resize(862, 650);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->hideHeadWidget();
    auto *pager = new ContractDetailStackWidget(host, sale, 1);
    popup->insertContent(0, pager);
    popup->show();
    // Connected before the load, so a contract refused while loading, even from inside
    // loadContractIds(), still closes the pop-up.
    connect(pager, &ContractDetailStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    pager->loadContractIds(row, ids);
    return pager;
}

int ContractDetailStackWidget::photoKind() const
{
    return contractkinds::photoKind(contractkinds::fromSale(m_sale));
}

// Paints both tabs plain, then marks the one asked for and brings its page to the front. An
// unknown tab leaves both plain and the page in front unchanged.
void ContractDetailStackWidget::switchPage(int tab)
{
    pushButton_1->setStyleSheet(QString::fromUtf8(pagerTabPlain));
    pushButton_2->setStyleSheet(QString::fromUtf8(pagerTabPlain));
    QWidget *page = nullptr;
    if (tab == 1) {
        pushButton_1->setStyleSheet(QString::fromUtf8(pagerTabChosen));
        // Built once and kept, so the signals below are connected a single time and a return to
        // the tab finds the same page.
        if (!m_detail) {
            if (m_sale)
                m_detail = new ContractDetailWidget(this);
            else
                m_detail = new RentContractDetailWidget(this);
            connect(m_detail, &ContractDetailPage::lastPageClick, this, &ContractDetailStackWidget::lastPage);
            connect(m_detail, &ContractDetailPage::nextPageClick, this, &ContractDetailStackWidget::nextPage);
            connect(m_detail, &ContractDetailPage::refreshlist, this, &ContractDetailStackWidget::refreshlist);
            // A deleted contract has nothing left to show.
            connect(m_detail, &ContractDetailPage::contractDeleted, this, &ContractDetailStackWidget::closeWidget);
            // A contract the user may not see (or that could not be read)
            // leaves no empty window behind its refusal.
            connect(m_detail, &ContractDetailPage::nothingToShow, this, &ContractDetailStackWidget::closeWidget);
            connect(m_detail, &ContractDetailPage::contractShown, this, &ContractDetailStackWidget::contractShown);
        }
        page = m_detail;
    } else if (tab == 2) {
        pushButton_2->setStyleSheet(QString::fromUtf8(pagerTabChosen));
        if (!m_photos) {
            m_photos = new EleContractCertificatePhotosWidget(this);
            // Photos opened after a contract was committed get its id here. With none committed
            // yet they stay unset, and contractShown() passes the id later.
            if (m_step.id().isValid())
                m_photos->setContractData(photoKind(), m_step.id());
        }
        page = m_photos;
    } else {
        return;
    }
    if (stackedWidget->indexOf(page) < 0)
        stackedWidget->addWidget(page);
    stackedWidget->setCurrentWidget(page);
}

// ids is a copy, so the step methods can pass m_ids itself. The new list is kept even when row is
// outside it; then nothing is asked and the contract on view stays. With 3 ids, rows 0 to 2 are
// accepted, while -1 and 3 return early.
void ContractDetailStackWidget::loadContractIds(int row, RecordIds ids)
{
    if (ids != m_ids)
        m_ids = ids;
    if (row < 0 || row >= m_ids.size())
        return;
    // The row, the id and the photos move when the detail has shown the
    // contract: after a failed step they stay on the one on view.
    // The row the pager opens on is told at once, as the list asked for it.
    if (!m_step.shown())
        emit rowChange(row);
    // The step must be asked before showContract(): if the page reports the contract shown at
    // once, contractShown() already checks it against this step.
    m_step.ask(row, m_ids.at(row));
    // Opened on the photos, the pager has no detail page to wait for, so the step counts as
    // arrived at once.
    if (m_detail)
        m_detail->showContract(m_step.askedId());
    else
        contractShown(m_step.askedId());
}

void ContractDetailStackWidget::contractShown(RecordId id)
{
    // An id that m_step does not accept as the arrival of its step moves neither the row nor the
    // photos.
    if (!m_step.arrived(id))
        return;
    // For the first contract this repeats the rowChange that loadContractIds() sent early, so
    // listeners must bear the same row twice.
    emit rowChange(m_step.row());
    if (m_photos)
        m_photos->setContractData(photoKind(), m_step.id());
}

void ContractDetailStackWidget::lastPage()
{
    // row() is the committed row: on row 4, two quick presses both ask for row 3 as long as the
    // first has not arrived.
    if (m_step.row() == 0) {
        showWarning(QStringLiteral("已经是当前页的最上一条房源了！"));
        return;
    }
    loadContractIds(m_step.row() - 1, m_ids);
}

void ContractDetailStackWidget::nextPage()
{
    if (m_step.row() + 1 >= m_ids.size()) {
        showWarning(QStringLiteral("当前页已经是最后一条！"));
        return;
    }
    loadContractIds(m_step.row() + 1, m_ids);
}
