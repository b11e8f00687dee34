/*
 * Lays out three tabs over a stack of pages, each starting as a centred note. showPage() is the
 * single way to switch: the tab buttons and the constructor call it, and it keeps the stack and
 * the checked button in step. Page numbers run from 1 outside, stack indexes from 0 inside. The
 * third note is swapped for a real import page when that tab is opened and a factory for it is
 * registered, and a finished import is passed on as importMaterialSuccess().
 */
#include "QuickAddHouseWidget.h"

#include "apphost/MaterialPages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Titles and notes are matched by position, and the constructor's loop reads three of each; a new
// tab needs an entry in both arrays, a higher loop bound and a wider range in showPage().
const char *const kQuickPageTitles[] = {"网页房源秒录", "外部房源导入", "资料盘批量导入"};
const char *const kQuickPageNotes[] = {
    "从房源网页秒录房源暂未开放，敬请期待！",
    "从外部房源平台导入房源暂未开放，敬请期待！",
    "从Excel表批量导入资料盘暂未开放，敬请期待！",
};

const QString quickTabStyle = QStringLiteral(
    "QPushButton{color:rgb(140,140,140);border:none;border-bottom:3px solid white;font:14px \"微软雅黑\";}"
    "QPushButton:checked{color:rgb(12,145,235);border-bottom:3px solid rgb(12,145,235);}");

} // namespace

QuickAddHouseWidget::QuickAddHouseWidget(QWidget *parent, int startPage)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuickAddHouseWidget"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The id
    // selector below keeps the white from being applied to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#QuickAddHouseWidget{background:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 20);

    auto *tabs = new QHBoxLayout;
    tabs->addStretch();
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("stackedWidget"));
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(kQuickPageTitles[i]), this);
        button->setObjectName(QStringLiteral("pageButton_%1").arg(i + 1));
        button->setCheckable(true);
        button->setFlat(true);
        button->setMinimumSize(110, 36);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(quickTabStyle);
        // The index is captured by value, since the loop variable is gone by the time of the
        // click.
        connect(button, &QPushButton::clicked, this, [this, i] { showPage(i + 1); });
        tabs->addWidget(button);
        pageButtons << button;

        auto *page = new QWidget(pages);
        auto *pageLayout = new QVBoxLayout(page);
        auto *note = new QLabel(QString::fromUtf8(kQuickPageNotes[i]), page);
        note->setObjectName(QStringLiteral("noteLabel"));
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("color:rgb(120,120,120);font:15px \"微软雅黑\";"));
        pageLayout->addStretch();
        pageLayout->addWidget(note);
        pageLayout->addStretch();
        pages->addWidget(page);
    }
    tabs->addStretch();
    layout->addLayout(tabs);
    layout->addWidget(pages, 1);

    auto *closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFixedSize(90, 32);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;background:rgb(12,145,235);border:none;border-radius:4px;font:14px \"微软雅黑\";}"
        "QPushButton:hover{background:rgb(40,160,240);}"));
    connect(closeButton, &QPushButton::clicked, this, &QuickAddHouseWidget::closeWidget);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton);
    bottom->addStretch();
    layout->addLayout(bottom);

    // Has to come last: showPage() uses the stack and the buttons made above.
    showPage(startPage);
}

void QuickAddHouseWidget::showPage(int page)
{
    if (page < 1 || page > 3)
        page = 1;
    // Done before the index is set, because swapping the widgets can change which page is current;
    // setCurrentIndex() then settles it.
    if (page == 3)
        ensureImportPage();
    pages->setCurrentIndex(page - 1);
    // The buttons are checkable but not in an exclusive group. Clicking the open tab unchecks it
    // first, and this loop checks it again; setChecked() emits no clicked(), so it does not call
    // back here.
    for (int i = 0; i < pageButtons.size(); ++i)
        pageButtons.at(i)->setChecked(i == page - 1);
}

int QuickAddHouseWidget::currentPageNumber() const
{
    return pages->currentIndex() + 1;
}

void QuickAddHouseWidget::ensureImportPage()
{
    const MaterialPages registered = materialPages();
    // The import page is made once. Without a factory the note stays, and the next opening of the
    // tab asks again.
    if (importPage || !registered.createImportPage)
        return;
    importPage = registered.createImportPage(pages, [this](const QString &note) {
        // The dialog closes on success: what the page still had to say goes
        // into the success tip.
        emit importMaterialSuccess(QStringLiteral("导入资料盘成功！") + note);
    });
    importPage->setObjectName(QStringLiteral("importMaterialPage"));
    // In place of the note page: the tab keeps its index.
    QWidget *note = pages->widget(2);
    // The new page takes index 2 and pushes the note to 3; removing the note then restores the
    // count of three.
    pages->insertWidget(2, importPage);
    pages->removeWidget(note);
    // removeWidget() takes a page out of the stack without deleting it.
    note->deleteLater();
}
