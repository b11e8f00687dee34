/*
 * Draws one app entry of the left bar and turns mouse input on it into signals; it changes no list
 * itself. The map given to setData is kept whole and travels in the signals and in the drag
 * payload, so whoever listens can find the entry again. A left press arms both a click and a drag,
 * and the distance moved before release decides which it becomes. A drop on an item reports the
 * dragged app together with this item's own, and the bar then reorders or inserts and hands the
 * rows their new maps.
 */
#include "shell/LeftNavAppItemView.h"
#include "core/JsonFields.h"

#include "apphost/AppNames.h"

#include "storage/BaseSqlObject.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/media/ImageShowLabel.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// One runner shared by all items, created empty on first use; while it is empty, mouseMoveEvent
// runs a real QDrag.
LeftNavAppItemView::DragRunner &dragRunner()
{
    static LeftNavAppItemView::DragRunner runner;
    return runner;
}

} // namespace

LeftNavAppItemView::LeftNavAppItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LeftNavAppItemView"));
    // The width splits into 12 + 56 + 12. The height takes a 5 margin, the 44 picture and the 25
    // name, 74 in all, and the stretch fills the other 11.
    setFixedSize(80, 85);
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
    setWindowTitle(QStringLiteral("Form"));
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    auto *widget_2 = new QWidget(this);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setFixedWidth(12);
    widget_2->setAcceptDrops(true);
    horizontalLayout->addWidget(widget_2);

    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAcceptDrops(true);
    auto *verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 5, 0, 0);
    auto *widget_3 = new QWidget(widget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setAcceptDrops(true);
    auto *gridLayout = new QGridLayout(widget_3);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    headImageLabel = new ImageShowLabel(widget_3);
    headImageLabel->setObjectName(QStringLiteral("headImageLabel"));
    headImageLabel->setFixedSize(44, 44);
    headImageLabel->setAcceptDrops(true);
    gridLayout->addWidget(headImageLabel, 0, 0);
    verticalLayout_2->addWidget(widget_3);
    // An app's name from the server shows as sent, cut with "…" to the bar's
    // width and whole in its tip.
    titlleLabel = new OmitLabel(widget);
    titlleLabel->setText(QStringLiteral("Domora"));
    titlleLabel->setObjectName(QStringLiteral("titlleLabel"));
    titlleLabel->setFixedHeight(25);
    titlleLabel->setAcceptDrops(true);
    titlleLabel->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";"));
    titlleLabel->setAlignment(Qt::AlignCenter);
    verticalLayout_2->addWidget(titlleLabel);
    verticalLayout_2->addStretch();
    horizontalLayout->addWidget(widget);

    auto *widget_4 = new QWidget(this);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    // As wide as the strip on the left and fixed, so hiding the marker inside it does not shift
    // the picture or the name.
    widget_4->setFixedWidth(12);
    widget_4->setAcceptDrops(true);
    auto *gridLayout_2 = new QGridLayout(widget_4);
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    widget_select = new QWidget(widget_4);
    widget_select->setObjectName(QStringLiteral("widget_select"));
    widget_select->setFixedSize(7, 13);
    widget_select->setAcceptDrops(true);
    widget_select->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_tag_arrow_right.png);"));
    gridLayout_2->addWidget(widget_select, 0, 0);
    horizontalLayout->addWidget(widget_4);

    // The menu runs from mousePressEvent; no context-menu event of our own.
    setContextMenuPolicy(Qt::CustomContextMenu);
    contextMenu = new QMenu(this);
    contextMenu->setStyleSheet(QStringLiteral(
        "QMenu{background-color:rgb(89,87,87);border: 1px solid rgb(24,137,240);}"
        "QMenu::item {font-size: 13px;color: rgb(225,225,225);background-color:rgb(89,87,87);"
        "padding:5px 15px 5px 15px;}QMenu::item:selected {background-color:rgb(235,110,36);}"
        "QMenu::item:pressed {border: 1px solid rgb(60,60,61);background-color: rgb(220,80,6);}"));
}

void LeftNavAppItemView::setData(const QVariantMap &map, bool selected)
{
    // LeftNavAppListWidget looks entries up by comparing whole maps, so the map must stay as it
    // was given: an altered field would make moves and removals find nothing.
    appData = map;
    headImageLabel->setBackgroundImage(jsonfields::text(map.value(QStringLiteral("picture"))), false, 0);
    titlleLabel->setOmitText(jsonfields::text(map.value(QStringLiteral("name"))));
    setSelected(selected);
}

void LeftNavAppItemView::setSelected(bool selected)
{
    widget_select->setVisible(selected);
}

bool LeftNavAppItemView::isSelected() const
{
    // Asks for the explicit hidden flag, not isVisible(), which would be false for a selected item
    // as long as its window is not shown.
    return !widget_select->isHidden();
}

void LeftNavAppItemView::setDragRunner(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

void LeftNavAppItemView::mousePressEvent(QMouseEvent *event)
{
    // The last drag leaves dragging set, so each press has to clear it or the next release would
    // not count as a click.
    dragging = false;
    dragArmed = false;
    QWidget::mousePressEvent(event);
    if (event->buttons() & Qt::LeftButton) {
        pressPos = event->pos();
        dragArmed = true;
    } else if ((event->buttons() & Qt::RightButton) && offersMenu()) {
        showContextMenu(QCursor::pos());
    }
}

bool LeftNavAppItemView::offersMenu() const
{
    const int app = jsonfields::number(appData.value(QStringLiteral("id")));
    // 21 is the entry the bar marks when no other is selected, and 999 is left out of the order it
    // stores.
    return app != 999 && app != 21;
}

void LeftNavAppItemView::showContextMenu(const QPoint &global)
{
    contextMenu->clear();
    auto *remove = new QAction(QStringLiteral("移除"), this);
    connect(remove, &QAction::triggered, this, [this]() { emit deleteThisItem(appData); });
    contextMenu->addAction(remove);
    // Blocks until the menu closes, and deleteThisItem is emitted from within, so the item must
    // outlive its own removal signal.
    contextMenu->exec(global);
}

void LeftNavAppItemView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!dragArmed || !(event->buttons() & Qt::LeftButton))
        return;
    // A hand that shakes a little while clicking still clicks: the drag
    // starts once the pointer has gone the platform's distance, once a press.
    if ((event->pos() - pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // Disarming first keeps further moves of the same press from starting a second drag, and
    // dragging stops the release from opening the app. With a platform distance of 10, a move by
    // (6, 3) sums to 9 and is still a click; (6, 4) reaches 10 and drags.
    dragArmed = false;
    dragging = true;
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("MoveAppNav"));
    // The app travels as JSON text and the html part only names the kind of drag; dropEvent reads
    // both back.
    mime->setText(BaseSqlObject().mapToJson(appData));
    if (dragRunner()) {
        dragRunner()(this, mime);
        return;
    }
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // The picture alone follows the pointer: (80 - 44) / 2 = 18 from the left, and 5 down for the
    // top margin of the layout.
    drag->setPixmap(grab(QRect((width() - headImageLabel->width()) / 2, 5, 44, 44)));
    drag->exec(Qt::MoveAction);
}

void LeftNavAppItemView::mouseReleaseEvent(QMouseEvent *event)
{
    dragArmed = false;
    if (event->button() == Qt::LeftButton && !dragging)
        emit clickItem(jsonfields::number(appData.value(QStringLiteral("id"))));
    // The slots of clickItem have already run here and the item is still in use, so they must not
    // delete it directly.
    QWidget::mouseReleaseEvent(event);
}

void LeftNavAppItemView::enterEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(221,221,221);"));
    QWidget::enterEvent(event);
}

void LeftNavAppItemView::leaveEvent(QEvent *event)
{
    // Clears the whole style sheet of the item, so a lasting style set on the item itself would be
    // lost after the first hover.
    setStyleSheet(QString());
    QWidget::leaveEvent(event);
}

bool LeftNavAppItemView::isKnownApp(const QVariantMap &app)
{
    // An app the program has a page or an entry for, by its server id.
    int value = 0;
    // An id of 0 or below fails before the lookup. The upper bound relies on the order of the
    // APPName values: one placed after APP_APPCenter is refused.
    return jsonfields::readWhole(QJsonValue::fromVariant(app.value(QStringLiteral("id"))), &value) && value > 0
           && serverIdToAppName(value) <= APP_APPCenter;
}

void LeftNavAppItemView::dragEnterEvent(QDragEnterEvent *event)
{
    const QString kind = event->mimeData()->html();
    // Only drags of this program: another program's drop could add anything.
    if (event->source() && (kind == QLatin1String("MoveAppNav") || kind == QLatin1String("AddAppNav"))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
    QWidget::dragEnterEvent(event);
}

void LeftNavAppItemView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
}

void LeftNavAppItemView::dropEvent(QDropEvent *event)
{
    const QString kind = event->mimeData()->html();
    const QVariantMap map = BaseSqlObject().jsonToVariantMap(event->mimeData()->text());
    // The bar moves the dragged entry to this item's index: with A, B, C, dropping C on A gives C,
    // A, B, and A on C gives B, C, A. An added app goes in before this item, so X on B gives A, X,
    // B, C.
    if (kind == QLatin1String("MoveAppNav"))
        emit changeTo(map, appData);
    else if (kind == QLatin1String("AddAppNav") && event->source() && isKnownApp(map))
        emit addTo(map, appData);
    QWidget::dropEvent(event);
}
