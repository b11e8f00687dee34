/*
 * Builds the filter bar, row list and paging bar of an estate list page, and turns clicks in the
 * paging bar into page requests. A page first calls buildEstateListBars(), then hands the returned
 * pointers to wireEstatePaging() together with its own EstatePaging and a load function. A step
 * only notes the wanted page in paging->next and calls load; the page on show changes when the
 * reply is accepted, after which showEstatePaging() writes the new state into the bar. The price
 * check and the row texts stand apart from that cycle.
 */
#include "EstateListBars.h"
#include "storage/CommunityMessage_DataSqlTable.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/RangeWarning.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/FieldUnit.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/lists/ScrollListWidget.h"
#include "CommunityMessageListView.h"
#include "widgets/keyboard/RowKeys.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char kComboStyle[] =
    "QComboBox{color:rgb(60,60,60);border:1px solid rgb(221,221,221);border-radius:3px;padding-left:5px;"
    "font:13px \"微软雅黑\";}QComboBox::drop-down{width:30px;border-left:1px solid rgb(235,235,235);}"
    // A styled drop-down loses the native arrow: the picture stands in for it.
    "QComboBox::down-arrow{image:url(://res/icon_xiala.png);}"
    "QComboBox QAbstractItemView QScrollBar:vertical{width:4px;background:transparent;}"
    "QComboBox QAbstractItemView QScrollBar::handle:vertical{background:rgb(200,200,200);border-radius:2px;}";
const char kBoxStyle[] = "background:white;border:1px solid rgb(12,145,235);border-radius:3px;";
// The four steps read as one strip: the outer ends rounded, the inner
// borders drawn once.
const char kStepStyle[] = "color:rgb(12,145,235);background:white;border:1px solid rgb(221,221,221);";
// These pieces are appended to kStepStyle and must come after it, because the later border rule
// wins. Between "<<" and "上一页" the line is the left border of "上一页"; "下一页" keeps both of its sides
// and so draws the other two inner lines.
const char kLastTenStyle[] = "border-right:none;border-top-left-radius:4px;border-bottom-left-radius:4px;";
const char kLastStyle[] = "border-right:none;";
const char kNextTenStyle[] = "border-left:none;border-top-right-radius:4px;border-bottom-right-radius:4px;";

// The box takes any text: the readers of it sort out what is no number through numberOf().
QLineEdit *pageBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(35, 30);
    box->setAlignment(Qt::AlignCenter);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setStyleSheet(QLatin1String(kBoxStyle));
    return box;
}

// Minimum and maximum height are both 35, so the four buttons line up as one strip; only the width
// may grow. sides is added last so that it can override the common border.
QPushButton *stepButton(QWidget *parent, const char *name, const QString &text, int minWidth, const char *sides = "")
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setMinimumSize(minWidth, 35);
    button->setMaximumHeight(35);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QLatin1String(kStepStyle) + QLatin1String(sides));
    return button;
}

// Anything that is no int gives 0, including an empty text and one too large for an int: " 12 "
// gives 12, "abc" and "99999999999" give 0. Both callers rely on 0 lying outside their range: the
// page size ignores it, the jump turns it into page 1.
int numberOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// The widgets belong to page through Qt's parent chain; the returned struct only points at them,
// so it may be copied but must not be used after page is gone. page must not have a layout yet,
// since Qt refuses a second one.
EstateListBars buildEstateListBars(QWidget *page, bool withAllChoose)
{
    EstateListBars bars;
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 0, 10, 10);

    bars.filterBar = new QWidget(page);
    bars.filterBar->setObjectName(QStringLiteral("widget_2"));
    bars.filterBar->setFixedHeight(60);
    bars.filterBar->setStyleSheet(QStringLiteral("QWidget{font:14px \"微软雅黑\";}QLabel{color:rgb(60,60,60);}"));
    auto *filter = new QHBoxLayout(bars.filterBar);
    filter->setSpacing(10);
    filter->setContentsMargins(0, 0, 0, 0);
    bars.district = new CustomComboBox(bars.filterBar);
    bars.district->setObjectName(QStringLiteral("comboBox_quYu"));
    bars.area = new CustomComboBox(bars.filterBar);
    bars.area->setObjectName(QStringLiteral("comboBox_pianQu"));
    for (CustomComboBox *box : {bars.district, bars.area}) {
        box->setMinimumWidth(120);
        box->setMaximumHeight(35);
        box->setStyleSheet(QLatin1String(kComboStyle));
        filter->addWidget(box);
    }
    bars.name = new QLineEdit(bars.filterBar);
    bars.name->setObjectName(QStringLiteral("xiaoQuNameLineEdit"));
    bars.name->setPlaceholderText(QStringLiteral("小区名称"));
    bars.name->setMaximumSize(180, 35);
    bars.name->setMinimumHeight(35);
    bars.name->setContextMenuPolicy(Qt::NoContextMenu);
    bars.name->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    filter->addWidget(bars.name);

    auto *priceBox = new QWidget(bars.filterBar);
    priceBox->setObjectName(QStringLiteral("widget_3"));
    priceBox->setMaximumHeight(35);
    // The id selector keeps the border on the frame alone; a bare rule would be inherited by each
    // label and field in it.
    priceBox->setStyleSheet(QStringLiteral("#widget_3{border:1px solid rgb(221,221,221);}"));
    auto *price = new QHBoxLayout(priceBox);
    price->setSpacing(0);
    // One pixel on each side keeps the grey labels from covering the frame's border.
    price->setContentsMargins(1, 1, 1, 1);
    // Both helpers append to the row as they create, so the order of the calls below is the order
    // on screen.
    auto label = [priceBox, price](const char *name, const QString &text, int width, bool grey) {
        auto *l = new QLabel(text, priceBox);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(width);
        l->setAlignment(Qt::AlignCenter);
        if (grey)
            l->setStyleSheet(QStringLiteral("background-color:rgb(221,221,221);"));
        price->addWidget(l);
        return l;
    };
    auto edit = [priceBox, price](const char *name) {
        auto *e = new QLineEdit(priceBox);
        e->setObjectName(QLatin1String(name));
        e->setMaximumWidth(50);
        e->setAlignment(Qt::AlignCenter);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setStyleSheet(QStringLiteral("border:0px;"));
        // Whole yuan a square metre.
        acceptCounts(e);
        price->addWidget(e);
        return e;
    };
    label("label", QStringLiteral("均价"), 45, true);
    bars.priceUp = edit("priceUpLineEdit");
    unitFocusesField(label("label_2", QStringLiteral("元"), 20, false), bars.priceUp);
    label("label_3", QStringLiteral("-"), 15, true);
    bars.priceDown = edit("priceDownLineEdit");
    unitFocusesField(label("label_4", QStringLiteral("元"), 20, false), bars.priceDown);
    filter->addWidget(priceBox);

    bars.search = new QPushButton(QIcon(QStringLiteral(":/res/icon_whiteSearchr.png")), QStringLiteral("搜索"), bars.filterBar);
    bars.search->setIconSize(QSize(18, 18));
    bars.search->setObjectName(QStringLiteral("searchButton"));
    bars.search->setFlat(true);
    bars.search->setMinimumSize(65, 35);
    bars.search->setMaximumWidth(100);
    bars.search->setCursor(Qt::PointingHandCursor);
    bars.search->setFocusPolicy(Qt::ClickFocus);
    bars.search->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;background-color:rgb(68,153,255);border-radius:5px;padding-bottom:3px;font:14px \"微软雅黑\";}"
        "QPushButton:hover{background-color:rgb(44,137,255);}"
        "QPushButton:pressed{background-color:rgb(14,135,228);padding-left:3px;padding-top:3px;}"));
    filter->addWidget(bars.search);
    filter->addStretch(1);
    layout->addWidget(bars.filterBar);

    bars.list = new ScrollListWidget(page);
    bars.list->setObjectName(QStringLiteral("listWidget"));
    bars.list->setStyleSheet(QStringLiteral("border:0px;"));
    // Return opens the estate marked (in choosing, ticks it) as a click on its row does.
    openRowsByKeys(bars.list, [list = bars.list](int row) {
        // A row that is no CommunityMessageListView casts to null and is passed over.
        if (auto *estate = qobject_cast<CommunityMessageListView *>(list->items().value(row)))
            estate->clickThisWidget();
    });
    // The list alone has a stretch, so it takes all the height that the two bars of 60 pixels
    // leave.
    layout->addWidget(bars.list, 1);

    bars.pageBar = new QWidget(page);
    bars.pageBar->setObjectName(QStringLiteral("pageWidget"));
    bars.pageBar->setFixedHeight(60);
    bars.pageBar->setAttribute(Qt::WA_StyledBackground);
    // The list pages paint their widgets white: the bar's texts are
    // transparent, so its grey shows under them too.
    bars.pageBar->setStyleSheet(
        QStringLiteral("#pageWidget{background-color:rgb(245,245,245);border-radius:6px;}QWidget{font:13px \"微软雅黑\";}"
                       "QLabel,QCheckBox{background-color:transparent;}"));
    auto *paging = new QHBoxLayout(bars.pageBar);
    paging->setSpacing(0);
    paging->setContentsMargins(10, 0, 50, 0);
    // Without this branch bars.allChoose stays null, so code shared by both kinds of page has to
    // test it before use.
    if (withAllChoose) {
        bars.allChoose = new QCheckBox(QStringLiteral("全选当前页 "), bars.pageBar);
        bars.allChoose->setObjectName(QStringLiteral("checkBox_allChoose"));
        bars.allChoose->setCursor(Qt::PointingHandCursor);
        bars.allChoose->setStyleSheet(QStringLiteral(
            "QCheckBox{color:rgb(60,60,60);font:14px \"微软雅黑\";padding-right:20px;}"
            "QCheckBox::indicator{width:20px;height:20px;}"
            "QCheckBox::indicator:unchecked{image:url(:/res/icon_tag_unchecked.png);}"
            "QCheckBox::indicator:checked{image:url(:/res/icon_tag_checked.png);}"));
        // Starts hidden; the page that offers ticking has to show it.
        bars.allChoose->hide();
        paging->addWidget(bars.allChoose);
    }
    auto *perPage = new QLabel(QStringLiteral("每页 "), bars.pageBar);
    perPage->setObjectName(QStringLiteral("label_7"));
    paging->addWidget(perPage);
    bars.pageNum = pageBox(bars.pageBar, "pageNumEdit");
    paging->addWidget(bars.pageNum);
    // Stands until the first load is shown; showEstatePaging() then replaces the whole text with
    // the same wording and real numbers.
    bars.pageDes = new QLabel(QStringLiteral(" 条，共0页，共计0条，当前第 "), bars.pageBar);
    bars.pageDes->setObjectName(QStringLiteral("pageDesLabel"));
    paging->addWidget(bars.pageDes);
    bars.currentPage = pageBox(bars.pageBar, "currentPageIndexEdit");
    paging->addWidget(bars.currentPage);
    auto *pageWord = new QLabel(QStringLiteral(" 页 "), bars.pageBar);
    pageWord->setObjectName(QStringLiteral("label_12"));
    pageWord->setAlignment(Qt::AlignCenter);
    paging->addWidget(pageWord);
    bars.jump = new QPushButton(QStringLiteral("跳转"), bars.pageBar);
    bars.jump->setObjectName(QStringLiteral("jumpBtn"));
    bars.jump->setMinimumSize(65, 30);
    bars.jump->setMaximumWidth(70);
    bars.jump->setCursor(Qt::PointingHandCursor);
    bars.jump->setStyleSheet(QStringLiteral("color:white;background-color:rgb(92,185,92);border-radius:5px;"));
    paging->addWidget(bars.jump);
    paging->addStretch(1);
    bars.lastTen = stepButton(bars.pageBar, "lastTenPushButton", QStringLiteral("<<"), 25, kLastTenStyle);
    bars.lastPage = stepButton(bars.pageBar, "lastPage", QStringLiteral("上一页"), 65, kLastStyle);
    bars.nextPage = stepButton(bars.pageBar, "nextPage", QStringLiteral("下一页"), 65);
    bars.nextTen = stepButton(bars.pageBar, "nextTenPushButton", QStringLiteral(">>"), 25, kNextTenStyle);
    // Left to right as the border pieces expect: another order would double some inner lines and
    // leave others out.
    for (QPushButton *button : {bars.lastTen, bars.lastPage, bars.nextPage, bars.nextTen})
        paging->addWidget(button);
    layout->addWidget(bars.pageBar);
    return bars;
}

bool warnReversedPrice(const EstateListBars &bars)
{
    // The catalogue searches by a bound of whole yuan above 0 only; what
    // else the fields hold is no bound.
    const auto bound = [](const QLineEdit *edit) {
        bool ok = false;
        const qint64 yuan = edit->text().trimmed().toLongLong(&ok);
        // The text is rebuilt from the number, so blanks and leading zeros go: " 08000 " becomes
        // "8000". "0", an empty field and a number too large for 64 bits all become an empty text.
        return ok && yuan > 0 ? QString::number(yuan) : QString();
    };
    return warnReversedRange(bars.priceUp, QStringLiteral("均价"), bound(bars.priceUp), bound(bars.priceDown));
}

// paging is kept as a bare pointer in each connection, so it must live as long as owner, whose end
// removes the connections. load is copied into each of them and must not be empty. Call it once
// for a set of bars: a second call would make one click load twice.
void wireEstatePaging(QObject *owner, const EstateListBars &bars, EstatePaging *paging, std::function<void()> load)
{
    // Sizes below 1 would divide by zero and read nothing: they are ignored
    // like those above 20.
    QObject::connect(bars.pageNum, &QLineEdit::textChanged, owner, [paging](const QString &text) {
        // Runs on each keystroke and loads nothing: typing 15 sets the size to 1 and then to 15,
        // and the next load uses it. Until a reply brings a new total, paging->count still belongs
        // to the earlier size.
        const int size = numberOf(text);
        if (size >= 1 && size <= 20)
            paging->size = size;
    });
    QObject::connect(bars.lastTen, &QPushButton::clicked, owner, [paging, load] {
        // Stops at the first page instead of refusing: from 25 it goes to 15, from 11 to 1, and
        // from 2 to 10 also to 1. Only page 1 itself gives the warning.
        if (paging->index > 10) {
            paging->next = paging->index - 10;
        } else if (paging->index < 2) {
            showWarning(QStringLiteral("当前已经是第一页了"));
            return;
        } else {
            paging->next = 1;
        }
        load();
    });
    QObject::connect(bars.lastPage, &QPushButton::clicked, owner, [paging, load] {
        if (paging->index < 2) {
            showWarning(QStringLiteral("当前已经是第一页了"));
            return;
        }
        // index is left alone until the reply is accepted. Two quick clicks on page 3 therefore
        // both ask for page 2, and a failed load leaves the numbering where it was.
        paging->next = paging->index - 1;
        load();
    });
    QObject::connect(bars.nextPage, &QPushButton::clicked, owner, [paging, load] {
        // Before the first load count is 0, so page 1 already counts as the last one and the click
        // only warns.
        if (paging->index >= paging->count) {
            showWarning(QStringLiteral("当前已经是最后一页了"));
            return;
        }
        paging->next = paging->index + 1;
        load();
    });
    QObject::connect(bars.nextTen, &QPushButton::clicked, owner, [paging, load] {
        // Unlike "<<" this does not stop at the end but refuses: with 12 pages, page 2 goes to 12,
        // while page 3 would need 13 and stays.
        if (paging->index + 10 > paging->count) {
            showWarning(QStringLiteral("超出最大页数！"));
            return;
        }
        paging->next = paging->index + 10;
        load();
    });
    // The pointer is copied out because the lambda outlives this call, while bars is only a
    // reference to the caller's struct.
    QLineEdit *current = bars.currentPage;
    QObject::connect(bars.jump, &QPushButton::clicked, owner, [paging, load, current] {
        // Has to be read before the box is reset below, or the typed page would be lost. An empty
        // box, a word, 0 and a negative number all mean page 1.
        const int page = qMax(1, numberOf(current->text()));
        // The box shows the page on show until a reply shows another.
        current->setText(QString::number(paging->index));
        // With no pages at all even page 1 is beyond the end and warns. Jumping to the page
        // already on show is allowed and loads it again.
        if (page > paging->count) {
            showWarning(QStringLiteral("超出最大页数！"));
            return;
        }
        paging->next = page;
        load();
    });
}

// Call it after accept() and setTotal(), since it only prints what paging holds. With 23 rows at 5
// a page, setTotal() gives 4 full pages and one for the remaining 3, so the text reads 共5页，共计23条.
void showEstatePaging(const EstateListBars &bars, const EstatePaging &paging, qint64 total)
{
    // Setting the text fires textChanged, and so the size rule of wireEstatePaging(); it reads
    // back the same size, which changes nothing.
    bars.pageNum->setText(QString::number(paging.size));
    bars.pageDes->setText(QStringLiteral(" 条，共%1页，共计%2条，当前第 ").arg(paging.count).arg(total));
    bars.currentPage->setText(QString::number(paging.index));
}

namespace estatetext {

QString priceNumber(const QVariant &value)
{
    // The row shows the price as the estate store keeps it.
    return CommunityMessage_DataSqlTable::priceText(value);
}

QString referenceMonth()
{
    const int month = QDate::currentDate().month();
    // January wraps to 12, as 1 - 1 would give month 0; in June the text starts with 5月. The month
    // comes from the computer's local date.
    return QStringLiteral("%1月二手房参考价").arg(month == 1 ? 12 : month - 1);
}

QString escaped(const QString &text)
{
    // Markup characters become entities, so a name holding angle brackets is shown as typed. Apply
    // it once, when the text goes into the label: a second pass would show the entities
    // themselves.
    return text.toHtmlEscaped();
}

} // namespace estatetext
