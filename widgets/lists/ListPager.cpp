#include "ListPager.h"

#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The four step buttons join into one strip: the outer ends rounded, the
// inner joins drawn by one border each.
QPushButton *pagerStepButton(const QString &text, const QString &name, QWidget *parent, int minWidth,
                             const char *borders)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(minWidth, 35);
    button->setStyleSheet(QStringLiteral("QPushButton{color: rgb(12,145,235);background:white;"
                                         "border:1px solid rgb(221,221,221);font: 13px \"微软雅黑\";%1}")
                              .arg(QLatin1String(borders)));
    return button;
}

} // namespace

ListPager::ListPager(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageWidget"));
    setMinimumHeight(40);
    setMaximumHeight(60);
    setAttribute(Qt::WA_StyledBackground);
    // The labels stay see-through: the workbench gives every widget of its
    // pages a white background, which would cut white holes into the grey bar.
    // The bar's font reaches its boxes and 跳转 too.
    setStyleSheet(QStringLiteral("#pageWidget{background-color: rgb(245,245,245);border-radius:6px;}"
                                 "QLabel{font: 13px \"微软雅黑\";background:transparent;}"
                                 "QLineEdit, QPushButton#jumpBtn{font: 13px \"微软雅黑\";}"));
    auto *bar = new QHBoxLayout(this);
    bar->setObjectName(QStringLiteral("horizontalLayout_8"));
    // No gaps between the parts, so the four steps join; the style's own
    // margins but 50 px free at the right end.
    bar->setSpacing(0);
    QMargins margins = bar->contentsMargins();
    margins.setRight(50);
    bar->setContentsMargins(margins);
    auto *label_7 = new QLabel(QStringLiteral("每页 "), this);
    label_7->setObjectName(QStringLiteral("label_7"));
    m_pageSizeEdit = new QLineEdit(this);
    m_pageSizeEdit->setObjectName(QStringLiteral("pageNumEdit"));
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("pageDesLabel"));
    m_pageIndexEdit = new QLineEdit(this);
    m_pageIndexEdit->setObjectName(QStringLiteral("currentPageIndexEdit"));
    for (QLineEdit *edit : {m_pageSizeEdit, m_pageIndexEdit}) {
        edit->setFixedWidth(35);
        edit->setMinimumHeight(30);
        edit->setAlignment(Qt::AlignCenter);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setStyleSheet(QStringLiteral("QLineEdit{background:white;border:1px solid rgb(12,145,235);border-radius:3px;}"));
    }
    // A letter in either box is refused and said, never dropped unseen.
    acceptPageSize(m_pageSizeEdit);
    acceptPageNumber(m_pageIndexEdit);
    auto *label_12 = new QLabel(QStringLiteral(" 页 "), this);
    label_12->setObjectName(QStringLiteral("label_12"));
    label_12->setAlignment(Qt::AlignCenter);
    auto *jumpBtn = new QPushButton(QStringLiteral("跳转"), this);
    jumpBtn->setObjectName(QStringLiteral("jumpBtn"));
    jumpBtn->setFlat(true);
    jumpBtn->setMinimumSize(65, 30);
    jumpBtn->setMaximumWidth(70);
    jumpBtn->setCursor(Qt::PointingHandCursor);
    jumpBtn->setFocusPolicy(Qt::ClickFocus);
    jumpBtn->setStyleSheet(QStringLiteral("QPushButton{color:white;background: rgb(92,185,92);border:0px;border-radius:5px;}"));
    auto *lastTen = pagerStepButton(QStringLiteral("<<"), QStringLiteral("lastTenPushButton"), this, 25,
                                    "border-right:0px;border-top-left-radius:4px;border-bottom-left-radius:4px;");
    auto *last = pagerStepButton(QStringLiteral("上一页"), QStringLiteral("lastPage"), this, 65, "border-right:0px;");
    auto *next = pagerStepButton(QStringLiteral("下一页"), QStringLiteral("nextPage"), this, 65, "");
    auto *nextTen = pagerStepButton(QStringLiteral(">>"), QStringLiteral("nextTenPushButton"), this, 25,
                                    "border-left:0px;border-top-right-radius:4px;border-bottom-right-radius:4px;");
    for (QWidget *part : std::initializer_list<QWidget *>{label_7, m_pageSizeEdit, m_description, m_pageIndexEdit,
                                                           label_12, jumpBtn})
        bar->addWidget(part);
    bar->addStretch();
    for (QWidget *part : std::initializer_list<QWidget *>{lastTen, last, next, nextTen})
        bar->addWidget(part);

    connect(lastTen, &QPushButton::clicked, this, &ListPager::lastTenPage);
    connect(last, &QPushButton::clicked, this, &ListPager::lastPage);
    connect(next, &QPushButton::clicked, this, &ListPager::nextPage);
    connect(nextTen, &QPushButton::clicked, this, &ListPager::nextTenPage);
    connect(jumpBtn, &QPushButton::clicked, this, &ListPager::jumpPage);
    // 跳转 takes no keyboard focus: Return in the page box is its key.
    pressOnReturn(m_pageIndexEdit, jumpBtn);
    showState();
}

void ListPager::setRules(const Rules &rules)
{
    m_rules = rules;
    if (m_rules.typedSizeMax > 0) {
        acceptWholeUpTo(m_pageSizeEdit, m_rules.typedSizeMax);
        connect(m_pageSizeEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
            bool ok = false;
            const int size = text.trimmed().toInt(&ok);
            if (ok && size >= 1 && size <= m_rules.typedSizeMax)
                setNextPageSize(size);
        }, Qt::UniqueConnection);
    }
}

QLabel *ListPager::addMiddleLabel(const QString &objectName, int gapAfterJump)
{
    if (m_middle)
        return m_middle;
    auto *bar = static_cast<QHBoxLayout *>(layout());
    m_middle = new QLabel(this);
    m_middle->setObjectName(objectName);
    m_middle->setTextFormat(Qt::PlainText);
    const int jump = bar->indexOf(findChild<QPushButton *>(QStringLiteral("jumpBtn")));
    if (gapAfterJump >= 0) {
        // A fixed gap after the jump, the label, then the bar's stretch.
        bar->insertSpacing(jump + 1, gapAfterJump);
        bar->insertWidget(jump + 2, m_middle);
    } else {
        // After the jump's stretch: the label, then a stretch of its own.
        bar->insertWidget(jump + 2, m_middle);
        bar->insertStretch(jump + 3);
    }
    return m_middle;
}

void ListPager::setPageIndex(int page)
{
    m_pages.show(page);
    m_nextPage = 0;
    showState();
}

void ListPager::setNextPage(int page)
{
    m_nextPage = qMax(1, page);
}

int ListPager::askPage()
{
    const int page = m_nextPage > 0 ? m_nextPage : m_pages.shown();
    m_nextPage = 0;
    return m_pages.ask(page);
}

void ListPager::setPageSize(int size)
{
    m_pageSize = qMax(1, size);
    if (m_askedPageSize > 0)
        m_askedPageSize = m_pageSize;
    recount();
}

int ListPager::askPageSize()
{
    m_askedPageSize = m_pageSize;
    return m_askedPageSize;
}

void ListPager::setNextPageSize(int size)
{
    m_pageSize = qMax(1, size);
}

void ListPager::setTotal(qint64 total)
{
    m_pages.accept();
    m_totalCount = qMax<qint64>(0, total);
    recount();
}

void ListPager::recount()
{
    const qint64 size = askedPageSize();
    m_pageCount = m_totalCount / size + (m_totalCount % size > 0 ? 1 : 0);
    showState();
}

void ListPager::showState()
{
    m_pageSizeEdit->setText(QString::number(m_pageSize));
    m_description->setText(QStringLiteral(" 条，共%1页，共计%2条，当前第 ").arg(m_pageCount).arg(m_totalCount));
    m_pageIndexEdit->setText(QString::number(m_pages.shown()));
}

void ListPager::moveTo(int page)
{
    // Shown only when the list accepts the page's reply.
    m_nextPage = page;
    emit pageChosen(page);
}

void ListPager::lastTenPage()
{
    if (m_rules.warnBackTenOnFirst && m_pages.shown() <= 1) {
        showWarning(m_rules.firstPage);
        return;
    }
    moveTo(m_pages.shown() >= 11 ? m_pages.shown() - 10 : 1);
}

void ListPager::lastPage()
{
    if (m_pages.shown() <= 1) {
        showWarning(m_rules.firstPage);
        return;
    }
    moveTo(m_pages.shown() - 1);
}

void ListPager::nextPage()
{
    if (m_pages.shown() >= m_pageCount) {
        showWarning(m_rules.lastPage);
        return;
    }
    moveTo(m_pages.shown() + 1);
}

void ListPager::nextTenPage()
{
    if (qint64(m_pages.shown()) + 10 > m_pageCount) {
        showWarning(m_rules.noTenMore);
        return;
    }
    moveTo(m_pages.shown() + 10);
}

void ListPager::jumpPage()
{
    bool ok = false;
    int page = m_pageIndexEdit->text().trimmed().toInt(&ok);
    // The box shows the page on show: a refused jump, or one whose reply
    // fails, leaves no typed number beside rows of another page. An accepted
    // reply shows its own page there.
    showState();
    if (m_rules.jumpBelowOneIsFirst && (!ok || page < 1)) {
        ok = true;
        page = 1;
    }
    if (!ok || page < 1 || page > m_pageCount) {
        showWarning(m_rules.badJump);
        return;
    }
    moveTo(page);
}
