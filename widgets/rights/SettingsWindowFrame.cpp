#include "SettingsWindowFrame.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/media/ImageShowLabel.h"
#include "CustomTreeWidget.h"
#include "JobRightsEditor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Transparent: a styled button would otherwise paint itself white like the
// open tab, and the open tab could not be told apart.
const char kPlainTabStyle[] = "background:transparent;border:0px;color: rgb(80, 80, 80);";
const char kOpenTabStyle[] = "background-color: rgb(255, 255, 255);border:0px;color: rgb(80, 80, 80);";

} // namespace

// The keys of one window's column of tabs.
class SettingsTabKeys : public QObject
{
public:
    using QObject::QObject;

    void add(QPushButton *tab)
    {
        // StrongFocus: a tab clicked keeps the keyboard, so that Up and Down
        // go on from the page the mouse opened; the mouse shows no frame.
        tab->setFocusPolicy(Qt::StrongFocus);
        tab->installEventFilter(this);
        m_tabs.append(tab);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *tab = static_cast<QPushButton *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
        // Space is the button's own; Return would press nothing outside a dialog.
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (!key->isAutoRepeat())
                tab->click();
            return true;
        }
        if (!plain || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
            return false;
        const int step = key->key() == Qt::Key_Down ? 1 : -1;
        for (int at = m_tabs.indexOf(tab) + step; at >= 0 && at < m_tabs.size(); at += step) {
            QPushButton *next = m_tabs.at(at);
            if (next && next->isVisible() && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                next->click();
                break;
            }
        }
        // At either end the keyboard stays: the arrow moves nothing else.
        return true;
    }

private:
    QList<QPointer<QPushButton>> m_tabs;
};

SettingsWindowFrame::SettingsWindowFrame(QWidget *window, QWidget *rightsView)
    : QObject(window), m_rightsView(rightsView)
{
    window->setAttribute(Qt::WA_StyledBackground);
    window->setStyleSheet(QStringLiteral("QWidget#%1{background:white;}").arg(window->objectName()));
    auto *layout = new QHBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_column = new QWidget(window);
    m_column->setObjectName(QStringLiteral("widget_10"));
    m_column->setFixedWidth(150);
    m_column->setAttribute(Qt::WA_StyledBackground);
    m_column->setStyleSheet(QStringLiteral("QWidget#widget_10{background-color: rgb(244, 245, 246);}"
                                           "QWidget{font: 14px \"微软雅黑\";color: rgb(80, 80, 80);}"));
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(0);
    auto *scrollArea = new QScrollArea(m_column);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // No stop of its own: Tab goes to the tree's lines inside it.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"
                                             "QScrollBar:vertical{width:4px;background:transparent;}"
                                             "QScrollBar::handle:vertical{background:rgb(181,181,181);}"));
    auto *treeHost = new QWidget(scrollArea);
    treeHost->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *treeLayout = new QVBoxLayout(treeHost);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(0);
    m_jobTree = new CustomTreeWidget(treeHost);
    m_jobTree->setObjectName(QStringLiteral("widget_job"));
    treeLayout->addWidget(m_jobTree);
    // The empty filler under the tree keeps the tree at the top of the column.
    auto *filler = new QWidget(treeHost);
    filler->setObjectName(QStringLiteral("widget_1"));
    filler->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    treeLayout->addWidget(filler, 1);
    scrollArea->setWidget(treeHost);
    m_columnLayout->addWidget(scrollArea, 1);
    layout->addWidget(m_column);

    m_pages = new QStackedWidget(window);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setStyleSheet(QStringLiteral("QStackedWidget{background:white;}"));
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("page"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    rightsView->setParent(page);
    rightsView->setObjectName(QStringLiteral("widget_auth"));
    pageLayout->addWidget(rightsView, 1);
    m_notice = new QLabel(page);
    m_notice->setObjectName(QStringLiteral("label_noAuth"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->hide();
    pageLayout->addWidget(m_notice, 1);
    auto *bottomBar = new QWidget(page);
    bottomBar->setObjectName(QStringLiteral("widget_bottom"));
    bottomBar->setFixedHeight(60);
    bottomBar->setAttribute(Qt::WA_StyledBackground);
    bottomBar->setStyleSheet(QStringLiteral("QWidget#widget_bottom{border-top:1px solid rgb(212,212,212);}"
                                            "QPushButton{font: 14px \"微软雅黑\";}"));
    auto *bottom = new QHBoxLayout(bottomBar);
    bottom->setContentsMargins(45, 0, 25, 0);
    bottom->setSpacing(10);
    bottom->addStretch();
    m_cancel = new QPushButton(QStringLiteral("取消"), bottomBar);
    m_cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    m_cancel->setFixedSize(60, 30);
    m_save = new QPushButton(QStringLiteral("保存设置"), bottomBar);
    m_save->setObjectName(QStringLiteral("pushButton_sure"));
    m_save->setFixedHeight(30);
    for (QPushButton *button : {m_cancel, m_save}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QPushButton{background-color:white;border:1px solid rgb(221,221,221);color: rgb(58, 59, 51);"
            "border-radius:3px;padding:0px 8px;}"
            "QPushButton:hover{background-color: rgb(250, 250, 250);border-color:rgb(12,137,240);color:rgb(12,137,240);}"
            "QPushButton:disabled{color: rgb(180, 180, 180);}"));
        bottom->addWidget(button);
    }
    pageLayout->addWidget(bottomBar);
    m_pages->addWidget(page);
    layout->addWidget(m_pages, 1);
    // The rights view is made before the frame and only laid into its page
    // here: Qt keeps it where it was made in Tab's order, so that the buttons
    // under it would come first and the rights after them. They follow the
    // rights, as they stand.
    confirmLastInTabChain(rightsView, m_cancel);
    QWidget::setTabOrder(m_cancel, m_save);
}

QPushButton *SettingsWindowFrame::addTab(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text, m_column);
    button->setObjectName(objectName);
    button->setFixedHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(kPlainTabStyle));
    if (!m_tabKeys)
        m_tabKeys = new SettingsTabKeys(this);
    m_tabKeys->add(button);
    // Made after the tree and the rights page, the tab would come after them
    // in Tab's order, and the pages a window adds later after the tab: the
    // tabs come first, in their order, then the tree, the rights page and
    // the later pages. Qt takes an order that already holds round the
    // chain's circle as done: the first tab goes after the head first, then
    // the head after it.
    if (!m_tabs.isEmpty()) {
        QWidget::setTabOrder(m_tabs.last(), button);
    } else {
        QWidget *head = m_jobTree->headLabel();
        QWidget::setTabOrder(head, button);
        QWidget::setTabOrder(button, head);
        chainAfter(head, m_pages->widget(0));
    }
    // The tabs stand above the job tree's scroll area, the column's last item.
    m_columnLayout->insertWidget(m_columnLayout->count() - 1, button);
    m_tabs.append(button);
    return button;
}

void SettingsWindowFrame::markTab(QPushButton *current)
{
    markTabs(m_tabs, current);
}

void SettingsWindowFrame::markTabs(const QList<QPushButton *> &tabs, QPushButton *current)
{
    for (QPushButton *button : tabs)
        button->setStyleSheet(QString::fromLatin1(button == current ? kOpenTabStyle : kPlainTabStyle));
}

void SettingsWindowFrame::takeTabKeys(const QList<QPushButton *> &tabs)
{
    if (tabs.isEmpty())
        return;
    auto *keys = new SettingsTabKeys(tabs.first());
    for (QPushButton *tab : tabs)
        keys->add(tab);
}

void SettingsWindowFrame::attachRights(JobRightsEditor *rights, const QString &noRightsText,
                                       const std::function<void(const QVariantList &)> &showRights)
{
    connectRightsPage(rights, m_rightsView, m_notice, m_save, noRightsText, showRights);
}

void SettingsWindowFrame::connectRightsPage(JobRightsEditor *rights, QWidget *rightsView, QLabel *notice,
                                            QPushButton *save, const QString &noRightsText,
                                            const std::function<void(const QVariantList &)> &showRights)
{
    auto showNoticeText = [rightsView, notice](const QString &text) {
        rightsView->hide();
        notice->setText(text);
        notice->show();
    };
    // Nothing to save until a job's rights are in.
    save->setEnabled(false);
    connect(rights, &JobRightsEditor::loading, save, [save, showNoticeText] {
        save->setEnabled(false);
        showNoticeText(QString());
    });
    connect(rights, &JobRightsEditor::rightsReady, save,
            [rights, rightsView, notice, save, noRightsText, showRights,
             showNoticeText](const QVariantList &content, bool found) {
                if (found) {
                    showRights(content);
                    rights->noteFilled(rights->moduleCode(), rightsView);
                    notice->hide();
                    rightsView->show();
                } else {
                    // The page would still show the job before: show none
                    // instead. The save sends the rights as they came.
                    showNoticeText(noRightsText);
                }
                save->setEnabled(true);
            });
    connect(rights, &JobRightsEditor::loadFailed, save, [showNoticeText](const QString &reason) {
        showNoticeText(QStringLiteral("职位权限加载失败，请重新选择职位"));
        if (!reason.isEmpty())
            showWarning(reason);
    });
}

void SettingsWindowFrame::showNotice(const QString &text)
{
    m_rightsView->hide();
    m_notice->setText(text);
    m_notice->show();
}
