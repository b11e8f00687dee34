/*
 * Builds a table cell with two stacked pages: page 0 shows seven role icons and a completion rate,
 * page 1 a note that team cooperation is not supported. The roles table drives both the
 * construction of the icons and their later update, and the shared index ties the table, m_icons
 * and the people passed to setContent() together. setContent() brings page 0 to the front and
 * setReadMarkShown() page 1. The read mark belongs to the cell as a whole and is set by both.
 */
#include "HouseBookXieZuoItemView.h"

#include "HouseTableItemWidget.h"
#include "XieZuoItemView.h"

#include "core/AppGlobals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QStackedWidget>

namespace {
struct Role
{
    const char *objectName;
    const char *key;       // picture name part
    const char *open;      // hover text while nobody holds the role
    const char *holder;    // "录入人" …
};

// The order matters: setContent() lists its people in the same sequence, so moving a row here
// alone would show one role's holder on another role's icon.
const Role roles[] = {
    {"label_add", "add", "待录入", "录入人"},
    {"label_modify", "modify", "待维护", "维护人"},
    {"label_weituo", "weituo", "待委托", "委托人"},
    {"label_shikan", "shikan", "待实勘", "实勘人"},
    {"label_key", "key", "待钥匙", "钥匙人"},
    {"label_dujia", "dujia", "待独家代理", "独家代理人"},
    {"label_complete", "complete", "待成交", "成交人"},
};

QString openStyle(const Role &role)
{
    // The picture for an unfilled role; the key "add" gives :/res/xiezuo_add_null.png. The
    // constructor uses it as the starting state, and setContent() returns to it when a role has no
    // holder.
    return QStringLiteral("border-image: url(:/res/xiezuo_%1_null.png);").arg(QLatin1String(role.key));
}
} // namespace

HouseBookXieZuoItemView::HouseBookXieZuoItemView(int row, QWidget *parent)
    : TableRowCellWidget(row, parent)
{
    setObjectName(QStringLiteral("HouseBookXieZuoItemView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(220, 37);
    // A QWidget subclass without its own painting draws a style-sheet background only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));

    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(1, 1, 1, 1);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    horizontalLayout->addWidget(stackedWidget);

    auto *page = new QWidget(stackedWidget);
    page->setObjectName(QStringLiteral("page"));
    auto *horizontalLayout_2 = new QHBoxLayout(page);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(3);
    horizontalLayout_2->setContentsMargins(6, 0, 0, 0);
    auto *widget_2 = new QWidget(page);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setFixedHeight(26);
    widget_2->setAttribute(Qt::WA_StyledBackground);
    // The radius is half the fixed height of 26, which makes the frame's ends round. Inside it,
    // the seven icons, six gaps and two side margins take 112 + 18 + 12 = 142 pixels.
    widget_2->setStyleSheet(QStringLiteral("border:1px solid rgb(212,212,212);\nborder-radius:13px;"));
    auto *horizontalLayout_3 = new QHBoxLayout(widget_2);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(3);
    horizontalLayout_3->setContentsMargins(6, 0, 6, 0);
    for (const Role &role : roles) {
        auto *icon = new XieZuoItemView(widget_2);
        icon->setObjectName(QLatin1String(role.objectName));
        icon->setFixedSize(16, 16);
        icon->setCursor(Qt::PointingHandCursor);
        icon->setStyleSheet(openStyle(role));
        horizontalLayout_3->addWidget(icon);
        // Appended in table order, since setContent() finds each icon by its index and not by its
        // object name.
        m_icons.append(icon);
    }
    horizontalLayout_2->addWidget(widget_2);
    label_rate = new QLabel(QStringLiteral("100%"), page);
    label_rate->setObjectName(QStringLiteral("label_rate"));
    label_rate->setFixedWidth(35);
    label_rate->setAlignment(Qt::AlignCenter);
    label_rate->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\";"));
    horizontalLayout_2->addWidget(label_rate);
    // The expanding spacer takes the spare width, so the icons and the rate stay at the left when
    // the column grows.
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    stackedWidget->addWidget(page);

    auto *page_2 = new QWidget(stackedWidget);
    page_2->setObjectName(QStringLiteral("page_2"));
    auto *horizontalLayout_4 = new QHBoxLayout(page_2);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(6, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("不支持团队协作"), page_2);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    horizontalLayout_4->addWidget(label);
    stackedWidget->addWidget(page_2);
    stackedWidget->setCurrentIndex(0);

    // The mark gets its place in resizeEvent(). Qt delivers the resize asked for above only when
    // the cell is about to be shown, so the pointer is set by then.
    m_readMark = createReadMark(this);
}

void HouseBookXieZuoItemView::setContent(RolePeople lururen, RolePeople weihuren, RolePeople weituoren,
                                         RolePeople shikanren, RolePeople yaoshiren, RolePeople dujiaren,
                                         RolePeople chengjiaoren, int rate, bool showReadMark)
{
    // Only turns the number into text; the overload below does the work, so both forms of the rate
    // give the same cell.
    setContent(lururen, weihuren, weituoren, shikanren, yaoshiren, dujiaren, chengjiaoren, QString::number(rate),
               showReadMark);
}

void HouseBookXieZuoItemView::setContent(RolePeople lururen, RolePeople weihuren, RolePeople weituoren,
                                         RolePeople shikanren, RolePeople yaoshiren, RolePeople dujiaren,
                                         RolePeople chengjiaoren, const QString &rate, bool showReadMark)
{
    // Needed when the cell was last used through setReadMarkShown(), which leaves page 1 in front.
    stackedWidget->setCurrentIndex(0);
    // The second percent sign has no digit after it and stays as it is: a rate of "85" becomes
    // "85%", which is also what rateText() returns.
    label_rate->setText(QStringLiteral("%1%").arg(rate));
    m_readMark->setVisible(showReadMark);
    const RolePeople people[] = {lururen, weihuren, weituoren, shikanren, yaoshiren, dujiaren, chengjiaoren};
    // The bound equals the number of rows in roles, of entries in people and of icons made by the
    // constructor; a new role has to be added to all of them.
    for (int i = 0; i < 7; ++i) {
        const Role &role = roles[i];
        const RolePeople &holder = people[i];
        XieZuoItemView *icon = m_icons.at(i);
        // The phone decides whether a role is held: a holder with a name but no phone is shown as
        // open.
        if (holder.phone.isEmpty()) {
            // The role texts are Chinese in plain char arrays and need decoding as UTF-8; the keys
            // are ASCII, for which QLatin1String is enough.
            icon->setHoverText(QString::fromUtf8(role.open));
            icon->setStyleSheet(openStyle(role));
            continue;
        }
        // The user's own roles get a separate picture set. For the key "add", a reviewed role
        // shows xiezuo_my_add.png when it is the user's and xiezuo_add.png when it is another's;
        // while review is false, the names end in _review.
        const QString mine = holder.phone == userKey ? QStringLiteral("_my") : QString();
        const QString key = QLatin1String(role.key);
        if (holder.review) {
            icon->setHoverText(QStringLiteral("%1：%2").arg(QString::fromUtf8(role.holder), holder.name));
            icon->setStyleSheet(QStringLiteral("border-image: url(:/res/xiezuo%1_%2.png);").arg(mine, key));
        } else {
            icon->setHoverText(QStringLiteral("%1：%2（待审核）").arg(QString::fromUtf8(role.holder), holder.name));
            icon->setStyleSheet(QStringLiteral("border-image: url(:/res/xiezuo%1_%2_review.png);").arg(mine, key));
        }
    }
}

void HouseBookXieZuoItemView::setReadMarkShown(bool showReadMark)
{
    // Page 1 has no icons or rate, so what setContent() last wrote stays on the hidden page, and
    // rateText() still returns it.
    stackedWidget->setCurrentIndex(1);
    m_readMark->setVisible(showReadMark);
}

QString HouseBookXieZuoItemView::rateText() const
{
    return label_rate->text();
}

int HouseBookXieZuoItemView::currentPage() const
{
    return stackedWidget->currentIndex();
}

void HouseBookXieZuoItemView::resizeEvent(QResizeEvent *event)
{
    // Keeps the mark's left edge 25 pixels from the right border, at x = 195 for a cell 220 wide.
    m_readMark->move(width() - 25, 0);
    TableRowCellWidget::resizeEvent(event);
}
