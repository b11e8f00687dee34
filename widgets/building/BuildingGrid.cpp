/*
 * Shows a building as units, floors and room tiles and sends the changes made on them. The page
 * requests the unit list and keeps one BuildingUnitView for each unit; that view makes a row for
 * each floor, and the row its tiles. Clicks and ticks climb the same chain by signals, from tile
 * to floor to unit to page. A change sent by a unit view ends in refreshList(), on which the page
 * loads the list again instead of patching what it shows. The shared settings supply the states,
 * the server paths and the right to edit.
 */
#include "BuildingGrid.h"
#include "widgets/controls/LiteralText.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomMenuView.h"
#include "widgets/requests/FormSender.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/TileKeys.h"

#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"

#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// One runner serves all grids. It lives inside the function, so it is made on first use, whenever
// that is.
GridMenuRunner &gridMenuRunner()
{
    static GridMenuRunner runner;
    return runner;
}

const char kGridCheckStyle[] =
    "QCheckBox{spacing:1px;background-color: rgb(255, 255, 255);}"
    "QCheckBox::indicator{width:14px;height:14px;}"
    "QCheckBox::indicator:unchecked{image:url(:/res/uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover{image:url(:/res/check_hover.png);}"
    "QCheckBox::indicator:checked{image:url(:/res/check.png);}";

const char kTileMenuStyle[] =
    "QMenu{background-color:rgba(0,0,0,40);}QMenu::item {font-size: 13px;color: rgb(255,255,255);"
    "background-color:rgba(0,0,0,80);padding:4px 15px 4px 5px;}QMenu::item:selected "
    "{background-color:rgba(0,0,0,120);}QMenu::item:pressed {background-color: rgba(0,0,0,120);}";

const char kFloorMenuStyle[] =
    "QMenu{background-color:rgb(245,245,245);border: 1px solid rgb(211,211,211);}QMenu::item {font-size: 13px;"
    "color: rgb(80,80,80);background-color:rgb(245,245,245);padding:3px 12px 3px 12px;}QMenu::item:selected "
    "{background-color:rgb(211,211,211);}QMenu::item:pressed {border: 1px solid rgb(211,211,211);"
    "background-color: rgb(211,211,211);}";

const char kUnitMenuStyle[] =
    "QMenu{background-color:transparent;border:0px;}QMenu::item {font-size: 13px;color: rgb(255,255,255);"
    "background-color:rgba(0,0,0,120);padding:4px 15px 4px 15px;margin:2px 0px 2px 0px;}"
    "QMenu::item:selected {background-color:rgba(0,0,0,150);}QMenu::item:pressed {background-color:rgba(0,0,0,150);}";

// This text is also the mark of a chosen tile: isChoose() appends it and applyStyle() searches for
// it. paintEvent() draws the border itself, in the same colour given as a QColor, so a new colour
// has to be set in both places.
const char kChosenBorder[] = "border: 2px solid rgb(12, 147, 240);";

// The right is asked once per turn of the event loop: a rebuild asks it for
// every unit, floor and tile, and it cannot change in between.
bool gridMayEdit(const BuildingGridSettingsPtr &settings)
{
    // Missing settings or a missing question count as no right to edit.
    if (!settings || !settings->mayEdit)
        return false;
    static const BuildingGridSettings *askedFor = nullptr;
    static bool answer = false;
    // The answer is kept for one settings object at a time; a grid with other settings asks anew.
    // Without an application no timer could clear the answer, so it is then asked on each call.
    if (askedFor != settings.get() || !QCoreApplication::instance()) {
        answer = settings->mayEdit();
        askedFor = settings.get();
        if (QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), [] { askedFor = nullptr; });
    }
    return answer;
}

} // namespace

void setGridMenuRunner(GridMenuRunner runner)
{
    gridMenuRunner() = std::move(runner);
}

QAction *runGridMenu(QMenu *menu, const QPoint &at)
{
    // A runner that has been set replaces the real menu and gets no position.
    if (gridMenuRunner())
        return gridMenuRunner()(menu);
    // A null point stands for "at the pointer".
    return menu->exec(at.isNull() ? QCursor::pos() : at);
}

QString gridConfirmText(const QString &format, const QString &name)
{
    // Escaping comes first and leaves %1 intact, so the name can be put in afterwards, escaped by
    // itself. "<%1>" becomes "&lt;%1&gt;", and with the name 3F "&lt;3F&gt;", which is read as
    // <3F>.
    QString escaped = format.toHtmlEscaped();
    escaped.replace(QStringLiteral("%1"), name.toHtmlEscaped());
    // A span makes the box take the text as rich text, so the escaped
    // brackets read as brackets.
    return QStringLiteral("<span>%1</span>").arg(escaped);
}

namespace {

NetRequestObjecet *sendFromGrid(FormSender sender, QObject *owner, const QString &path,
                                const QMap<QString, QString> &fields, std::function<void(const QJsonValue &)> onSuccess)
{
    NetRequestObjecet *request = sender.post(path, FormBody::fromMap(fields));
    // With the owner as the context object, a reply that arrives after the owner is gone calls
    // nothing.
    if (request && onSuccess)
        QObject::connect(request, &NetRequestObjecet::loadSuccess, owner, onSuccess);
    return request;
}

} // namespace

NetRequestObjecet *sendGridRequest(QObject *owner, QWidget *cover, const QString &path,
                                   const QMap<QString, QString> &fields, std::function<void(const QJsonValue &)> onSuccess)
{
    // Reading requests go through here: unlike sendGridWrite(), a failure does not load the unit
    // list again. Otherwise download_UnitList(), which uses this function, could keep calling
    // itself.
    return sendFromGrid(FormSender(owner).coverOn(cover), owner, path, fields, std::move(onSuccess));
}

NetRequestObjecet *sendGridWrite(QObject *owner, QWidget *cover, const QString &path,
                                 const QMap<QString, QString> &fields, std::function<void(const QJsonValue &)> onSuccess,
                                 const GridRefusals &refusedAt)
{
    FormSender sender(owner);
    for (const auto &field : refusedAt)
        sender.refusedAt(field.first, field.second);
    NetRequestObjecet *request = sendFromGrid(sender.coverOn(cover).once(), owner, path, fields, std::move(onSuccess));
    // A refusal usually means the grid is behind the server (a room, floor
    // or unit changed or deleted elsewhere): the building the change was
    // made on is loaded again, so that it shows what is there now rather
    // than offering the same refused change again. A dialog stays open with
    // what was typed. A request that got no answer changes nothing.
    if (request) {
        QObject::connect(request, &NetRequestObjecet::loadFail, owner, [owner](int code) {
            if (code <= 0 || code == 400)
                return;
            // The walk starts at the owner itself and ends at the nearest page above it. An owner
            // outside such a page reloads nothing.
            for (QObject *above = owner; above; above = above->parent()) {
                if (auto *page = qobject_cast<BuildingGridPage *>(above)) {
                    page->download_UnitList();
                    return;
                }
            }
        });
    }
    return request;
}

// ---------------------------------------------------------------- room tile

namespace {

// The text and background colours of a label style
// "color: rgb(r, g, b);background-color: rgb(r, g, b);", read once per text.
QPair<QColor, QColor> gridStyleColours(const QString &style)
{
    // Repaints and reloads meet the same few style texts again and again, so the regular
    // expressions run only for a text not seen before. A chosen tile's style, with its border, is
    // an entry of its own.
    static QHash<QString, QPair<QColor, QColor>> known;
    const auto found = known.constFind(style);
    if (found != known.constEnd())
        return found.value();
    auto colourAfter = [&style](const QString &key) {
        // The key has to follow the start of the text or a semicolon; without that, "color" would
        // also match inside "background-color".
        const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1\\s*:\\s*rgb\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)")
                                             .arg(QRegularExpression::escape(key)));
        const QRegularExpressionMatch match = pattern.match(style);
        // A style without such an rgb() value gives an invalid colour, which paintEvent() replaces
        // with its default.
        return match.hasMatch() ? QColor(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
                                : QColor();
    };
    const QPair<QColor, QColor> colours{colourAfter(QStringLiteral("color")), colourAfter(QStringLiteral("background-color"))};
    known.insert(style, colours);
    return colours;
}

// widthFor() measures with this font and paintEvent() draws with it; if the two differed, names
// could be wider than the tile made for them.
const QFont &roomNameFont()
{
    static const QFont font = [] {
        QFont made(QStringLiteral("微软雅黑"));
        made.setPixelSize(13);
        return made;
    }();
    return font;
}

} // namespace

BuildingRoomView::BuildingRoomView(BuildingGridSettingsPtr settings, QWidget *parent)
    : QWidget(parent), m_settings(std::move(settings))
{
    // The settings are used at once here, so they must not be null.
    if (objectName().isEmpty())
        setObjectName(m_settings->tileName);
    const QSize size = m_settings->tileSize;
    resize(size);
    setMinimumSize(70, 20);
    setMaximumHeight(size.height());
    setCursor(Qt::PointingHandCursor);
    m_style = QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(121, 152, 198);");
    stateItems = m_settings->states.labels();
    // Without the right to edit there are no state entries, so the tile's menu never opens, though
    // a click still selects the room.
    if (!gridMayEdit(m_settings))
        stateItems.clear();
    pressTileByKeys(this, [this] { press(); }, [this](const QPoint &at) { showMenuAt(at); });
    stepAmongTilesByArrows(this);
}

QSize BuildingRoomView::sizeHint() const
{
    // The width follows the minimum set by fitName(), so the layout gives a longer name more room.
    return QSize(minimumWidth(), m_settings->tileSize.height());
}

int BuildingRoomView::widthFor(const QString &name, bool withCheck)
{
    // The name box is the tile less its 1-pixel edges and the check box's
    // strip; 4 pixels of air either side keep the text off the chosen border.
    const int usual = withCheck ? 70 : 55;
    // A name 40 pixels wide needs 40 + 2 + 8 = 50 and gets the usual 55; one of 60 pixels gets 70.
    // With the check box, the same names need 65 and 85 and get 70 and 85.
    const int needed = QFontMetrics(roomNameFont()).horizontalAdvance(name) + 2 + 8 + (withCheck ? 15 : 0);
    return qMax(usual, needed);
}

void BuildingRoomView::fitName()
{
    // A tile never squeezes its name: the floor row and the unit's width
    // grow with the widest names instead.
    setMinimumWidth(widthFor(m_name, editable));
    updateGeometry();
}

void BuildingRoomView::applyStyle(const QString &style)
{
    // The style text is never set on the widget; it is only read for the colours and the border
    // that paintEvent() uses.
    m_style = style;
    const QPair<QColor, QColor> colours = gridStyleColours(style);
    m_text = colours.first;
    m_background = colours.second;
    m_border = style.contains(QLatin1String(kChosenBorder));
    update();
}

void BuildingRoomView::setRoom(const JingGengLouDongMessage_Model::RoomModel &model)
{
    room = model;
    m_name = model.name;
    // The width depends on the name and on the check box, so both this method and setEditable()
    // fit the tile again.
    fitName();
    const RoomStateInfo state = m_settings->states.byCode(model.state);
    stateLabel = state.text;
    // The state's plain style carries no chosen border, so giving a tile a new room also unchooses
    // it.
    applyStyle(state.style);
}

void BuildingRoomView::setEditable(bool on)
{
    editable = on;
    fitName();
    // The check box is made the first time it is needed, so a grid that is never in multi-choose
    // mode does without one per room. Once made, it is only hidden and shown.
    if (on && !m_checkBox) {
        m_checkBox = new QCheckBox(this);
        m_checkBox->setObjectName(QStringLiteral("checkBox"));
        m_checkBox->setMaximumWidth(15);
        m_checkBox->setCursor(Qt::PointingHandCursor);
        // Space on the tile ticks it: one stop a room, not two.
        m_checkBox->setFocusPolicy(Qt::NoFocus);
        m_checkBox->setStyleSheet(QLatin1String(kGridCheckStyle));
        m_checkBox->setGeometry(1, 1, 15, qMax(1, m_settings->tileSize.height() - 2));
        connect(m_checkBox, &QCheckBox::stateChanged, this, &BuildingRoomView::checkStateChange);
    }
    if (m_checkBox)
        m_checkBox->setVisible(on);
    update();
}

void BuildingRoomView::setChecked(bool state, SendType type)
{
    if (!editable || !m_checkBox || m_checkBox->isHidden())
        return;
    // setChecked() on the box runs checkStateChange() before it returns, and that reads sendType
    // to say who caused the change. It goes back to SendSelf at once, so that a later click by the
    // user is reported as the tile's own.
    sendType = type;
    m_checkBox->setChecked(state);
    sendType = SendSelf;
}

void BuildingRoomView::clearCheck()
{
    if (m_checkBox && m_checkBox->isChecked()) {
        // The signals are blocked so that a reload does not report each cleared tick upwards. The
        // border is not taken away here; setRoom() does that right after in reloadRooms().
        const QSignalBlocker blocker(m_checkBox);
        m_checkBox->setChecked(false);
    }
}

bool BuildingRoomView::isChecked() const
{
    // A tick left in a hidden box does not count outside multi-choose mode.
    return editable && m_checkBox && m_checkBox->isChecked();
}

QStringList BuildingRoomView::menuEntries() const
{
    QStringList entries;
    if (readOnly)
        return entries;
    // The current state gets a dot, the others spaces of similar width. The entries keep the order
    // of stateItems, since showMenuAt() finds the plain label by the same index.
    for (const QString &text : stateItems)
        entries << (text == stateLabel ? QStringLiteral("● %1") : QStringLiteral("   %1")).arg(text);
    return entries;
}

void BuildingRoomView::isChoose(int choose)
{
    // The style is built from the room's state each time, so repeated calls do not add the border
    // twice and 0 takes it off.
    const QString style = m_settings->states.byCode(room.state).style;
    applyStyle(choose ? QStringLiteral("%1%2").arg(style, QLatin1String(kChosenBorder)) : style);
}

void BuildingRoomView::checkStateChange()
{
    if (!editable || !m_checkBox)
        return;
    // A ticked tile wears the same border as a chosen one. It is redrawn before the signal goes
    // out.
    isChoose(m_checkBox->isChecked() ? 1 : 0);
    emit checkChange(this, sendType);
}

void BuildingRoomView::showMenu()
{
    showMenuAt(QPoint());
}

void BuildingRoomView::showMenuAt(const QPoint &at)
{
    const QStringList entries = menuEntries();
    if (entries.isEmpty())
        return;
    if (!menu) {
        menu = new CustomMenuView(this, true);
        menu->setStyleSheet(QLatin1String(kTileMenuStyle));
    }
    menu->clear();
    for (int i = 0; i < entries.size(); ++i) {
        // A state's name is the company's own text.
        QAction *action = menu->addAction(QString());
        setLiteralText(action, entries.at(i));
        // What is reported is the label without the dot, because the unit view looks the state up
        // by that text.
        const QString text = stateItems.at(i);
        connect(action, &QAction::triggered, this, [this, text] { emit clickBtn(text); });
    }
    runGridMenu(menu, at);
}

void BuildingRoomView::press()
{
    // Clicking the box rather than setting it toggles the tick, and checkStateChange() then
    // reports it like any other change. Otherwise the press selects the room.
    if (editable && m_checkBox && !m_checkBox->isHidden())
        m_checkBox->click();
    else
        emit clickItem(this);
}

void BuildingRoomView::mousePressEvent(QMouseEvent *event)
{
    // In multi-choose mode a right press ticks the tile like a left one; the state menu belongs to
    // the ordinary mode only.
    if (!(editable && m_checkBox && !m_checkBox->isHidden()) && (event->buttons() & Qt::RightButton))
        showMenu();
    else
        press();
    // Accepted, the press does not travel up to the page, where a press beside the tiles may close
    // the room's details.
    event->accept();
}

void BuildingRoomView::enterEvent(QEvent *event)
{
    if (!stateLabel.isEmpty())
        QToolTip::showText(QCursor::pos(), stateLabel, this);
    QWidget::enterEvent(event);
}

void BuildingRoomView::leaveEvent(QEvent *event)
{
    QToolTip::hideText();
    QWidget::leaveEvent(event);
}

void BuildingRoomView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A white strip behind the check box, then the name box in the state's colours.
    QRect box = rect().adjusted(1, 1, -1, -2);
    // The usual widths, 55 without and 70 with the box, both leave 53 pixels for the name: 55 - 2,
    // and 70 - 2 - 15.
    if (editable && m_checkBox && !m_checkBox->isHidden()) {
        painter.fillRect(QRect(1, 1, 15, box.height()), Qt::white);
        box.setLeft(16);
    }
    painter.fillRect(box, m_background.isValid() ? m_background : QColor(231, 235, 245));
    // The pen is 2 pixels wide, so the rectangle is drawn one pixel further in to stay within the
    // name box.
    if (m_border) {
        painter.setPen(QPen(QColor(12, 147, 240), 2));
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
    painter.setFont(roomNameFont());
    painter.setPen(m_text.isValid() ? m_text : QColor(152, 176, 213));
    painter.drawText(box, Qt::AlignCenter, m_name);
}

// ---------------------------------------------------------------- floor row

BuildingFloorView::BuildingFloorView(BuildingGridSettingsPtr settings, QWidget *parent)
    : QWidget(parent), m_settings(std::move(settings))
{
}

void BuildingFloorView::attachForm(QCheckBox *checkBox, QLabel *floorLabel, QHBoxLayout *roomLayout, OmitLabel *more)
{
    // The widgets come from the derived row's own form. The other methods use them without a
    // check, so this has to run before them.
    m_checkBox = checkBox;
    m_floorLabel = floorLabel;
    // Floor names are typed by users: shown as text, never as markup.
    m_floorLabel->setTextFormat(Qt::PlainText);
    m_roomLayout = roomLayout;
    m_more = more;
    m_checkBox->hide();
    // BuildingUnitView::btnClick() decides by these very texts; a label changed only here would no
    // longer do anything.
    menuItems = QStringList{QStringLiteral("添加新户"), QStringLiteral("修改楼层名"), QStringLiteral("上移楼层"),
                            QStringLiteral("下移楼层"), QStringLiteral("删除该楼层")};
    connect(m_more, &OmitLabel::click, this, &BuildingFloorView::showMenu);
    // The floor's menu by keys too: Tab reaches its icon, Space or Return opens it.
    pressTileByKeys(m_more, [this] { showMenu(); });
    // clicked() is emitted for the user's click but not for setChecked(), so roomItemCheckChange()
    // can set the box without ticking all rooms in turn.
    connect(m_checkBox, &QCheckBox::clicked, this, &BuildingFloorView::checkChange);
}

void BuildingFloorView::setEditable(bool on)
{
    editable = on;
    // Showing a widget polishes it at once; a row that is not shown yet
    // leaves that to its first show, once for all its widgets.
    if (m_checkBox->isHidden() == on)
        m_checkBox->setVisible(on);
    if (m_more->isHidden() == !on)
        m_more->setVisible(!on);
    // This comes last because the lines above may just have shown the icon.
    if (!gridMayEdit(m_settings)) {
        menuItems.clear();
        m_more->hide();
    }
}

void BuildingFloorView::hideOperateWidget()
{
    // Call this after setEditable(), which may show the icon again, and before loadRooms(), which
    // hands the flag to each tile.
    readOnly = true;
    m_more->hide();
}

void BuildingFloorView::setFloorName(const QString &name)
{
    m_floorLabel->setText(name);
}

QList<BuildingRoomView *> BuildingFloorView::loadRooms(const QList<JingGengLouDongMessage_Model::RoomModel> &rooms,
                                                       RecordId selectedId)
{
    roomViews.clear();
    for (int i = 0; i < rooms.size(); ++i) {
        const JingGengLouDongMessage_Model::RoomModel room = rooms.at(i);
        BuildingRoomView *tile = createRoomView(m_roomLayout->parentWidget() ? m_roomLayout->parentWidget() : this);
        // The tile's own record: a reload in place gives the tile its new room.
        connect(tile, &BuildingRoomView::clickBtn, this,
                [this, tile](const QString &text) { emit opearate(text, tile->room); });
        connect(tile, &BuildingRoomView::clickItem, this,
                [this](BuildingRoomView *view) { emit clickItem(view->room, view); });
        connect(tile, &BuildingRoomView::checkChange, this, &BuildingFloorView::roomItemCheckChange);
        // The mode is set before the room, so the tile allows for its check box when it measures
        // the name.
        tile->setEditable(editable);
        tile->setRoom(room);
        tile->column = i;
        tile->readOnly = readOnly;
        // The room that was selected before a rebuild announces itself as if clicked, and so the
        // page chooses its new tile. The listeners have to be connected before this method is
        // called.
        if (room.id == selectedId)
            emit clickItem(room, tile);
        // The new tile goes in front of the layout's last item, which keeps the rooms in order and
        // that item at the end.
        m_roomLayout->insertWidget(m_roomLayout->count() > 0 ? m_roomLayout->count() - 1 : 0, tile);
        roomViews.append(tile);
    }
    return roomViews;
}

QList<BuildingRoomView *> BuildingFloorView::reloadRooms(const QList<JingGengLouDongMessage_Model::RoomModel> &rooms,
                                                         RecordId selectedId)
{
    // Rows are filled again in place only when the number of rooms is unchanged; canReload() has
    // checked this before the unit view gets here.
    if (rooms.size() != roomViews.size())
        return roomViews;
    if (m_checkBox->isChecked())
        m_checkBox->setChecked(false);
    for (int i = 0; i < rooms.size(); ++i) {
        const JingGengLouDongMessage_Model::RoomModel &room = rooms.at(i);
        BuildingRoomView *tile = roomViews.at(i);
        // The old tick belonged to the earlier list and would otherwise pass to whatever room now
        // stands in this place.
        tile->clearCheck();
        tile->setRoom(room);   // the state's style, without the chosen border
        tile->column = i;
        tile->readOnly = readOnly;
        // setRoom() has just removed the chosen border, so the selected room announces itself
        // again to get it back.
        if (room.id == selectedId)
            emit clickItem(room, tile);
    }
    return roomViews;
}

void BuildingFloorView::showMenu()
{
    if (menuItems.isEmpty())
        return;
    if (!menu) {
        menu = new CustomMenuView(this, true);
        menu->setStyleSheet(QLatin1String(kFloorMenuStyle));
    }
    menu->clear();
    for (const QString &text : qAsConst(menuItems)) {
        // A line sets the deletion apart from the harmless entries.
        if (text == QStringLiteral("删除该楼层"))
            menu->addSeparator();
        QAction *action = menu->addAction(text);
        connect(action, &QAction::triggered, this, [this, text] { emit clickBtn(text); });
    }
    // Opened by keys, the menu shows at its icon, not at the pointer.
    runGridMenu(menu, menuPointFor(this));
}

void BuildingFloorView::checkChange()
{
    if (!editable)
        return;
    const bool state = m_checkBox->isChecked();
    // The SendFloor mark makes roomItemCheckChange() ignore these changes, so the floor's box is
    // not worked out again while only some of its tiles have been set.
    for (BuildingRoomView *tile : qAsConst(roomViews))
        tile->setChecked(state, BuildingRoomView::SendFloor);
}

void BuildingFloorView::roomItemCheckChange(BuildingRoomView *view, BuildingRoomView::SendType type)
{
    if (!editable || type == BuildingRoomView::SendFloor)
        return;
    // The floor's box is ticked only while each of its tiles is: with two of three ticked it stays
    // off, and the third turns it on.
    bool all = true;
    for (BuildingRoomView *tile : qAsConst(roomViews)) {
        if (!tile->isChecked()) {
            all = false;
            break;
        }
    }
    m_checkBox->setChecked(all);
    emit roomCheckChange(view, type);
}

// ---------------------------------------------------------------- unit view

BuildingUnitView::BuildingUnitView(BuildingGridSettingsPtr settings, QWidget *parent)
    : QWidget(parent), m_settings(std::move(settings))
{
    // The unit's form: head bar, multi-choose bar and the floor rows in a frame.
    resize(240, 150);
    setMinimumHeight(150);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget"));
    frame->setStyleSheet(QStringLiteral("QWidget#widget{border:1px solid rgb(221, 221, 221);}"));
    outer->addWidget(frame);
    // The stretch below keeps the frame as high as its floors and at the top when the view is
    // given more height.
    outer->addStretch(1);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(1, 1, 1, 1);

    auto *top = new QWidget(frame);
    top->setObjectName(QStringLiteral("widget_top"));
    top->setFixedHeight(30);
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(QStringLiteral("QWidget#widget_top{background-color: rgb(240, 240, 240);border-bottom:1px solid "
                                      "rgb(221, 221, 221);} QLabel{color: rgb(60, 60, 60);font: 13px \"微软雅黑\";}"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(10, 0, 10, 1);
    auto *floorsCaption = new QLabel(QStringLiteral("楼层"), top);
    floorsCaption->setObjectName(QStringLiteral("label"));
    floorsCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topLayout->addWidget(floorsCaption);
    topLayout->addSpacing(3);
    pushButton_addFloors = new QPushButton(top);
    pushButton_addFloors->setObjectName(QStringLiteral("pushButton_addFloors"));
    pushButton_addFloors->setFixedSize(18, 18);
    pushButton_addFloors->setCursor(Qt::PointingHandCursor);
    pushButton_addFloors->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_tag_add.png);"));
    topLayout->addWidget(pushButton_addFloors);
    // The unit's name as typed, centred in the room between 楼层 + and the
    // edit icon; a name longer than a narrow unit's room is cut with "…" (its
    // tip whole) rather than pushed against the + and under the icon.
    label_name = new QLabel(QStringLiteral("一单元"), top);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setTextFormat(Qt::PlainText);
    label_name->setAlignment(Qt::AlignCenter);
    // It takes the room the layout leaves it, asking for none.
    label_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The label's own width changes with the layout, so eventFilter() watches it to cut the name
    // anew.
    label_name->installEventFilter(this);
    topLayout->addWidget(label_name, 1);
    auto *editBox = new QWidget(top);
    editBox->setObjectName(QStringLiteral("widget_5"));
    editBox->setFixedWidth(60);
    auto *editLayout = new QHBoxLayout(editBox);
    editLayout->setSpacing(0);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addStretch(1);
    label_edit = new OmitLabel(editBox);
    label_edit->setObjectName(QStringLiteral("label_edit"));
    label_edit->setFixedSize(18, 18);
    // An eliding label leaves its width to the layout, which then gave the
    // stretch beside it all of the box and put the icon past the header's
    // edge, out of sight and out of reach of the mouse.
    label_edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label_edit->setCursor(Qt::PointingHandCursor);
    label_edit->setStyleSheet(QStringLiteral("border:0px;image: url(:/res/icon_tag_edit_blue.png);"));
    editLayout->addWidget(label_edit);
    topLayout->addWidget(editBox);
    frameLayout->addWidget(top);

    widget_top_choose = new QWidget(frame);
    widget_top_choose->setObjectName(QStringLiteral("widget_top_choose"));
    widget_top_choose->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    auto *chooseLayout = new QHBoxLayout(widget_top_choose);
    chooseLayout->setSpacing(0);
    chooseLayout->setContentsMargins(10, 0, 10, 0);
    checkBox_all = new QCheckBox(widget_top_choose);
    checkBox_all->setObjectName(QStringLiteral("checkBox_all"));
    checkBox_all->setMaximumWidth(15);
    checkBox_all->setCursor(Qt::PointingHandCursor);
    checkBox_all->setStyleSheet(QLatin1String(kGridCheckStyle));
    chooseLayout->addWidget(checkBox_all);
    auto *gap = new QWidget(widget_top_choose);
    gap->setFixedWidth(40);
    chooseLayout->addWidget(gap);
    widget_room = new QWidget(widget_top_choose);
    widget_room->setObjectName(QStringLiteral("widget_room"));
    widget_room->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";"));
    horizontalLayout_room = new QHBoxLayout(widget_room);
    horizontalLayout_room->setSpacing(6);
    horizontalLayout_room->setContentsMargins(0, 0, 0, 0);
    // This stretch stays last: the column boxes are inserted in front of it and so line up from
    // the left.
    horizontalLayout_room->addStretch(1);
    chooseLayout->addWidget(widget_room, 1);
    auto *tail = new QWidget(widget_top_choose);
    tail->setFixedWidth(25);
    chooseLayout->addWidget(tail);
    frameLayout->addWidget(widget_top_choose);

    auto *content = new QWidget(frame);
    content->setObjectName(QStringLiteral("widget_content"));
    content->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);border:0px;"));
    verticalLayout_content = new QVBoxLayout(content);
    verticalLayout_content->setSpacing(5);
    verticalLayout_content->setContentsMargins(10, 10, 10, 10);
    frameLayout->addWidget(content);

    widget_top_choose->hide();
    // showMenu() acts on these two texts, so they have to be the same in both places.
    menuItems = QStringList{QStringLiteral("编辑"), QStringLiteral("删除")};
    connect(label_edit, &OmitLabel::click, this, &BuildingUnitView::showMenu);
    pressTileByKeys(label_edit, [this] { showMenu(); });
    connect(pushButton_addFloors, &QPushButton::clicked, this, &BuildingUnitView::addNewFloors);
    // As with the floor's box, clicked() is used so that setting the box in roomCheckChange() does
    // not tick the whole unit.
    connect(checkBox_all, &QCheckBox::clicked, this, &BuildingUnitView::checkAllClick);
}

void BuildingUnitView::setContext(RecordId estate, RecordId building, RecordId unit)
{
    // The ids have to be known before the floors are built: unitId decides whether the selected
    // room is looked for in this unit, and canReload() compares all three.
    estateId = estate;
    buildingId = building;
    unitId = unit;
}

bool BuildingUnitView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == label_name && event->type() == QEvent::Resize)
        setFittedText(label_name, unit.name + unit.unit, label_name->contentsRect().width());
    // The filter only looks on; the event goes its usual way to the label.
    return QWidget::eventFilter(watched, event);
}

void BuildingUnitView::setUnit(const JingGengLouDongMessage_Model::UnitModel &model)
{
    // The model is stored first because the resize filter and the delete question read the name
    // from it later.
    unit = model;
    // Whole until the header has laid the title out; cut to its room then.
    if (label_name->testAttribute(Qt::WA_Resized))
        setFittedText(label_name, model.name + model.unit, label_name->contentsRect().width());
    else
        setLiteralText(label_name, model.name + model.unit);
}

void BuildingUnitView::applyEditRight()
{
    // This only takes away: the emptied menu is not filled again, and a changed right is met by a
    // new view, as canReload() compares it.
    if (!gridMayEdit(m_settings)) {
        menuItems.clear();
        label_edit->hide();
        pushButton_addFloors->hide();
    }
}

void BuildingUnitView::setMoreChoose(bool on)
{
    moreChoose = on;
    widget_top_choose->setVisible(on);
    pushButton_addFloors->setVisible(!on);
    label_edit->setVisible(!on);
    // The two lines above may have shown the buttons again, so the right is applied once more
    // after them.
    applyEditRight();
}

void BuildingUnitView::hideOperations()
{
    // buildFloorViews() reads this flag for each row, so it has to be set before the floors are
    // made.
    operationsHidden = true;
    label_edit->hide();
    pushButton_addFloors->hide();
    menuItems.clear();
}

void BuildingUnitView::alignColumns()
{
    // A column as wide as its widest name on any floor, so the rooms above
    // one another stay in line.
    QList<int> widths;
    // The first pass collects the widest need per column. Floors that need 55 and 80, and 62 and
    // 55, give columns of 62 and 80. Floors may differ in length; the list grows to the longest
    // one.
    for (const BuildingFloorView *row : qAsConst(floorViews)) {
        const QList<BuildingRoomView *> &tiles = row->tiles();
        for (int i = 0; i < tiles.size(); ++i) {
            const int needed = BuildingRoomView::widthFor(tiles.at(i)->nameText(), moreChoose);
            if (i < widths.size())
                widths[i] = qMax(widths.at(i), needed);
            else
                widths.append(needed);
        }
    }
    // The second pass gives each tile its column's width, which may be more than fitName() gave it
    // for its own name.
    for (const BuildingFloorView *row : qAsConst(floorViews)) {
        const QList<BuildingRoomView *> &tiles = row->tiles();
        for (int i = 0; i < tiles.size(); ++i)
            tiles.at(i)->setMinimumWidth(widths.at(i));
    }
}

int BuildingUnitView::rowWidth(const BuildingFloorView *row) const
{
    // 61 pixels a room and 59 for the floor's name and menu (76 and 74 with
    // the check boxes), more where a room's name needs a wider tile.
    int width = moreChoose ? 74 : 59;
    // The extra 6 goes with each tile. Four rooms of 55 make 59 + 4 * 61 = 303.
    for (const BuildingRoomView *tile : row->tiles())
        width += tile->minimumWidth() + 6;
    return width;
}

QList<BuildingRoomView *> BuildingUnitView::buildFloorViews(const QList<JingGengLouDongMessage_Model::FloorModel> &floors,
                                                            RecordId selectedUnitId, RecordId selectedRoomId)
{
    roomViews.clear();
    // Each call adds rows to those already in floorViews, so canReload() takes only a view that
    // has been built exactly once.
    ++builds;
    // Kept because rows and tiles leave out their menus without the right; a reload under another
    // answer needs a new view.
    builtMayEdit = gridMayEdit(m_settings);
    // A unit with few or no rooms still reports at least 240.
    int widest = 240;
    int mostRooms = 0;
    for (const JingGengLouDongMessage_Model::FloorModel &floor : floors) {
        BuildingFloorView *row = createFloorView(verticalLayout_content->parentWidget());
        row->floor = floor;
        floorViews.append(row);
        row->setEditable(moreChoose);
        if (operationsHidden)
            row->hideOperateWidget();
        // The floor is read from the row when the entry is clicked, not copied now, so a row
        // reloaded in place acts on its new floor.
        connect(row, &BuildingFloorView::clickBtn, this, [this, row](const QString &text) { btnClick(text, row->floor); });
        connect(row, &BuildingFloorView::clickItem, this, &BuildingUnitView::clickItem);
        connect(row, &BuildingFloorView::opearate, this, &BuildingUnitView::roomBtnClick);
        connect(row, &BuildingFloorView::roomCheckChange, this, &BuildingUnitView::roomCheckChange);
        row->setFloorName(floor.name);
        // The selected room's id is passed on only in its own unit; the other units get an empty
        // id, which stands for no selection.
        roomViews.append(row->loadRooms(floor.rooms, unitId == selectedUnitId ? selectedRoomId : RecordId()));
        verticalLayout_content->addWidget(row);
        mostRooms = qMax(mostRooms, floor.rooms.size());
    }
    // The widths have to be evened out before they are added up below and before the column boxes
    // copy them.
    alignColumns();
    for (const BuildingFloorView *row : qAsConst(floorViews))
        widest = qMax(widest, rowWidth(row));
    emit backMaxWidth(widest);
    if (moreChoose)
        createMoreChooseCheck(mostRooms);
    return roomViews;
}

bool BuildingUnitView::canReload(const JingGengLouDongMessage_Model::UnitModel &model, RecordId estate, RecordId building,
                                 bool moreChooseMode, bool mayEditNow) const
{
    // A view may be used again only if it shows the same unit of the same building, in the same
    // mode and with the same right, and has as many floors as the new list.
    if (builds != 1 || model.id != unitId || estate != estateId || building != buildingId || moreChooseMode != moreChoose
        || mayEditNow != builtMayEdit || model.floors.size() != floorViews.size())
        return false;
    // Each floor must also keep its number of rooms, as rows are refilled without adding or
    // removing tiles. One room added to a single floor is enough for a new view.
    for (int i = 0; i < floorViews.size(); ++i) {
        if (model.floors.at(i).rooms.size() != floorViews.at(i)->tiles().size())
            return false;
    }
    return true;
}

QList<BuildingRoomView *> BuildingUnitView::reloadFloorViews(const QList<JingGengLouDongMessage_Model::FloorModel> &floors,
                                                             RecordId selectedUnitId, RecordId selectedRoomId)
{
    if (floors.size() != floorViews.size())
        return roomViews;
    roomViews.clear();
    int widest = 240;
    for (int i = 0; i < floors.size(); ++i) {
        const JingGengLouDongMessage_Model::FloorModel &floor = floors.at(i);
        BuildingFloorView *row = floorViews.at(i);
        // The row's signal handlers read this record, so it has to change along with the name.
        row->floor = floor;
        row->setFloorName(floor.name);
        roomViews.append(row->reloadRooms(floor.rooms, unitId == selectedUnitId ? selectedRoomId : RecordId()));
    }
    alignColumns();
    for (const BuildingFloorView *row : qAsConst(floorViews))
        widest = qMax(widest, rowWidth(row));
    emit backMaxWidth(widest);
    // The tiles have lost their ticks, so the boxes for all rooms and for the columns are cleared
    // to match. setChecked() emits no clicked(), so nothing is ticked or cleared through them.
    if (moreChoose) {
        checkBox_all->setChecked(false);
        for (QCheckBox *box : qAsConst(moreChecks))
            box->setChecked(false);
    }
    return roomViews;
}

void BuildingUnitView::createMoreChooseCheck(int count)
{
    moreChecks.clear();
    for (int i = 0; i < count; ++i) {
        auto *box = new QCheckBox(widget_room);
        // The index is caught by value and equals the column number that loadRooms() gave the
        // tiles.
        connect(box, &QCheckBox::clicked, this, [this, i] { moreCheckClick(i); });
        box->setStyleSheet(QStringLiteral("QCheckBox{background-color: rgb(255, 255, 255);padding-left:27px;}"
                                          "QCheckBox::indicator{width:14px;height:14px;}"
                                          "QCheckBox::indicator:unchecked{image:url(:/res/uncheck.png);}"
                                          "QCheckBox::indicator:unchecked:hover{image:url(:/res/check_hover.png);}"
                                          "QCheckBox::indicator:checked{image:url(:/res/check.png);}"));
        box->setCursor(Qt::PointingHandCursor);
        // As wide as the column's tiles, so the boxes stay over their rooms.
        int width = 70;
        // A floor with fewer rooms has no tile in this column and is passed over; it must not be
        // asked for one.
        for (const BuildingFloorView *row : qAsConst(floorViews)) {
            if (i < row->tiles().size())
                width = qMax(width, row->tiles().at(i)->minimumWidth());
        }
        box->setMinimumWidth(width);
        horizontalLayout_room->insertWidget(horizontalLayout_room->count() > 0 ? horizontalLayout_room->count() - 1 : 0,
                                            box);
        moreChecks.append(box);
    }
    // Made after the floors: Tab reaches them where they stand, after 全选
    // and before the rooms they tick.
    chainWhereItStands(widget_room);
}

void BuildingUnitView::moreCheckClick(int index)
{
    if (index < 0 || !moreChoose || index >= moreChecks.size())
        return;
    // The box has already changed when clicked() arrives, so this is the state that the whole
    // column takes on.
    const bool state = moreChecks.at(index)->isChecked();
    for (BuildingRoomView *tile : qAsConst(roomViews)) {
        // SendColumn tells roomCheckChange() to leave this box alone while its tiles change one
        // after another.
        if (tile->column == index)
            tile->setChecked(state, BuildingRoomView::SendColumn);
    }
}

void BuildingUnitView::checkAllClick()
{
    const bool state = checkBox_all->isChecked();
    for (BuildingRoomView *tile : qAsConst(roomViews))
        tile->setChecked(state, BuildingRoomView::SendAll);
}

void BuildingUnitView::roomCheckChange(BuildingRoomView *view, BuildingRoomView::SendType type)
{
    if (!moreChoose || !view)
        return;
    const int column = view->column;
    // There may be no box for the column, for instance before the boxes have been made; the unit's
    // box is then still kept up to date.
    QCheckBox *columnBox = column >= 0 && column < moreChecks.size() ? moreChecks.at(column) : nullptr;
    bool all = true;
    bool columnAll = true;
    // One pass answers both questions and stops as soon as both are no. An unticked tile in
    // another column clears only the unit's answer; one in the same column clears both.
    for (BuildingRoomView *tile : qAsConst(roomViews)) {
        if (tile->isChecked())
            continue;
        all = false;
        if (tile->column == column)
            columnAll = false;
        if (!all && !columnAll)
            break;
    }
    // The box that started the change already shows what the user chose; only the others are
    // worked out.
    if (type != BuildingRoomView::SendAll)
        checkBox_all->setChecked(all);
    if (columnBox && type != BuildingRoomView::SendColumn)
        columnBox->setChecked(columnAll);
}

void BuildingUnitView::showMenu()
{
    if (menuItems.isEmpty())
        return;
    if (!menu) {
        menu = new CustomMenuView(this, true);
        menu->setStyleSheet(QLatin1String(kUnitMenuStyle));
    }
    // The menu is filled anew at each opening, so entries and their connections do not pile up.
    menu->clear();
    for (const QString &text : qAsConst(menuItems)) {
        QAction *action = menu->addAction(text);
        connect(action, &QAction::triggered, this, [this, text] {
            if (text == QStringLiteral("编辑"))
                modifyUnitName();
            else if (text == QStringLiteral("删除"))
                deleteUnit();
        });
    }
    // Opened by keys, the menu shows at its icon, not at the pointer.
    runGridMenu(menu, menuPointFor(this));
}

void BuildingUnitView::confirm(const QString &format, const QString &name, std::function<void()> onSure)
{
    auto *alert = new AlertWidget;
    alert->setSureText(QStringLiteral("确认删除"));
    // onSure uses this view, so it runs only if the view still exists when the user agrees; a
    // reload may have replaced it meanwhile.
    QPointer<BuildingUnitView> self(this);
    connect(alert, &AlertWidget::sureClick, this, [self, onSure] {
        if (self)
            onSure();
    });
    // Names are typed by users, so they go through gridConfirmText(), which keeps markup in them
    // from taking effect.
    alert->showMessage(gridConfirmText(format, name), 2, 1);
}

void BuildingUnitView::btnClick(QString txt, JingGengLouDongMessage_Model::FloorModel model)
{
    // The texts come from the floor's menu. For floors, type 2 means up and 1 means down. The
    // floor is copied into the question's callback, because the row's own record may change before
    // the user answers.
    if (txt == QStringLiteral("添加新户"))
        addNewRoom(model);
    else if (txt == QStringLiteral("修改楼层名"))
        modifyFloorsName(model);
    else if (txt == QStringLiteral("上移楼层"))
        moveFloors(2, model);
    else if (txt == QStringLiteral("下移楼层"))
        moveFloors(1, model);
    else if (txt == QStringLiteral("删除该楼层"))
        confirm(QStringLiteral("您确定要删除该楼层<%1>吗?"), model.name, [this, model] { deleteFloors(model); });
}

void BuildingUnitView::opearateClick(QString txt, JingGengLouDongMessage_Model::RoomModel model)
{
    // Room operations are chosen by the text of the button in the same way. The numbers run the
    // other way round from the floors: 1 moves a room forward and 2 moves it back.
    if (txt == QStringLiteral("修改"))
        modifyRoom(model);
    else if (txt == QStringLiteral("前移"))
        moveRooms(1, model);
    else if (txt == QStringLiteral("后移"))
        moveRooms(2, model);
    else if (txt == QStringLiteral("删除"))
        confirm(QStringLiteral("您确定要删除该户<%1>吗?"), model.name, [this, model] { deleteRoom(model); });
}

void BuildingUnitView::roomBtnClick(QString txt, JingGengLouDongMessage_Model::RoomModel model)
{
    // The menu hands over the state's label and the server takes its code, so the text is looked
    // up in the same table that filled the menu.
    const int code = m_settings->states.byText(txt).code;
    send(m_settings->paths.roomModify,
         {{QStringLiteral("roomid"), model.id.toString()}, {QStringLiteral("state"), QString::number(code)},
          {QStringLiteral("unitid"), unitId.toString()}},
         QString());
}

void BuildingUnitView::send(const QString *path, const QMap<QString, QString> &fields, const QString &tip)
{
    // A page whose settings name no path for an operation simply does not offer it, and nothing is
    // sent.
    if (!path)
        return;
    QPointer<BuildingUnitView> self(this);
    sendGridWrite(this, this, *path, fields, [self, tip](const QJsonValue &) {
        if (!self)
            return;
        // An empty tip means a silent success: after a move or a change of state the reloaded grid
        // shows the result by itself.
        if (!tip.isEmpty())
            showTip(tip);
        // The view does not change its own rows; the page loads the list and decides whether this
        // view can be used again.
        emit self->refreshList();
    });
}

void BuildingUnitView::deleteUnit()
{
    confirm(QStringLiteral("您确定要删除该单元<%1>吗?"), unit.name + unit.unit, [this] {
        send(m_settings->paths.unitDelete, {{QStringLiteral("unitid"), unitId.toString()}},
             QStringLiteral("删除单元成功!"));
    });
}

void BuildingUnitView::modifyFloorsName(JingGengLouDongMessage_Model::FloorModel model)
{
    auto *box = new AlertWidget;
    box->setInputMode(QStringLiteral("新的楼层名称："), QStringLiteral("请输入新的楼层名称"), model.name);
    connect(box, &AlertWidget::cancleClick, box, &AlertWidget::closeWidget);
    QPointer<BuildingUnitView> self(this);
    QPointer<AlertWidget> guard(box);
    // Two guards are needed, since the box and the view can each be gone independently of the
    // other. The old name is offered for editing, and the floor is copied because its row may have
    // been refilled.
    connect(box, &AlertWidget::sureClick, this, [self, guard, model] {
        if (!guard)
            return;
        const QString name = guard->inputText();
        // An empty name keeps the box open with a hint instead of sending it.
        if (name.isEmpty()) {
            guard->setSubText(QStringLiteral("请输入楼层名称"));
            return;
        }
        // The box is closed before the view is checked, so it also goes away when the unit it was
        // opened from no longer exists.
        guard->closeWidget();
        if (!self)
            return;
        self->send(self->m_settings->paths.floorModify,
                   {{QStringLiteral("loucengid"), model.id.toString()}, {QStringLiteral("name"), name},
                    {QStringLiteral("unitid"), self->unitId.toString()}},
                   QStringLiteral("修改楼层名称成功!"));
    });
    box->showMessage(QString(), 2, 1);
}

void BuildingUnitView::moveFloors(int type, JingGengLouDongMessage_Model::FloorModel model)
{
    send(m_settings->paths.floorMove,
         {{QStringLiteral("loucengid"), model.id.toString()}, {QStringLiteral("type"), QString::number(type)},
          {QStringLiteral("unitid"), unitId.toString()}},
         QString());
}

void BuildingUnitView::deleteFloors(JingGengLouDongMessage_Model::FloorModel model)
{
    send(m_settings->paths.floorDelete,
         {{QStringLiteral("loucengid"), model.id.toString()}, {QStringLiteral("unitid"), unitId.toString()}},
         m_settings->floorDeletedTip);
}

void BuildingUnitView::moveRooms(int type, JingGengLouDongMessage_Model::RoomModel model)
{
    send(m_settings->paths.roomMove,
         {{QStringLiteral("roomid"), model.id.toString()}, {QStringLiteral("type"), QString::number(type)},
          {QStringLiteral("unitid"), unitId.toString()}},
         QString());
}

void BuildingUnitView::deleteRoom(JingGengLouDongMessage_Model::RoomModel model)
{
    send(m_settings->paths.roomDelete,
         {{QStringLiteral("roomid"), model.id.toString()}, {QStringLiteral("unitid"), unitId.toString()}},
         QStringLiteral("删除户成功!"));
}

void BuildingUnitView::openEditor(Editor kind, const JingGengLouDongMessage_Model::FloorModel &floor,
                                  const JingGengLouDongMessage_Model::RoomModel &room)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(400, 350);
    // The derived view makes the page for the kind asked for. Callers pass an empty floor or room
    // where that kind does not need one.
    const EditorPage editor = createEditor(kind, this, floor, room);
    // A kind without a page opens nothing, and the prepared pop-up is thrown away.
    if (!editor.page) {
        popup->deleteLater();
        return;
    }
    popup->showWidget(editor.title, nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, editor.page);
    // The editor names its own success signal as text, so different pages can be connected in one
    // place. The pop-up's slot is connected first and so closes it before the list is requested
    // again.
    if (editor.done) {
        connect(editor.page, editor.done, popup, SLOT(closeWidget()));
        connect(editor.page, editor.done, this, SIGNAL(refreshList()));
    }
    popup->show();
}

void BuildingUnitView::modifyUnitName()
{
    openEditor(Editor::ModifyUnit, {}, {});
}

void BuildingUnitView::addNewFloors()
{
    openEditor(Editor::AddFloors, {}, {});
}

void BuildingUnitView::addNewRoom(JingGengLouDongMessage_Model::FloorModel model)
{
    openEditor(Editor::AddRoom, model, {});
}

void BuildingUnitView::modifyRoom(JingGengLouDongMessage_Model::RoomModel model)
{
    openEditor(Editor::ModifyRoom, {}, model);
}

// ---------------------------------------------------------------- page

BuildingGridPage::BuildingGridPage(BuildingGridSettingsPtr settings, QWidget *parent)
    : QWidget(parent), m_settings(std::move(settings))
{
}

void BuildingGridPage::attachContent(QHBoxLayout *layout)
{
    // New unit views are placed in this layout, so a page attaches it before it loads units;
    // without it they get the page as parent and no place in a layout.
    contentLayout = layout;
}

void BuildingGridPage::setIds(RecordId estate, RecordId building)
{
    // This stores the ids only. Call download_UnitList() afterwards to show the building.
    estateId = estate;
    buildingId = building;
}

void BuildingGridPage::setMoreChooseMode(bool on)
{
    // The views already shown keep their mode until loadUnitView() runs.
    moreChoose = on;
}

void BuildingGridPage::unchooseTile()
{
    if (chosenRoomView)
        chosenRoomView->isChoose(0);
    // Forgotten too: the next rebuild must not choose it again and reopen
    // the detail panel the user has just closed.
    chosenRoomView = nullptr;
    detailUnitView = nullptr;
}

void BuildingGridPage::download_UnitList()
{
    if (!m_settings->paths.unitList)
        return;
    // Each request gets the next number and a reply counts only if its number is still the latest.
    // After requests 4 and 5 a late reply to 4 is dropped, even if it comes last.
    const quint64 ticket = ++unitListRequest;
    // The ids are copied because setIds() may name another building before the reply arrives;
    // shownIds then records what is really on screen.
    const QPair<RecordId, RecordId> asked(estateId, buildingId);
    QPointer<BuildingGridPage> self(this);
    sendGridRequest(this, this, *m_settings->paths.unitList,
                    {{QStringLiteral("nhdongid"), buildingId.toString()},
                     {QStringLiteral("nhid"), estateId.toString()}},
                    [self, ticket, asked](const QJsonValue &data) {
                        // A reply of an earlier building or an earlier reload
                        // came late: the newest request decides what is shown.
                        if (!self || ticket != self->unitListRequest)
                            return;
                        // No data at all is a building without units.
                        if (replyshape::isNothing(data)) {
                            self->shownIds = asked;
                            self->deal_unitData(QJsonArray());
                            return;
                        }
                        // A reply that is no unit list keeps the building
                        // shown, but never under another building's name.
                        if (!data.isArray()) {
                            showWarning(QStringLiteral("服务器返回的单元数据格式不正确，已保留当前显示。"));
                            if (self->shownIds != asked) {
                                self->shownIds = asked;
                                self->deal_unitData(QJsonArray());
                            }
                            return;
                        }
                        self->shownIds = asked;
                        self->deal_unitData(data);
                    });
}

void BuildingGridPage::deal_unitData(QJsonValue value)
{
    units = JingGengLouDongMessage_Model::unitListFromJson(value);
    loadUnitView();
    // The details are refreshed after the grid, since reloadDetail() searches the new units for
    // its room.
    if (detailShown())
        reloadDetail();
}

void BuildingGridPage::chooseRoom(BuildingUnitView *view, const JingGengLouDongMessage_Model::RoomModel &room,
                                  BuildingRoomView *tile)
{
    detailUnitView = view;
    // The earlier tile loses its border first, unless it is the one chosen again, so that a single
    // tile at a time is marked as chosen.
    if (chosenRoomView && chosenRoomView != tile)
        chosenRoomView->isChoose(0);
    chosenRoomView = tile;
    if (tile)
        tile->isChoose(1);
    // This runs for a user's click and also while a rebuild finds the selected room again, so the
    // details may be opened from inside loadUnitView().
    openRoomDetail(view ? view->getUnitId() : RecordId(), room);
}

void BuildingGridPage::loadUnitView()
{
    // The selection is noted as ids before the views that hold it can be deleted, and the new
    // tiles are found by these ids.
    const RecordId selectedUnit = detailUnitView ? detailUnitView->getUnitId() : RecordId();
    const RecordId selectedRoom = chosenRoomView ? chosenRoomView->room.id : RecordId();
    unitRoomViews.clear();
    // A unit whose floors and rooms keep their number (a change of one room,
    // a rename, a move) is shown again in its own rows and tiles: making and
    // styling thousands of widgets anew is what a rebuild costs. Any other
    // unit gets a new view.
    const bool mayEditNow = gridMayEdit(m_settings);
    const QList<BuildingUnitView *> previous = unitViews;
    QList<BuildingUnitView *> kept;
    // Old and new units are compared by position. A unit inserted at the front shifts the others,
    // their ids no longer match and they all get new views; one added at the end leaves those
    // before it in place.
    for (int i = 0; i < units.size(); ++i) {
        BuildingUnitView *old = i < previous.size() ? previous.at(i) : nullptr;
        kept.append(old && old->canReload(units.at(i), estateId, buildingId, moreChoose, mayEditNow) ? old : nullptr);
    }
    // The old views go at once, before the new ones fill the event queue:
    // a rebuild never starts inside a unit view's own call (operations reach
    // the page only through the reply of a new unit list).
    for (BuildingUnitView *view : previous) {
        if (!kept.contains(view))
            delete view;
    }
    // These pointed at tiles that may now be gone or hold another room. The selected room, if it
    // is still there, sets them again through chooseRoom() in the loop below.
    detailUnitView = nullptr;
    chosenRoomView = nullptr;
    unitViews.clear();
    for (int i = 0; i < units.size(); ++i) {
        const JingGengLouDongMessage_Model::UnitModel &unit = units.at(i);
        if (BuildingUnitView *view = kept.at(i)) {
            const QList<BuildingRoomView *> tiles = view->reloadFloorViews(unit.floors, selectedUnit, selectedRoom);
            view->setUnit(unit);
            // A unit of six floors asks for 30 * 6 + 25 = 205 pixels, so the layout cannot squeeze
            // its rows together.
            view->setMinimumHeight(30 * unit.floors.size() + 25);
            unitViews.append(view);
            unitRoomViews.append(UnitTiles{tiles, unit});
            continue;
        }
        BuildingUnitView *view = createUnitView(contentLayout && contentLayout->parentWidget() ? contentLayout->parentWidget() : this);
        // The mode has to be set before the floors are built, which pass it on to their rows and
        // tiles.
        view->setMoreChoose(moreChoose);
        // Both this signal and clickItem are emitted while the floors are being built, so they are
        // connected before that. A widest row of 303 limits the view to 323.
        connect(view, &BuildingUnitView::backMaxWidth, view, [view](int width) { view->setMaximumWidth(width + 20); });
        connect(view, &BuildingUnitView::clickItem, this,
                [this, view](JingGengLouDongMessage_Model::RoomModel room, BuildingRoomView *tile) {
                    chooseRoom(view, room, tile);
                });
        connect(view, &BuildingUnitView::refreshList, this, &BuildingGridPage::download_UnitList);
        view->setContext(estateId, buildingId, unit.id);
        const QList<BuildingRoomView *> tiles = view->buildFloorViews(unit.floors, selectedUnit, selectedRoom);
        view->setUnit(unit);
        view->setMinimumHeight(30 * unit.floors.size() + 25);
        if (contentLayout) {
            // After the unit before it; the first unit before any kept one.
            int at = qMax(0, contentLayout->count() - 1);
            // With a new first unit and a kept second one, the first takes the second's place and
            // pushes it along. From then on each new view goes right behind its forerunner, so the
            // order on screen follows the list.
            if (i > 0) {
                at = contentLayout->indexOf(unitViews.at(i - 1)) + 1;
            } else {
                for (BuildingUnitView *other : qAsConst(kept)) {
                    if (other) {
                        at = contentLayout->indexOf(other);
                        break;
                    }
                }
            }
            contentLayout->insertWidget(qMax(0, at), view);
        }
        unitViews.append(view);
        unitRoomViews.append(UnitTiles{tiles, unit});
    }
    showNoUnits(units.isEmpty());
}

void BuildingGridPage::showNoUnits(bool empty)
{
    // A building without units says so instead of an empty table.
    if (!empty) {
        if (noUnitsLabel)
            noUnitsLabel->hide();
        return;
    }
    // The label is made the first time a building turns out to be empty, and afterwards only shown
    // and hidden.
    if (!noUnitsLabel && contentLayout) {
        noUnitsLabel = new QLabel(QStringLiteral("暂无单元"), contentLayout->parentWidget());
        noUnitsLabel->setObjectName(QStringLiteral("label_noUnits"));
        noUnitsLabel->setAlignment(Qt::AlignCenter);
        noUnitsLabel->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";color: rgb(150,150,150);"));
        // With a stretch of 1 the label takes up the free width and its text stands in the middle.
        contentLayout->insertWidget(0, noUnitsLabel, 1);
    }
    if (noUnitsLabel)
        noUnitsLabel->show();
}

QString BuildingGridPage::checkedRoomsJson() const
{
    QJsonArray selection;
    for (const UnitTiles &entry : unitRoomViews) {
        QJsonArray rooms;
        for (BuildingRoomView *tile : entry.tiles) {
            // Outside multi-choose mode no tile counts as ticked, so the result is then empty.
            if (tile->isChecked())
                rooms.append(double(tile->room.id.value()));
        }
        // Units without a ticked room are left out. Rooms 31 and 32 ticked in unit 7 give
        // [{"rooms":[31,32],"unitid":7}]. The ids become doubles, the number type of JSON values
        // here, which holds whole numbers exactly up to 2 to the power of 53.
        if (!rooms.isEmpty())
            selection.append(QJsonObject{{QStringLiteral("rooms"), rooms}, {QStringLiteral("unitid"), double(entry.unit.id.value())}});
    }
    // An empty string rather than "[]" lets the caller see with isEmpty() that nothing is ticked.
    if (selection.isEmpty())
        return QString();
    return QString::fromUtf8(QJsonDocument(selection).toJson(QJsonDocument::Compact));
}
