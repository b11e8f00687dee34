#include "KeyboardKit.h"
#include "TestWaits.h"
#include "WindowCloser.h"
#include "widgets/controls/QSwitchButton.h"
#include "widgets/controls/RotatingLabel.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

namespace keyboard {

namespace {

// Parts of one control: the control is what the keyboard must reach, its
// parts come with it (a combo's line edit, a table's cell buttons, a spin
// box's arrows, a button's labels).
bool isCompound(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTabBar *>(w)
           || qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w);
}

bool insideCompound(const QWidget *w, const QWidget *root)
{
    for (const QWidget *above = w->parentWidget(); above && above != root->parentWidget(); above = above->parentWidget()) {
        if (isCompound(above))
            return true;
    }
    return false;
}

// A web view draws its own page; what the page offers is its own concern.
bool isWebView(const QWidget *w)
{
    for (const QMetaObject *meta = w->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), "QWebView") == 0)
            return true;
    }
    return false;
}

// A pop-up of the kit shown inside another window (a chooser over a form)
// holds its own keys: what lies in it is its own pop-up's, read on its own.
bool insideNestedCover(const QWidget *w, const QWidget *root)
{
    for (const QWidget *above = w; above && above != root; above = above->parentWidget()) {
        if (qobject_cast<const CommonAddWidget *>(above) || qobject_cast<const AddTagWidget *>(above))
            return true;
    }
    return false;
}

bool showsIn(const QWidget *w, const QWidget *root)
{
    return (w == root || w->isVisibleTo(root)) && w->isEnabled() && !w->size().isEmpty();
}

// Reads whether anything listens to a signal, which QObject keeps to itself.
struct ListenedTo : QObject
{
    using QObject::isSignalConnected;
};

// Whether a widget of the program's own has a click signal (a row's
// clickItem, a picture's clicked) that somebody listens to.
bool heardClickSignal(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractItemView *>(w)
        || qobject_cast<const QCalendarWidget *>(w))
        return false;
    const QMetaObject *meta = w->metaObject();
    for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal
            && QString::fromLatin1(method.name()).contains(QLatin1String("click"), Qt::CaseInsensitive)
            && static_cast<const ListenedTo *>(static_cast<const QObject *>(w))->isSignalConnected(method))
            return true;
    }
    return false;
}

// A widget that tells of a click somebody hears: the mouse acts on it,
// whatever its cursor. A row or group holding a button, a pressable tile or
// a clickable part of its own mostly passes that part's click on (a 处理
// beside a name, the photos of a group): the part is what the mouse acts on,
// and it is read on its own. A tick box of a row is no such part; the row's
// click is its own.
bool tellsOfClicks(const QWidget *w)
{
    if (!heardClickSignal(w))
        return false;
    for (const QWidget *part : w->findChildren<QWidget *>()) {
        if (qobject_cast<const QCheckBox *>(part))
            continue;
        if (qobject_cast<const QAbstractButton *>(part) || part->property("actsWhenPressed").toBool()
            || heardClickSignal(part))
            return false;
    }
    return true;
}

bool takesClicks(const QWidget *w)
{
    return (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor)
        || tellsOfClicks(w);
}

// The kit's painted controls that act on a press whatever cursor their page
// gives them (the switch, the spinning refresh icon).
bool pressedControl(const QWidget *w)
{
    return qobject_cast<const QSwitchButton *>(w) || qobject_cast<const RotatingLabel *>(w);
}

bool hasRows(const QAbstractItemView *view)
{
    return view->model() && view->model()->rowCount(view->rootIndex()) > 0;
}

bool editable(const QWidget *w)
{
    if (auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    return qobject_cast<const QComboBox *>(w) != nullptr;
}

// A field: something the user fills or sets, as opposed to a button that acts.
bool isField(const QWidget *w)
{
    if (editable(w))
        return true;
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return true;
    if (auto *view = qobject_cast<const QAbstractItemView *>(w))
        return hasRows(view);
    if (auto *slider = qobject_cast<const QAbstractSlider *>(w))
        return !qobject_cast<const QScrollBar *>(slider);
    return false;
}

// What the mouse can act on, as the user sees it.
bool mouseActs(const QWidget *w, const QWidget *root)
{
    if (!showsIn(w, root) || isWebView(w))
        return false;
    if (qobject_cast<const QScrollBar *>(w) || qobject_cast<const QHeaderView *>(w))
        return false;
    if (insideCompound(w, root) || insideNestedCover(w, root))
        return false;
    if (qobject_cast<const QAbstractButton *>(w))
        return true;
    if (auto *view = qobject_cast<const QAbstractItemView *>(w))
        return hasRows(view);
    if (auto *bar = qobject_cast<const QTabBar *>(w))
        return bar->count() > 1;
    if (auto *box = qobject_cast<const QGroupBox *>(w); box && box->isCheckable())
        return true;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w))
        return editable(w);
    if (qobject_cast<const QAbstractSlider *>(w))
        return true;
    return takesClicks(w) || pressedControl(w);
}

bool isStop(const QWidget *w, const QWidget *root)
{
    if (!(w == root || root->isAncestorOf(w)))
        return false;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy())
        return false;
    return w->isVisibleTo(w->window()) && w->isEnabled() && (w == root || w->isVisibleTo(root));
}

// Whether a key pressed through the widget at address can be pressed: the
// widget is a stop or holds one. It is looked up among root's own widgets, so
// a field gone since it was named is no way.
bool throughReached(const QObject *through, const QWidget *root, const QSet<const QWidget *> &stops)
{
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(const_cast<QWidget *>(root));
    for (const QWidget *w : qAsConst(all)) {
        if (w != through)
            continue;
        for (const QWidget *stop : stops) {
            if (stop == w || w->isAncestorOf(stop))
                return true;
        }
        return false;
    }
    return false;
}

// The keyboard way w or an ancestor names, when it is there to take: empty
// when none is named, or when the field it is pressed in cannot be reached.
QString keyboardWayOf(const QWidget *w, const QWidget *root, const QSet<const QWidget *> &stops)
{
    for (const QWidget *at = w; at; at = at->parentWidget()) {
        const QString way = at->property("keyboardWay").toString();
        if (!way.isEmpty()) {
            const auto *through = at->property("keyboardWayThrough").value<QObject *>();
            return !through || throughReached(through, root, stops) ? way : QString();
        }
        if (at == root)
            break;
    }
    return {};
}

QString shown(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString name = w->objectName();
    QString text;
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text();
    else if (auto *label = qobject_cast<const QLabel *>(w))
        text = label->text().left(20);
    else if (auto *line = qobject_cast<const QLineEdit *>(w))
        text = line->placeholderText();
    QString out = QString::fromLatin1(w->metaObject()->className());
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
        out += QStringLiteral(" \"%1\"").arg(name);
    if (!text.trimmed().isEmpty())
        out += QStringLiteral(" 「%1」").arg(text.trimmed());
    return out;
}

// Where w lies: its nearest named ancestors, so a fault in a list of rows can
// be told from its neighbours.
QString placeOf(const QWidget *w, const QWidget *root)
{
    QStringList names;
    for (const QWidget *above = w->parentWidget(); above && names.size() < 3; above = above->parentWidget()) {
        const QString name = above->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            names << name;
        if (above == root)
            break;
    }
    return names.isEmpty() ? QString() : QStringLiteral(" in %1").arg(names.join(QLatin1Char('/')));
}

QString plain(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    out.remove(QChar(0x3000));
    return out;
}

bool isConfirm(const QWidget *w)
{
    static const QSet<QString> confirms = {
        QStringLiteral("确定"),     QStringLiteral("提交"),     QStringLiteral("保存"),     QStringLiteral("确认"),
        QStringLiteral("完成"),     QStringLiteral("发布"),     QStringLiteral("支付"),     QStringLiteral("立即支付"),
        QStringLiteral("确认支付"), QStringLiteral("去支付"),   QStringLiteral("下一步"),   QStringLiteral("登录"),
        QStringLiteral("登陆"),     QStringLiteral("确定提交"), QStringLiteral("确认提交"), QStringLiteral("开始计算"),
        QStringLiteral("绑定"),     QStringLiteral("充值"),     QStringLiteral("立即购买"), QStringLiteral("确认修改"),
    };
    auto *button = qobject_cast<const QAbstractButton *>(w);
    if (!button || qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return false;
    // A confirming button may count what it confirms: 确定(2个), 确定(已选售房1套 已选租房0套).
    static const QRegularExpression count(QStringLiteral("[(（][^()（）]*[)）]$"));
    return confirms.contains(plain(button->text()).remove(count));
}

bool isCancel(const QWidget *w)
{
    auto *button = qobject_cast<const QAbstractButton *>(w);
    return button && plain(button->text()) == QStringLiteral("取消");
}

// A button whose press does nothing but close or step back.
bool harmless(const QAbstractButton *button)
{
    static const QSet<QString> closing = {QStringLiteral("取消"), QStringLiteral("关闭"), QStringLiteral("返回"),
                                          QStringLiteral("知道了"), QStringLiteral("我知道了"), QStringLiteral("好的"),
                                          QStringLiteral("暂不"), QStringLiteral("以后再说"), QStringLiteral("稍后再说")};
    return closing.contains(plain(button->text()));
}

bool destroys(const QString &text)
{
    static const QStringList acts = {QStringLiteral("删除"), QStringLiteral("作废"), QStringLiteral("清空"),
                                     QStringLiteral("移除"), QStringLiteral("解绑"), QStringLiteral("注销"),
                                     QStringLiteral("强制"), QStringLiteral("撤销"), QStringLiteral("解除")};
    for (const QString &act : acts) {
        if (text.contains(act))
            return true;
    }
    return false;
}

bool reachedByGroup(const QWidget *w, const QSet<const QWidget *> &stops)
{
    auto *radio = qobject_cast<const QRadioButton *>(w);
    if (!radio)
        return false;
    if (QButtonGroup *group = radio->group(); group && group->exclusive()) {
        for (QAbstractButton *member : group->buttons()) {
            if (stops.contains(member))
                return true;
        }
    }
    if (radio->autoExclusive() && radio->parentWidget()) {
        for (QRadioButton *sibling : radio->parentWidget()->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (sibling->autoExclusive() && stops.contains(sibling))
                return true;
        }
    }
    return false;
}

bool reached(const QWidget *w, const QWidget *root, const QSet<const QWidget *> &stops)
{
    if (stops.contains(w) || reachedByGroup(w, stops) || !keyboardWayOf(w, root, stops).isEmpty())
        return true;
    for (const QWidget *proxy = w->focusProxy(); proxy; proxy = proxy->focusProxy()) {
        if (stops.contains(proxy))
            return true;
    }
    // A tile or picture whose own button or field takes the keys.
    if (!isCompound(w)) {
        for (const QWidget *child : w->findChildren<QWidget *>()) {
            if (stops.contains(child))
                return true;
        }
    }
    return false;
}

QWidget *keyboardIn(QWidget *root)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == root || root->isAncestorOf(focus)))
        return focus;
    focus = root->focusWidget();
    return focus && root->isAncestorOf(focus) ? focus : nullptr;
}

QList<QWidget *> chainOf(QWidget *root)
{
    QList<QWidget *> stops;
    QSet<QWidget *> seen;
    QWidget *w = root;
    do {
        if (seen.contains(w))
            break;
        seen.insert(w);
        if (isStop(w, root))
            stops << w;
        w = w->nextInFocusChain();
    } while (w && w != root);
    return stops;
}

} // namespace

QList<QWidget *> tabChainOf(QWidget *root)
{
    if (!root)
        return {};
    QList<QWidget *> stops = chainOf(root);
    const int at = stops.indexOf(keyboardIn(root));
    if (at > 0)
        stops = stops.mid(at) + stops.mid(0, at);
    return stops;
}

QStringList pageFaults(QWidget *page)
{
    if (!page)
        return {QStringLiteral("no page")};
    if (!page->isVisible())
        return {QStringLiteral("%1 is not shown").arg(shown(page))};
    QSet<const QWidget *> stops;
    for (QWidget *stop : chainOf(page))
        stops.insert(stop);
    QStringList faults;
    QList<QWidget *> all = page->findChildren<QWidget *>();
    all.prepend(page);
    for (QWidget *w : qAsConst(all)) {
        if (!mouseActs(w, page))
            continue;
        if (!reached(w, page, stops))
            faults << QStringLiteral("Tab never reaches %1%2").arg(shown(w), placeOf(w, page));
    }
    // A stop that shows nothing takes the keyboard where the user cannot see
    // it: what is typed next goes nowhere they know of.
    for (const QWidget *stop : qAsConst(stops)) {
        if (stop != page && stop->isVisibleTo(page) && stop->size().isEmpty())
            faults << QStringLiteral("Tab stops on %1%2, which shows nothing").arg(shown(stop), placeOf(stop, page));
    }
    return faults;
}

namespace {

// A drop-down whose items are acts on the record shown (操作: 修改, 作废,
// 删除 …), not values of a form: one Space offers them all.
bool offersActs(const QWidget *w)
{
    auto *box = qobject_cast<const QComboBox *>(w);
    if (!box)
        return false;
    static const QStringList captions = {QStringLiteral("操作"), QStringLiteral("更多操作"), QStringLiteral("更多")};
    return box->property("actsWhenPressed").toBool() || (box->count() > 1 && captions.contains(plain(box->itemText(0))));
}

// Kinds of stops whose keys edit, step or scroll what they show, and press
// nothing: a text (also read-only), a number, a tab bar, a slider, a web
// page (a map), which draws its own.
bool pressesNothing(const QWidget *w)
{
    return isWebView(w) || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractSlider *>(w);
}

} // namespace

// The stop a pop-up opens on takes no act on one key: it is no menu of acts
// (the detail's 操作, a button's own menu) and no tile, picture, carousel or
// link that Space or Return presses. Buttons are judged with the pop-up's
// fields (popupFaults); a control the page names as where it opens, once
// what it loads is there (openOnLoaded: the package chosen), stands.
QStringList openingStopFaults(QWidget *popup)
{
    QWidget *focus = popup ? keyboardIn(popup) : nullptr;
    if (!focus || focus == popup || focus->property("opensHere").toBool())
        return {};
    // A control that stopped being a stop while it held the keyboard (a
    // carousel turned into a row of photos) still takes the keys it gets.
    if (!isStop(focus, popup) && !actsOnOneKey(focus))
        return {};
    if (offersActs(focus))
        return {QStringLiteral("opens on %1, a drop-down of acts one Space offers").arg(shown(focus))};
    auto *button = qobject_cast<const QPushButton *>(focus);
    if (button && button->menu())
        return {QStringLiteral("opens on %1, whose menu one Space opens").arg(shown(focus))};
    if (qobject_cast<const QAbstractButton *>(focus) || isField(focus) || pressesNothing(focus))
        return {};
    // A list of choices that takes the keys of a menu (选择要添加Inkvale模板):
    // opened with no row marked, one key takes nothing.
    if (focus->inherits("MoreTipChooseWidget")) {
        for (const QWidget *row : focus->findChildren<QWidget *>()) {
            if (rowShadeOn(row))
                return {QStringLiteral("opens on %1 with %2 marked, which one Return chooses").arg(shown(focus), shown(row))};
        }
        return {};
    }
    return {QStringLiteral("opens on %1%2, which one Space or Return presses").arg(shown(focus), placeOf(focus, popup))};
}

QStringList popupFaults(QWidget *popup)
{
    QStringList faults = pageFaults(popup);
    if (!popup || !popup->isVisible())
        return faults;
    const QList<QWidget *> stops = tabChainOf(popup);
    QWidget *focus = keyboardIn(popup);
    QWidget *firstField = nullptr;
    bool fills = false;
    int buttons = 0;
    for (QWidget *stop : stops) {
        // A drop-down of acts (a detail's 操作) is no field to fill.
        if (offersActs(stop))
            continue;
        if (isField(stop) && !firstField)
            firstField = stop;
        fills = fills || editable(stop);
        if (qobject_cast<QAbstractButton *>(stop) && !isField(stop))
            ++buttons;
    }

    // Where it opens.
    auto *button = qobject_cast<QAbstractButton *>(focus);
    if (button && isField(button))
        button = nullptr;
    if (!focus && !stops.isEmpty()) {
        faults << QStringLiteral("opens with the keyboard in no control");
    } else if (fills && !(focus && isField(focus))) {
        faults << QStringLiteral("opens on %1, not in a field (%2)").arg(shown(focus), shown(firstField));
    } else if (button && !fills) {
        QStringList texts;
        for (const QLabel *label : popup->findChildren<QLabel *>()) {
            if (label->isVisibleTo(popup))
                texts << label->text();
        }
        for (const QWidget *stop : stops) {
            if (auto *choice = qobject_cast<const QAbstractButton *>(stop))
                texts << choice->text();
        }
        QWidget *cancel = nullptr;
        for (QWidget *stop : stops) {
            if (isCancel(stop))
                cancel = stop;
        }
        const bool lone = buttons == 1;
        if (cancel && destroys(texts.join(QLatin1Char(' '))) && focus != cancel)
            faults << QStringLiteral("a question that destroys opens on %1, not on 取消").arg(shown(focus));
        else if (!harmless(button) && !lone && !(cancel && !destroys(texts.join(QLatin1Char(' ')))))
            faults << QStringLiteral("opens on %1, a button that acts").arg(shown(focus));
    }

    // The chain from its first field, as Qt orders the window: fields, then
    // the confirming button.
    QList<QWidget *> order = chainOf(popup);
    for (int at = 0; at < order.size(); ++at) {
        if (isField(order.at(at))) {
            order = order.mid(at) + order.mid(0, at);
            break;
        }
    }
    int confirmAt = -1;
    for (int i = 0; i < order.size(); ++i) {
        if (isConfirm(order.at(i)))
            confirmAt = i;
    }
    if (confirmAt >= 0) {
        for (int i = confirmAt + 1; i < order.size(); ++i) {
            if (isField(order.at(i))) {
                faults << QStringLiteral("the confirming %1 comes before the field %2%3")
                              .arg(shown(order.at(confirmAt)), shown(order.at(i)), placeOf(order.at(i), popup));
                break;
            }
        }
    }
    faults << openingStopFaults(popup);
    return faults;
}

QWidget *openCheckRow(const CheckRow &row, standin::StandinServer &server, QWidget &host, QString *failure)
{
    host.resize(1200, 800);
    auto *column = new QVBoxLayout(&host);
    host.show();
    if (!QTest::qWaitForWindowActive(&host)) {
        *failure = QStringLiteral("the host window never became active");
        return nullptr;
    }
    QWidget *shown = row.open(&host);
    if (!shown) {
        *failure = QStringLiteral("%1 did not open").arg(row.name);
        return nullptr;
    }
    if (!row.popup)
        column->addWidget(shown);
    shown->show();
    // What it loads has come: every request the server took is answered.
    if (!testwaits::settle(&server)) {
        *failure = QStringLiteral("%1: the server's answers never all came").arg(row.name);
        return nullptr;
    }
    QCoreApplication::processEvents();
    return shown;
}

QStringList checkRowFaults(const CheckRow &row, standin::StandinServer &server)
{
    QWidget host;
    QString failure;
    QWidget *shown = openCheckRow(row, server, host, &failure);
    if (!shown)
        return {failure};
    return row.popup ? popupFaults(shown) : pageFaults(shown);
}

} // namespace keyboard

// --- The crawl ----------------------------------------------------------------

namespace keyboard {

namespace {

bool isCaptionBox(const QWidget *w)
{
    auto *box = qobject_cast<const QComboBox *>(w);
    return box && box->lineEdit() && box->lineEdit()->inherits("CustomComboBoxLineEdit");
}

bool isAlert(const QWidget *w)
{
    return qobject_cast<const AlertWidget *>(w) != nullptr;
}

QString alertText(const QWidget *box)
{
    auto *label = box ? box->findChild<QLabel *>(QStringLiteral("contentLabel")) : nullptr;
    return label ? label->text() : QString();
}

bool isNestedCover(const QWidget *w)
{
    return !w->isWindow() && (qobject_cast<const CommonAddWidget *>(w) || qobject_cast<const AddTagWidget *>(w));
}

// Every window a user sees now, outer ones first: the top-level windows but
// menus and tips, and the pop-ups of the kit shown inside a window.
QList<QWidget *> windowsNow()
{
    QList<QWidget *> out;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || qobject_cast<QMenu *>(window) || window->windowType() == Qt::ToolTip
            || window->windowType() == Qt::Popup)
            continue;
        out << window;
        for (QWidget *inner : window->findChildren<QWidget *>()) {
            if (isNestedCover(inner) && inner->isVisible())
                out << inner;
        }
    }
    return out;
}

bool open(const QWidget *w)
{
    return w && w->isVisible();
}

void activate(QWidget *w)
{
    QPointer<QWidget> window = w->window();
    if (window->isActiveWindow())
        return;
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitFor([window] { return !window || window->isActiveWindow(); }, 5000);
}

void giveKeyboard(QWidget *w)
{
    QPointer<QWidget> guard(w);
    activate(w);
    if (guard)
        guard->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// A key to what has the keyboard, as a user types it.
void sendKey(Qt::Key key, const QString &text = QString())
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    if (key == Qt::Key_unknown)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
    else
        QTest::keyClick(target, key);
    QCoreApplication::processEvents();
}

// What lies inside a pop-up of the kit shown within root is that pop-up's.
bool ownControl(const QWidget *w, const QWidget *root)
{
    return showsIn(w, root) && !insideNestedCover(w, root) && (w == root || root->isAncestorOf(w));
}

QString plainText(const QAbstractButton *button)
{
    return plain(button->text());
}

bool isSearchField(const QLineEdit *line)
{
    static const QStringList says = {QStringLiteral("搜索"), QStringLiteral("查询"), QStringLiteral("关键字"),
                                     QStringLiteral("关键词"), QStringLiteral("筛选")};
    const QString hint = line->placeholderText();
    for (const QString &word : says) {
        if (hint.contains(word))
            return true;
    }
    if (line->objectName().contains(QLatin1String("search"), Qt::CaseInsensitive))
        return true;
    // A field beside the button that searches.
    if (QWidget *row = line->parentWidget()) {
        for (const QAbstractButton *button : row->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString text = plainText(button);
            if (text == QStringLiteral("搜索") || text == QStringLiteral("查询"))
                return true;
        }
    }
    return false;
}

QRect aroundIn(const QWidget *w, const QWidget *top)
{
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size()).adjusted(-4, -4, 4, 4) & top->rect();
}

QImage pictureOf(QWidget *top, const QRect &rect)
{
    QCoreApplication::processEvents();
    return top->grab(rect).toImage();
}

} // namespace

QImage pictureAround(QWidget *w)
{
    QWidget *top = w->window();
    return pictureOf(top, aroundIn(w, top));
}

QString windowKey(const QWidget *window)
{
    if (!window)
        return QStringLiteral("nothing");
    QString title;
    if (isAlert(window))
        title = alertText(window);
    if (title.isEmpty() && qobject_cast<const CommonAddWidget *>(window)) {
        if (auto *label = window->findChild<OmitLabel *>(QStringLiteral("titleLabel")))
            title = label->fullText();
    }
    if (title.isEmpty())
        title = window->windowTitle();
    // A frame with no title of its own (a detail) is named by what it holds.
    auto *frame = qobject_cast<const CommonAddWidget *>(window);
    if (frame && (title.isEmpty() || title == QLatin1String("Form")) && frame->contentPage())
        title = QString::fromLatin1(frame->contentPage()->metaObject()->className());
    if (title.isEmpty())
        title = window->objectName();
    return QStringLiteral("%1「%2」").arg(QString::fromLatin1(window->metaObject()->className()), title.left(40));
}

namespace {

// Each caption box of root takes no typed letter and no arrow while closed;
// Space and Down may open its list, which is closed again.
QStringList captionFaults(QWidget *root)
{
    QStringList faults;
    QList<QPointer<QComboBox>> boxes;
    for (QComboBox *box : root->findChildren<QComboBox *>())
        boxes << box;
    for (const QPointer<QComboBox> &box : qAsConst(boxes)) {
        if (!box || !isCaptionBox(box) || !ownControl(box, root) || box->count() < 2)
            continue;
        const int was = box->currentIndex();
        // A multi-choice box shows its ticks in the field, whatever item is current.
        const QString showing = box->lineEdit()->text();
        const QString other = box->itemText(was == 0 ? 1 : 0);
        giveKeyboard(box);
        if (!box || !box->hasFocus())
            continue;
        const QList<QPair<Qt::Key, QString>> keys = {
            {Qt::Key_unknown, other.left(1)}, {Qt::Key_Up, QString()},     {Qt::Key_Down, QString()},
            {Qt::Key_Left, QString()},        {Qt::Key_Right, QString()},  {Qt::Key_Home, QString()},
            {Qt::Key_End, QString()},         {Qt::Key_PageUp, QString()}, {Qt::Key_PageDown, QString()},
        };
        for (const auto &key : keys) {
            if (key.first == Qt::Key_unknown && key.second.isEmpty())
                continue;
            giveKeyboard(box);
            sendKey(key.first, key.second);
            if (!box)
                break;
            if (box->view() && box->view()->isVisible())
                box->hidePopup();
            if (box->currentIndex() != was || box->lineEdit()->text() != showing) {
                faults << QStringLiteral("the caption box %1%2 changed to 「%3」 on %4 while closed")
                              .arg(shown(box), placeOf(box, root), box->lineEdit()->text(),
                                   key.first == Qt::Key_unknown ? QStringLiteral("「%1」").arg(key.second)
                                                                : QKeySequence(key.first).toString());
                box->setCurrentIndex(was);
                break;
            }
        }
    }
    return faults;
}

// --- Keys that belong to the window -------------------------------------------
// A control takes only the keys it uses: from every stop F6 goes on to the
// workbench (which takes the keyboard to the app bar) and the hot keys (the
// default lock key Alt+Q, a key with Ctrl as Ctrl+L) to the main window. The
// keys are watched on their way up from the stop and taken the moment they
// are past the window judged, so that no bar is opened and nothing locks:
// a few events a stop, and no window shows.

// Watches the key events sent while it lives: whether each got past root
// (to an ancestor of root, or to root's window itself), else what kept it.
class KeyWayWatch : public QObject
{
public:
    explicit KeyWayWatch(const QWidget *root)
        : m_root(root)
    {
        qApp->installEventFilter(this);
    }
    ~KeyWayWatch() override { qApp->removeEventFilter(this); }

    // Sends one key event to target as the keyboard does: null when it got
    // past root, else the widget that kept it.
    QWidget *keptBy(QWidget *target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                    const QString &text = QString())
    {
        QKeyEvent event(type, key, modifiers, text);
        m_past = false;
        m_last = target;
        m_watching = true;
        QApplication::sendEvent(target, &event);
        m_watching = false;
        return m_past ? nullptr : m_last.data();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_watching || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (w == m_root->window() || (w != m_root && w->isAncestorOf(m_root))) {
            m_past = true;
            event->accept();
            return true;
        }
        m_last = w;
        return false;
    }

private:
    const QWidget *m_root;
    QPointer<QWidget> m_last;
    bool m_watching = false;
    bool m_past = false;
};

// The faults of the stop that has the keyboard in root: F6 and each hot key
// pressed there (the modifier first, then the key, then its release, as the
// main window reads a combination) must get past root.
QStringList windowKeyFaults(QWidget *root)
{
    QWidget *stop = QApplication::focusWidget();
    if (!stop || !root || !(stop == root || root->isAncestorOf(stop)))
        return {};
    struct Combination
    {
        QString name;
        int modifierKey;
        Qt::KeyboardModifier modifier;
        int key;
        QString text;
    };
    static const QList<Combination> combinations = {
        {QStringLiteral("F6"), 0, Qt::NoModifier, Qt::Key_F6, QString()},
        {QStringLiteral("the lock hot key Alt+Q"), Qt::Key_Alt, Qt::AltModifier, Qt::Key_Q, QStringLiteral("q")},
        {QStringLiteral("the hot key Ctrl+L"), Qt::Key_Control, Qt::ControlModifier, Qt::Key_L, QStringLiteral("\x0c")},
    };
    QStringList faults;
    KeyWayWatch watch(root);
    QPointer<QWidget> guard(stop);
    for (const Combination &combination : combinations) {
        if (!guard)
            break;
        QWidget *kept = nullptr;
        QString what;
        if (combination.modifierKey) {
            kept = watch.keptBy(guard, QEvent::KeyPress, combination.modifierKey, combination.modifier);
            what = QStringLiteral("its modifier");
        }
        if (!kept && guard) {
            kept = watch.keptBy(guard, QEvent::KeyPress, combination.key, combination.modifier, combination.text);
            what = QStringLiteral("the key");
        }
        if (!kept && guard) {
            kept = watch.keptBy(guard, QEvent::KeyRelease, combination.key, combination.modifier, combination.text);
            what = QStringLiteral("its release");
        }
        if (combination.modifierKey && guard)
            watch.keptBy(guard, QEvent::KeyRelease, combination.modifierKey, Qt::NoModifier);
        if (kept)
            faults << QStringLiteral("%1 on %2%3 never reaches the window: %4 stays with %5")
                          .arg(combination.name, shown(stop), placeOf(stop, root), what, shown(kept));
    }
    return faults;
}

// The × of a chip Tab reaches whose removal stays in the window (not an
// editable chip, whose owner deletes it elsewhere).
QList<QWidget *> chipCrosses(QWidget *root)
{
    QList<QWidget *> crosses;
    for (ChoosePeople_Item *chip : root->findChildren<ChoosePeople_Item *>()) {
        auto *cross = chip->findChild<QPushButton *>(QStringLiteral("deletePushButton"));
        auto *edit = chip->findChild<QPushButton *>(QStringLiteral("editPushButton"));
        if (cross && cross->isVisible() && cross->isEnabled() && (cross->focusPolicy() & Qt::TabFocus)
            && !(edit && edit->isVisible()) && ownControl(cross, root))
            crosses << cross;
    }
    return crosses;
}

// A chip removed by Space on its ×, once a window: the keyboard goes to the
// next chip's × of its row, or where none is left to a stop of the window
// that is no confirming button (the row's 添加>), never to nothing.
QStringList chipFaults(QWidget *window)
{
    const QList<QWidget *> crosses = chipCrosses(window);
    if (crosses.isEmpty())
        return {};
    QPointer<QWidget> cross = crosses.first();
    // The row is what holds the chip and stays when the chips are made anew.
    QList<QPointer<QWidget>> around;
    for (QWidget *above = cross->parentWidget(); above && above != window; above = above->parentWidget())
        around << above;
    giveKeyboard(cross);
    if (QApplication::focusWidget() != cross)
        return {};
    sendKey(Qt::Key_Space);
    if (!QTest::qWaitFor([&cross] { return !cross || !cross->isVisible(); }, 5000))
        return {QStringLiteral("Space on a chip's × left the chip")};
    // The keyboard is placed once the rows made anew have shown.
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QWidget *row = nullptr;
    for (const QPointer<QWidget> &above : qAsConst(around)) {
        if (above && above->isVisible()) {
            row = above;
            break;
        }
    }
    QWidget *focus = QApplication::focusWidget();
    const QList<QWidget *> left = row ? chipCrosses(row) : QList<QWidget *>();
    if (!left.isEmpty() ? left.contains(focus) : (focus && focus->window() == window->window() && !isConfirm(focus)))
        return {};
    return {QStringLiteral("a chip removed by Space on its × leaves the keyboard with %1, not with %2")
                .arg(focus ? QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName())
                           : QStringLiteral("nothing"),
                     left.isEmpty() ? QStringLiteral("the row's 添加>") : QStringLiteral("the next chip's ×"))};
}

// Every stop of root shows that it has the keyboard: its part of the
// window's picture with the stop given the keyboard by Tab differs from the
// same part without. A row a search field marks by Down is drawn so too.
QStringList markFaults(QWidget *window)
{
    QStringList faults;
    // A key may close it (Down in a search that reloads its window).
    QPointer<QWidget> root(window);
    activate(root);
    QPointer<QWidget> top = root->window();
    QList<QPointer<QWidget>> stops;
    for (QWidget *stop : chainOf(root))
        stops << stop;
    for (const QPointer<QWidget> &stop : qAsConst(stops)) {
        if (!root || !top)
            break;
        // A web view draws its own page, and its marks.
        if (!stop || stop == root || !ownControl(stop, root) || isWebView(stop))
            continue;
        // Given the keyboard first, so that a scroll area round it shows it.
        giveKeyboard(stop);
        if (!stop || !stop->hasFocus() || stop->visibleRegion().isEmpty())
            continue;
        stop->clearFocus();
        const QImage without = pictureAround(stop);
        giveKeyboard(stop);
        if (!stop || !top || !root)
            continue;
        const QImage with = pictureAround(stop);
        // The keyboard's coming may make the window anew (a search that reloads).
        if (!stop || !root || !top)
            continue;
        if (with == without)
            faults << QStringLiteral("Tab stops on %1%2, which shows no mark").arg(shown(stop), placeOf(stop, root));
        faults << windowKeyFaults(root);
        QPointer<QLineEdit> line = qobject_cast<QLineEdit *>(stop.data());
        if (!line || !isSearchField(line))
            continue;
        // The row Down marks in the list the field leads.
        const QImage before = pictureOf(top, top->rect());
        sendKey(Qt::Key_Down);
        if (!root || !top || !line)
            break;
        QString unmarked;
        QPointer<QWidget> marked;
        for (QWidget *row : root->findChildren<QWidget *>()) {
            if (row->property("keyboardMarked").toBool() && row->isVisible()) {
                marked = row;
                break;
            }
        }
        if (marked) {
            const QString what = QStringLiteral("Down in %1 marks %2%3, which shows no mark")
                                     .arg(shown(line), shown(marked), placeOf(marked, root));
            const QRect place = aroundIn(marked, top);
            if (top->grab(place).toImage() == before.copy(place))
                unmarked = what;
        }
        if (!unmarked.isEmpty())
            faults << unmarked;
        sendKey(Qt::Key_Up);
    }
    if (top)
        top->setFocus();
    return faults;
}

// --- Reading order ------------------------------------------------------------
// Tab walks a window as the user reads it. Where a control stands is read
// from its place on screen in the nearest widget that holds both controls of
// a step, so that two rows of one scrolled list compare by their places in
// the list, and a row hidden past the list's view compares with what stands
// outside the list as if it stood at that edge of the view.

// Slack in pixels: controls of one line need not share their top to the pixel.
constexpr int kLineSlack = 4;

QRect clampedInto(const QRect &r, const QRect &view)
{
    if (r.intersects(view))
        return r & view;
    const int left = qBound(view.left(), r.left(), view.right());
    const int right = qBound(view.left(), r.right(), view.right());
    const int top = qBound(view.top(), r.top(), view.bottom());
    const int bottom = qBound(view.top(), r.bottom(), view.bottom());
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Where w stands in ancestor (w itself or one of its ancestors).
QRect standsIn(const QWidget *w, const QWidget *ancestor)
{
    QRect r(QPoint(0, 0), w->size());
    for (const QWidget *at = w; at && at != ancestor; at = at->parentWidget()) {
        const QWidget *parent = at->parentWidget();
        if (!parent || at->isWindow())
            break;
        r.translate(at->pos());
        // Within the view itself places compare as they are.
        auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        if (area && area->viewport() == parent && parent != ancestor)
            r = clampedInto(r, parent->rect());
    }
    return r;
}

const QWidget *commonAncestor(const QWidget *a, const QWidget *b, const QWidget *root)
{
    QSet<const QWidget *> above;
    for (const QWidget *at = a; at; at = at == root ? nullptr : at->parentWidget())
        above.insert(at);
    for (const QWidget *at = b; at; at = at == root ? nullptr : at->parentWidget()) {
        if (above.contains(at))
            return at;
    }
    return root;
}

bool oneLine(const QRect &a, const QRect &b)
{
    const auto within = [](int y, const QRect &r) { return y >= r.top() && y <= r.bottom(); };
    return within(a.center().y(), b) || within(b.center().y(), a);
}

// How a step of Tab from a to b (their places in one widget) goes against
// reading order: empty when it reads on.
QString stepBack(const QRect &a, const QRect &b)
{
    // A control inside another (a table's cell button) has no order to it.
    if (a.contains(b) || b.contains(a))
        return {};
    if (oneLine(a, b))
        return b.right() <= a.left() + kLineSlack ? QStringLiteral("right to left") : QString();
    // Up a line, but not into the column beside (the page beside its side
    // tabs: that is read next).
    if (b.bottom() <= a.top() + kLineSlack && b.left() < a.right() - kLineSlack)
        return QStringLiteral("back up");
    return {};
}

// A button that ends the form: what stands above it is read before it.
bool endsForm(const QWidget *w)
{
    auto *button = qobject_cast<const QAbstractButton *>(w);
    if (!button || qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return false;
    const QString text = plain(button->text());
    return isConfirm(w) || text == QStringLiteral("取消") || text == QStringLiteral("应用")
           || (text.startsWith(QStringLiteral("保存")) && text.size() > 2);
}

QString placeText(const QWidget *w, const QWidget *root)
{
    const QRect r = standsIn(w, root);
    return QStringLiteral("%1%2 at %3,%4").arg(shown(w), placeOf(w, root)).arg(r.left()).arg(r.top());
}

} // namespace

QStringList readingOrderFaults(QWidget *root)
{
    if (!root || !root->isVisible())
        return {};
    QList<QWidget *> stops;
    for (QWidget *stop : chainOf(root)) {
        if (stop != root && ownControl(stop, root) && !isWebView(stop))
            stops << stop;
    }
    if (stops.size() < 2)
        return {};
    const auto step = [root](const QWidget *from, const QWidget *to) {
        const QWidget *both = commonAncestor(from, to, root);
        return stepBack(standsIn(from, both), standsIn(to, both));
    };
    const auto readsBefore = [root](const QWidget *a, const QWidget *b) {
        const QRect at = standsIn(a, root);
        const QRect best = standsIn(b, root);
        return at.top() < best.top() - kLineSlack || (qAbs(at.top() - best.top()) <= kLineSlack && at.left() < best.left());
    };
    // Tab goes round: one step of the round goes back to where reading
    // starts. The walk starts after it, at the control standing first
    // among those a step goes back to (a column beside its side tabs may
    // stand higher than they: the round runs tabs, page, tabs).
    int first = -1;
    for (int i = 0; i < stops.size(); ++i) {
        const QWidget *to = stops.at((i + 1) % stops.size());
        if (!step(stops.at(i), to).isEmpty() && (first < 0 || readsBefore(to, stops.at(first))))
            first = (i + 1) % stops.size();
    }
    if (first < 0) {
        first = 0;
        for (int i = 1; i < stops.size(); ++i) {
            if (readsBefore(stops.at(i), stops.at(first)))
                first = i;
        }
    }
    stops = stops.mid(first) + stops.mid(0, first);
    QStringList faults;
    // Each control after a button ending the form that stands below it.
    QSet<const QWidget *> afterEnd;
    for (int i = 0; i < stops.size(); ++i) {
        const QWidget *end = stops.at(i);
        if (!endsForm(end))
            continue;
        QList<const QWidget *> above;
        for (int j = i + 1; j < stops.size(); ++j) {
            const QWidget *later = stops.at(j);
            const QWidget *both = commonAncestor(end, later, root);
            const QRect e = standsIn(end, both);
            const QRect l = standsIn(later, both);
            // What stands in a column beside it is read after it.
            if (!e.contains(l) && l.bottom() <= e.top() + kLineSlack && l.left() < e.right() - kLineSlack
                && !afterEnd.contains(later))
                above << later;
        }
        if (above.isEmpty())
            continue;
        for (const QWidget *w : qAsConst(above))
            afterEnd.insert(w);
        faults << QStringLiteral("Tab reaches %1 after %2, which stands below it%3")
                      .arg(placeText(above.first(), root), placeText(end, root),
                           above.size() > 1 ? QStringLiteral(" (and %1 more)").arg(above.size() - 1) : QString());
    }
    for (int i = 1; i < stops.size(); ++i) {
        const QWidget *from = stops.at(i - 1);
        const QWidget *to = stops.at(i);
        if (afterEnd.contains(to))
            continue;
        const QString how = step(from, to);
        if (!how.isEmpty())
            faults << QStringLiteral("Tab goes %1 from %2 to %3").arg(how, placeText(from, root), placeText(to, root));
    }
    return faults;
}

namespace {

// The controls of root whose change by keys is work: boxes, ticks, choices
// and number boxes, in the window's order.
QList<QWidget *> changeables(QWidget *root)
{
    QList<QWidget *> out;
    for (QWidget *w : chainOf(root)) {
        if (!ownControl(w, root))
            continue;
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            if (box->count() >= 2 && (!box->isEditable() || isCaptionBox(box)))
                out << w;
        } else if (qobject_cast<QCheckBox *>(w)) {
            out << w;
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            if (!radio->isChecked())
                out << w;
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            if (!spin->isReadOnly())
                out << w;
        }
    }
    return out;
}

// Changes w by keys as a user does; false when nothing changed.
bool changeByKeys(QWidget *w)
{
    giveKeyboard(w);
    if (auto *box = qobject_cast<QComboBox *>(w)) {
        const int was = box->currentIndex();
        box->showPopup();
        QCoreApplication::processEvents();
        if (QAbstractItemView *list = box->view(); list && list->isVisible()) {
            QTest::keyClick(list, was + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(list, Qt::Key_Return);
        }
        if (box->view() && box->view()->isVisible())
            box->hidePopup();
        QCoreApplication::processEvents();
        return box->currentIndex() != was;
    }
    if (auto *tick = qobject_cast<QAbstractButton *>(w)) {
        const bool was = tick->isChecked();
        sendKey(Qt::Key_Space);
        return tick->isChecked() != was;
    }
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
        const QString was = spin->text();
        sendKey(Qt::Key_Up);
        if (spin->text() == was)
            sendKey(Qt::Key_Down);
        return spin->text() != was;
    }
    return false;
}

QString sayWhat(const QWidget *w)
{
    if (auto *box = qobject_cast<const QComboBox *>(w))
        return QStringLiteral("%1 set to 「%2」").arg(shown(w), box->currentText());
    return shown(w);
}

// What the crawl does, step by step with the time, for one who tunes it.
void trace(const QString &step)
{
    static const bool on = qEnvironmentVariableIsSet("KEYBOARD_CRAWL_TRACE");
    static QElapsedTimer clock;
    if (!on)
        return;
    if (!clock.isValid())
        clock.start();
    qInfo("%6lld %s", clock.elapsed(), qPrintable(step));
}

class Crawler
{
public:
    explicit Crawler(const CrawlRules &rules, WindowCloser *closer = nullptr)
        : m_rules(rules)
        , m_menus(closer)
    {
        AlertWidget::setTestHook([this](AlertWidget *box) { m_boxes << box; });
        QApplication::setCursorFlashTime(0);
        qApp->installEventFilter(&m_menus);
    }
    ~Crawler()
    {
        qApp->removeEventFilter(&m_menus);
        AlertWidget::setTestHook({});
        closeBoxes();
        QApplication::setCursorFlashTime(1000);
    }

    CrawlReport report;

    void crawlFrom(QWidget *page)
    {
        m_seen.insert(windowKey(page));
        for (const QString &fault : judgeShown(page, false))
            report.faults << QStringLiteral("%1: %2").arg(windowKey(page), fault);
        QPointer<QWidget> shownPage(page);
        for (const QString &fault : confirmFaults(shownPage, {}))
            report.faults << QStringLiteral("%1: %2").arg(windowKey(page), fault);
        explore(page, 1);
    }

    QStringList judgeShown(QWidget *window, bool popup)
    {
        trace(QStringLiteral("judge %1").arg(windowKey(window)));
        if (m_rules.judge)
            return m_rules.judge(window);
        QStringList faults;
        QList<QWidget *> nested;
        for (QWidget *inner : window->findChildren<QWidget *>()) {
            if (isNestedCover(inner) && inner->isVisible())
                nested << inner;
        }
        if (popup && nested.isEmpty())
            faults << popupFaults(window);
        else
            faults << pageFaults(window) << (popup ? openingStopFaults(window) : QStringList());
        faults << readingOrderFaults(window);
        if (isAlert(window))
            return faults;
        faults << captionFaults(window) << markFaults(window);
        // Last: they take a chip away, and act on a row.
        faults << chipFaults(window);
        QPointer<QWidget> guard(window);
        faults << rowActFaults(guard);
        return faults;
    }

    // One row of each list of window not acted on before, by its button:
    // Space, then a double click on the row in its place once the list is
    // made anew. Each is one write naming a record, and after the Space the
    // keyboard is on the record's new row or on the row now in its place.
    // The lists are the kit's lists of row widgets and the tables whose
    // cells hold the row's controls (a row's 操作, 上架 …).
    QStringList rowActFaults(QPointer<QWidget> &window)
    {
        QStringList faults;
        if (!m_rules.writesSince || !window)
            return faults;
        QList<ActedList> lists;
        for (ScrollListWidget *list : window->findChildren<ScrollListWidget *>()) {
            if (ownControl(list, window) && !list->items().isEmpty())
                lists << ActedList{list};
        }
        for (QTableView *table : window->findChildren<QTableView *>()) {
            if (ownControl(table, window) && table->model() && table->model()->rowCount() > 0)
                lists << ActedList{table};
        }
        for (const ActedList &list : qAsConst(lists)) {
            if (!window || !list.list || !list.list->isVisible())
                continue;
            // One list once: by its window and its place there.
            QString key = windowKey(window);
            for (const QWidget *above = list.list; above && above != window; above = above->parentWidget())
                key += QStringLiteral("/%1:%2").arg(QString::fromLatin1(above->metaObject()->className()), above->objectName());
            if (m_actedLists.contains(key))
                continue;
            m_actedLists.insert(key);
            faults << actOnRow(window, list);
        }
        return faults;
    }

    // Each confirming button of window pressed by Space with the fields as
    // they opened: the keyboard is in a field once the warning closes.
    // reopen opens window again where the press saved and closed it.
    QStringList confirmFaults(QPointer<QWidget> &at, const std::function<QWidget *()> &reopen)
    {
        QStringList faults;
        if (m_rules.judge)
            return faults;
        int index = 0;
        while (at) {
            QList<QAbstractButton *> confirms;
            for (QAbstractButton *button : at->findChildren<QAbstractButton *>()) {
                if (isConfirm(button) && ownControl(button, at) && !never(button))
                    confirms << button;
            }
            if (index >= confirms.size())
                break;
            QAbstractButton *button = confirms.at(index++);
            trace(QStringLiteral("confirm %1").arg(shown(button)));
            const QString name = shown(button);
            const QList<QWidget *> before = windowsNow();
            const int boxesBefore = m_boxes.size();
            giveKeyboard(button);
            sendKey(Qt::Key_Space);
            m_rules.settle();
            QStringList warnings;
            for (int i = boxesBefore; i < m_boxes.size(); ++i) {
                if (m_boxes.at(i) && m_boxes.at(i)->isVisible())
                    warnings << alertText(m_boxes.at(i));
            }
            closeBoxes();
            closeNew(before);
            m_rules.settle();
            if (!open(at)) {
                // Saved as it opened: what follows reads it anew.
                at = reopen ? reopen() : nullptr;
                continue;
            }
            if (warnings.isEmpty())
                continue;
            bool aboutList = false;
            for (const QString &text : qAsConst(warnings))
                aboutList = aboutList || m_rules.listWarnings.contains(text);
            // In the field refused: anything the form fills or chooses with
            // (a text, a box, a picture or picker to press), not the button
            // pressed nor another that confirms or closes.
            QWidget *focus = QApplication::focusWidget();
            const auto *pressedAgain = qobject_cast<QAbstractButton *>(focus);
            const bool inField = focus && focus->window() == at->window() && focus != button
                                 && !(pressedAgain && (isConfirm(focus) || harmless(pressedAgain)));
            if (!aboutList && !inField)
                faults << QStringLiteral("%1 warned \"%2\" and left the keyboard on %3, not in a field")
                              .arg(name, warnings.join(QStringLiteral("\" \"")), shown(focus));
        }
        return faults;
    }

    // Each box, tick and choice changed by keys, then Escape: the pop-up asks
    // before it drops the change. A search field typed into, then Escape: it
    // closes without asking.
    QStringList escapeFaults(QWidget *window, const std::function<QWidget *()> &reopen)
    {
        QStringList faults;
        if (m_rules.judge)
            return faults;
        const QString key = windowKey(window);
        QPointer<QWidget> at(window);
        // A window with nothing to confirm saves nothing: a box there only
        // chooses what it shows (a list's machine, a page's kind), no work.
        // (A settings window saves by 应用, or by 保存 naming what: 保存店长设置.)
        bool saves = false;
        for (QAbstractButton *button : at->findChildren<QAbstractButton *>()) {
            const QString text = plainText(button);
            saves = saves || ((isConfirm(button) || text == QStringLiteral("应用") || text.startsWith(QStringLiteral("保存")))
                              && ownControl(button, at));
        }
        bool fills = false;
        for (QLineEdit *line : at->findChildren<QLineEdit *>())
            fills = fills || (ownControl(line, at) && !line->isReadOnly() && !isSearchField(line));
        for (QTextEdit *text : at->findChildren<QTextEdit *>())
            fills = fills || (ownControl(text, at) && !text->isReadOnly());
        const int count = qMin(changeables(at).size(), 8);
        for (int i = 0; i < count; ++i) {
            if (!open(at))
                at = reopen();
            if (!at)
                return faults << QStringLiteral("did not open again");
            const QList<QWidget *> now = changeables(at);
            if (i >= now.size())
                break;
            QPointer<QWidget> control = now.at(i);
            trace(QStringLiteral("change %1").arg(shown(control)));
            const int sent = m_rules.requests ? m_rules.requests() : 0;
            if (!changeByKeys(control))
                continue;
            const QString what = sayWhat(control);
            m_rules.settle();
            // A box whose change loads the list of a window with nothing to
            // type in is a filter (a form's box that loads the next box's
            // items is not); a row's own tick in a chooser is a choice,
            // whatever the row's tick asks of the server.
            bool inRow = false;
            for (QWidget *above = control ? control->parentWidget() : nullptr; above && above != at && !inRow;
                 above = above->parentWidget())
                inRow = above->inherits("ScrollListWidget") || qobject_cast<QAbstractItemView *>(above);
            const bool work = saves && (inRow || !(!fills && m_rules.requests && m_rules.requests() > sent));
            if (!open(at) || !control)
                continue;
            const int boxesBefore = m_boxes.size();
            giveKeyboard(control);
            sendKey(Qt::Key_Escape);
            (void)QTest::qWaitFor([&] { return !open(at) || asked(boxesBefore); }, 5000);
            if (asked(boxesBefore)) {
                if (!work)
                    faults << QStringLiteral("Escape after %1, which %2, asked")
                                  .arg(what, saves ? QStringLiteral("loads a list anew") : QStringLiteral("is in a window that saves nothing"));
                closeBoxes();
                markTypedWorkSaved(at->window());
                markTypedWorkSaved(at);
            } else if (open(at)) {
                faults << QStringLiteral("Escape after %1 neither asked nor closed (%2)").arg(what, keyboardPlace());
            } else if (work && !m_rules.closesAtOnce.contains(key)) {
                faults << QStringLiteral("Escape after %1 closed it without asking").arg(what);
            }
            closeBoxes();
            m_rules.settle();
        }
        // Search fields.
        if (!open(at))
            at = reopen();
        if (!at)
            return faults;
        for (QLineEdit *line : at->findChildren<QLineEdit *>()) {
            if (!ownControl(line, at) || line->isReadOnly() || !isSearchField(line))
                continue;
            giveKeyboard(line);
            type(QStringLiteral("王五"));
            m_rules.settle();
            if (!open(at))
                break;
            const int boxesBefore = m_boxes.size();
            giveKeyboard(line);
            sendKey(Qt::Key_Escape);
            (void)QTest::qWaitFor([&] { return !open(at) || asked(boxesBefore); }, 5000);
            if (asked(boxesBefore))
                faults << QStringLiteral("Escape after a search in %1 asked \"%2\"").arg(shown(line), alertText(m_boxes.last()));
            closeBoxes();
            break;
        }
        if (open(at))
            closeWindow(at);
        return faults;
    }

private:
    // What a window is opened by, as a keyboard user opens it: a button
    // pressed, a stop of the chain given Return (a row of a list, a tile),
    // or an entry of a menu (a button's, or a row's or tile's that the menu
    // key opens), by its path of entry texts.
    struct Opener
    {
        enum Kind { Button, Stop, MenuEntry };
        QPointer<QWidget> control;
        Kind kind = Button;
        QStringList entry;
        // The button that shows control in the window (a page tab), pressed
        // first where control is hidden.
        QPointer<QAbstractButton> reveal;
    };

    struct Child
    {
        Opener opener;
        QString key;
    };

    static QString openerName(const Opener &opener)
    {
        if (!opener.control)
            return QStringLiteral("(gone)");
        const QString name = shown(opener.control);
        switch (opener.kind) {
        case Opener::Button:
            return name;
        case Opener::Stop:
            return QStringLiteral("Return on %1").arg(name);
        case Opener::MenuEntry:
            return QStringLiteral("%1 of the menu of %2").arg(opener.entry.join(QLatin1Char('>')), name);
        }
        return name;
    }

    // Shows the menus the crawl asks for and picks in them by keys: armed
    // with a path, the menu that shows next marks its entry (as the arrows
    // do) and takes Return (Right into a submenu); armed with none, it tells
    // its entries and closes. The closer is held off while it waits, so that
    // it does not close the menu first, and let go once the entry is taken
    // (the entry may open a modal window the closer must close).
    class MenuPicker : public QObject
    {
    public:
        explicit MenuPicker(WindowCloser *closer) : m_closer(closer) {}

        void arm(const QStringList &path)
        {
            m_path = path;
            m_armed = true;
            m_entries.clear();
            m_shown = false;
            m_taken = false;
            if (m_closer)
                m_closer->pause(true);
        }
        void disarm()
        {
            m_armed = false;
            if (m_closer)
                m_closer->pause(false);
        }
        bool wasShown() const { return m_shown; }
        bool taken() const { return m_taken; }
        const QList<QStringList> &entries() const { return m_entries; }

        // The entries of menu as paths of texts (a submenu's under its own).
        static void entriesIn(const QMenu *menu, const QStringList &above, QList<QStringList> &out)
        {
            for (QAction *action : menu->actions()) {
                if (action->isSeparator() || !action->isVisible() || !action->isEnabled() || textOf(action).isEmpty())
                    continue;
                const QStringList path = QStringList(above) << textOf(action);
                if (action->menu())
                    entriesIn(action->menu(), path, out);
                else
                    out << path;
            }
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (!m_armed || event->type() != QEvent::Show)
                return false;
            auto *menu = qobject_cast<QMenu *>(watched);
            if (!menu || !menu->isWindow())
                return false;
            m_shown = true;
            QPointer<QMenu> guard(menu);
            QTimer::singleShot(0, menu, [this, guard] {
                if (guard)
                    pickIn(guard);
            });
            return false;
        }

    private:
        static QString textOf(const QAction *action) { return plain(action->text()); }

        static void closeAll(QMenu *menu)
        {
            QList<QPointer<QMenu>> chain;
            for (QObject *at = menu; at; at = at->parent()) {
                if (auto *m = qobject_cast<QMenu *>(at))
                    chain << m;
            }
            for (const QPointer<QMenu> &m : qAsConst(chain)) {
                if (m && m->isVisible())
                    m->close();
            }
        }

        void pickIn(QMenu *menu)
        {
            if (!menu->isVisible())
                return;
            if (m_path.isEmpty()) {
                m_entries.clear();
                entriesIn(menu, {}, m_entries);
                disarm();
                closeAll(menu);
                return;
            }
            const QString want = m_path.takeFirst();
            QAction *found = nullptr;
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator() && action->isEnabled() && textOf(action) == want)
                    found = action;
            }
            if (!found) {
                disarm();
                closeAll(menu);
                return;
            }
            menu->setActiveAction(found);
            if (found->menu() && !m_path.isEmpty()) {
                QTest::keyClick(menu, Qt::Key_Right);
                return;
            }
            m_taken = true;
            disarm();
            QTest::keyClick(menu, Qt::Key_Return);
        }

        WindowCloser *m_closer;
        QStringList m_path;
        QList<QStringList> m_entries;
        bool m_armed = false;
        bool m_shown = false;
        bool m_taken = false;
    };

    bool never(const QAbstractButton *button) const
    {
        const QString text = plainText(button);
        return m_rules.neverPress.contains(text) || m_rules.neverPress.contains(button->objectName());
    }

    // The buttons of window a user presses to open something: shown, enabled,
    // not a tick or a choice, not in a list's rows, nothing that destroys,
    // closes or confirms (confirming is judged on its own).
    bool mayPress(const QAbstractButton *button) const
    {
        if (button->isCheckable() || never(button))
            return false;
        const QString text = plainText(button);
        const QString name = button->objectName().toLower();
        return !(destroys(text) || harmless(button) || isConfirm(button) || name.contains(QLatin1String("delete"))
                 || name.contains(QLatin1String("remove")) || name.startsWith(QLatin1String("del"))
                 || button->objectName() == QLatin1String("closeBtn"));
    }

    QList<QPointer<QAbstractButton>> pressable(QWidget *window) const
    {
        QList<QPointer<QAbstractButton>> out;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (!ownControl(button, window) || !mayPress(button))
                continue;
            bool inRow = false;
            for (QWidget *above = button->parentWidget(); above && above != window; above = above->parentWidget())
                inRow = inRow || qobject_cast<QAbstractItemView *>(above);
            if (!inRow)
                out << button;
        }
        return out;
    }

    // The buttons of a list's row a user may press by Space (stops of Tab,
    // no menu, nothing that destroys, closes or confirms), in Tab's order.
    QList<QAbstractButton *> rowButtons(QWidget *row) const
    {
        QList<QAbstractButton *> out;
        for (QWidget *stop : chainOf(row)) {
            auto *button = qobject_cast<QAbstractButton *>(stop);
            auto *push = qobject_cast<QPushButton *>(stop);
            if (button && button->isVisible() && !(push && push->menu()) && mayPress(button))
                out << button;
        }
        return out;
    }

    // A list the crawl acts on one row of: a list of row widgets
    // (ScrollListWidget), or a table whose rows are their cells' widgets.
    struct ActedList
    {
        QPointer<QWidget> list;

        QTableView *table() const { return qobject_cast<QTableView *>(list.data()); }

        // Each row as the widgets it stands in: the row, or its cells'.
        QList<QList<QWidget *>> rows() const
        {
            QList<QList<QWidget *>> out;
            if (auto *rows = qobject_cast<ScrollListWidget *>(list.data())) {
                for (QWidget *row : rows->items())
                    out << QList<QWidget *>{row};
            } else if (QTableView *view = table()) {
                const QAbstractItemModel *model = view->model();
                for (int r = 0; model && r < model->rowCount(); ++r) {
                    QList<QWidget *> cells;
                    for (int c = 0; c < model->columnCount(); ++c) {
                        if (QWidget *cell = view->indexWidget(model->index(r, c)))
                            cells << cell;
                    }
                    out << cells;
                }
            }
            return out;
        }

        // What row shows, to know it again when the list is made anew.
        QStringList texts(const QList<QWidget *> &parts, int row) const
        {
            QStringList out;
            for (const QWidget *part : parts)
                out << rowTexts(part);
            if (QTableView *view = table()) {
                const QAbstractItemModel *model = view->model();
                for (int c = 0; model && row < model->rowCount() && c < model->columnCount(); ++c) {
                    const QString text = model->index(row, c).data().toString().trimmed();
                    if (!text.isEmpty())
                        out << text;
                }
            }
            return out;
        }

        // In sight, where the pointer can reach it.
        void show(const QList<QWidget *> &parts, int row) const
        {
            if (auto *rows = qobject_cast<ScrollListWidget *>(list.data()); rows && !parts.isEmpty())
                rows->scrollToWidget(parts.first());
            else if (QTableView *view = table(); view && view->model())
                view->scrollTo(view->model()->index(row, 0));
        }
    };

    QList<QAbstractButton *> rowButtons(const QList<QWidget *> &parts) const
    {
        QList<QAbstractButton *> out;
        for (QWidget *part : parts)
            out << rowButtons(part);
        return out;
    }

    static bool hasStop(const QList<QWidget *> &parts)
    {
        for (QWidget *part : parts) {
            if (!chainOf(part).isEmpty())
                return true;
        }
        return false;
    }

    static int rowHolding(const QList<QList<QWidget *>> &rows, const QWidget *focus)
    {
        for (int i = 0; focus && i < rows.size(); ++i) {
            for (const QWidget *part : rows.at(i)) {
                if (part == focus || part->isAncestorOf(focus))
                    return i;
            }
        }
        return -1;
    }

    // What a row shows, to know it again when the list is made anew.
    static QStringList rowTexts(const QWidget *row)
    {
        QStringList texts;
        for (const QLabel *label : row->findChildren<QLabel *>()) {
            const QString text = label->text().trimmed();
            if (!text.isEmpty() && label->isVisibleTo(row))
                texts << text;
        }
        return texts;
    }

    static bool sameRecordShown(const QStringList &was, const QStringList &now)
    {
        if (was.isEmpty())
            return false;
        int kept = 0;
        for (const QString &text : was)
            kept += now.contains(text) ? 1 : 0;
        return kept * 2 >= was.size();
    }

    static QString writesText(const QList<CrawlWrite> &writes)
    {
        QStringList out;
        for (const CrawlWrite &write : writes)
            out << QStringLiteral("%1 (%2)").arg(write.path, write.records.join(QLatin1Char(',')));
        return out.join(QStringLiteral(", "));
    }

    int requestsNow() const { return m_rules.requests ? m_rules.requests() : 0; }

    // Closes what an act opened (its success box, a form) and lets the rows
    // made anew take their place.
    void afterAct(const QList<QWidget *> &before, int boxesBefore)
    {
        bool shown = false;
        for (int i = boxesBefore; i < m_boxes.size(); ++i) {
            if (m_boxes.at(i) && m_boxes.at(i)->isVisible()) {
                shown = true;
                m_boxes.at(i)->closeWidget();
            }
        }
        for (QWidget *w : windowsNow())
            shown = shown || !before.contains(w);
        // What the closing asks for (a list loaded anew) has come.
        if (shown) {
            QCoreApplication::processEvents();
            closeNew(before);
            m_rules.settle();
        }
        for (int turn = 0; turn < 4; ++turn) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // The act on one row of list: its first row with a button to press,
    // that row's buttons pressed by Space in Tab's order until one writes
    // (a button that opens a form writes nothing of itself); then that
    // button, on the row in its place, by a double click.
    QStringList actOnRow(QPointer<QWidget> &window, const ActedList &list)
    {
        QStringList faults;
        int row = -1;
        const QList<QList<QWidget *>> first = list.rows();
        for (int i = 0; i < first.size() && row < 0; ++i) {
            if (!rowButtons(first.at(i)).isEmpty())
                row = i;
        }
        if (row < 0)
            return faults;
        const QList<QWidget *> before = windowsNow();
        const int boxesBefore = m_boxes.size();
        QList<CrawlWrite> written;
        QString where;
        QString name;
        QStringList texts;
        for (int k = 0; k < 4 && written.isEmpty(); ++k) {
            if (!window || !list.list)
                return faults;
            const QList<QList<QWidget *>> rows = list.rows();
            if (row >= rows.size())
                return faults;
            const QList<QAbstractButton *> buttons = rowButtons(rows.at(row));
            if (k >= buttons.size())
                return faults;
            QPointer<QAbstractButton> button = buttons.at(k);
            where = QStringLiteral("row %1 of %2%3: %4").arg(row + 1).arg(shown(list.list), placeOf(list.list, window), shown(button));
            name = button->objectName();
            texts = list.texts(rows.at(row), row);
            trace(QStringLiteral("act on %1").arg(where));
            const int sent = requestsNow();
            giveKeyboard(button);
            if (!button || QApplication::focusWidget() != button)
                continue;
            sendKey(Qt::Key_Space);
            m_rules.settle();
            written = m_rules.writesSince(sent);
            if (written.isEmpty())
                afterAct(before, boxesBefore);
        }
        if (written.isEmpty())
            return faults;
        if (written.size() > 1)
            faults << QStringLiteral("Space on %1 wrote %2 times: %3").arg(where).arg(written.size()).arg(writesText(written));
        else if (written.first().records.isEmpty())
            faults << QStringLiteral("Space on %1 wrote %2 naming no record").arg(where, written.first().path);
        // The keyboard on the record's row made anew, or on the row now in
        // its place (where that row takes no keyboard, its act done, on the
        // nearest after it that does, else before it); with no row to take
        // it, on a stop of the window. Read once the boxes the act showed are
        // closed, as the user closes them: the keyboard comes back from them.
        afterAct(before, boxesBefore);
        if (!window || !list.list || !list.list->isVisible())
            return faults;
        const QList<QList<QWidget *>> rows = list.rows();
        QWidget *focus = QApplication::focusWidget();
        const int at = rowHolding(rows, focus);
        const int place = qMin(row, int(rows.size()) - 1);
        int inPlace = -1;
        for (int i = qMax(place, 0); i < rows.size() && inPlace < 0; ++i) {
            if (hasStop(rows.at(i)))
                inPlace = i;
        }
        for (int i = place - 1; i >= 0 && inPlace < 0; --i) {
            if (hasStop(rows.at(i)))
                inPlace = i;
        }
        trace(QStringLiteral("after the act the keyboard is on %1, row %2 of %3").arg(shown(focus)).arg(at + 1).arg(rows.size()));
        const bool kept = inPlace < 0
                              ? (focus && focus->window() == window->window() && isStop(focus, focus->window()))
                              : (at == inPlace || (at >= 0 && sameRecordShown(texts, list.texts(rows.at(at), at))));
        if (!kept)
            faults << QStringLiteral("Space on %1 wrote %2 and left the keyboard on %3%4, not on the record's row nor the row in its place")
                          .arg(where, writesText(written), shown(focus), focus ? placeOf(focus, focus->window()) : QString());
        // A double click on the row in its place, the list made anew under
        // the pointer between its two clicks.
        if (place < 0)
            return faults;
        QAbstractButton *target = nullptr;
        for (QAbstractButton *candidate : rowButtons(rows.at(place))) {
            if (!target && candidate->objectName() == name)
                target = candidate;
        }
        if (!target)
            return faults;
        const QString pressed = QStringLiteral("a double click on row %1 of %2%3: %4")
                                    .arg(place + 1)
                                    .arg(shown(list.list), placeOf(list.list, window), shown(target));
        trace(QStringLiteral("act on %1").arg(pressed));
        list.show(rows.at(place), place);
        QCoreApplication::processEvents();
        QPointer<QWidget> top = target->window();
        const QPoint point = target->mapTo(top, target->rect().center());
        const int sent = requestsNow();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        m_rules.settle();
        if (top) {
            QPointer<QWidget> under = top->childAt(point);
            if (!under)
                under = top;
            const QPoint local = under->mapFrom(top, point);
            QTest::mouseDClick(under, Qt::LeftButton, Qt::NoModifier, local);
            if (under)
                QTest::mouseRelease(under, Qt::LeftButton, Qt::NoModifier, local);
        }
        m_rules.settle();
        const QList<CrawlWrite> clicked = m_rules.writesSince(sent);
        if (clicked.size() != 1)
            faults << QStringLiteral("%1 wrote %2 times%3")
                          .arg(pressed)
                          .arg(clicked.size())
                          .arg(clicked.isEmpty() ? QString() : QStringLiteral(": ") + writesText(clicked));
        else if (clicked.first().records.isEmpty())
            faults << QStringLiteral("%1 wrote %2 naming no record").arg(pressed, clicked.first().path);
        afterAct(before, boxesBefore);
        return faults;
    }

    bool asked(int boxesBefore) const
    {
        for (int i = boxesBefore; i < m_boxes.size(); ++i) {
            if (m_boxes.at(i) && alertText(m_boxes.at(i)).contains(QStringLiteral("内容尚未保存")))
                return true;
        }
        return false;
    }

    void closeBoxes()
    {
        for (const QPointer<AlertWidget> &box : qAsConst(m_boxes)) {
            if (box && box->isVisible())
                box->closeWidget();
        }
        QCoreApplication::processEvents();
    }

    static void closeWindow(QWidget *w)
    {
        if (!w)
            return;
        if (auto *cover = qobject_cast<CommonAddWidget *>(w))
            cover->closeWidget();
        else if (auto *box = qobject_cast<AlertWidget *>(w))
            box->closeWidget();
        else if (auto *picker = qobject_cast<AddTagWidget *>(w))
            emit picker->closeWidget();
        else
            w->close();
        QCoreApplication::processEvents();
    }

    // Closes the windows shown since before, newest first.
    void closeNew(const QList<QWidget *> &before)
    {
        QList<QWidget *> now = windowsNow();
        std::reverse(now.begin(), now.end());
        for (QWidget *w : qAsConst(now)) {
            if (!before.contains(w)) {
                QPointer<QWidget> guard(w);
                closeWindow(guard);
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Presses button, once what it asks for has come: the windows it opened,
    // outer ones first. A button Tab reaches is pressed as a keyboard user
    // does, by Return with the keyboard on it, which must act as a click;
    // any other as the mouse does.
    QList<QWidget *> pressButton(QAbstractButton *button)
    {
        ++m_presses;
        trace(QStringLiteral("press %1").arg(shown(button)));
        const QList<QWidget *> before = windowsNow();
        QPointer<QAbstractButton> guard(button);
        int clicks = 0;
        const QMetaObject::Connection counting =
            QObject::connect(button, &QAbstractButton::clicked, button, [&clicks] { ++clicks; });
        // In an area that takes Return from all its parts (a picker whose
        // Return confirms it from anywhere) a button is pressed by Space.
        bool areaTakesReturn = false;
        for (QWidget *above = button->parentWidget(); above && !areaTakesReturn; above = above->parentWidget())
            areaTakesReturn = above->property("takesReturnFromItsParts").toBool();
        const bool byReturn = (button->focusPolicy() & Qt::TabFocus) && !button->focusProxy() && !areaTakesReturn;
        const QString where = windowKey(button->window());
        const QString name = shown(button);
        if (byReturn)
            giveKeyboard(button);
        const QString keyboardAt = keyboardPlace();
        QTimer::singleShot(0, button, [guard, byReturn] {
            if (!guard)
                return;
            if (byReturn && guard->hasFocus())
                QTest::keyClick(guard, Qt::Key_Return);
            else
                guard->click();
        });
        m_rules.settle();
        if (guard)
            QObject::disconnect(counting);
        if (byReturn && clicks == 0) {
            report.faults << QStringLiteral("%1: Return on the marked %2 does nothing (%3)").arg(where, name, keyboardAt);
            QTimer::singleShot(0, guard, [guard] {
                if (guard)
                    guard->click();
            });
            m_rules.settle();
        }
        return newSince(before);
    }

    // The windows shown since before, once each has taken the keyboard.
    static QList<QWidget *> newSince(const QList<QWidget *> &before)
    {
        QList<QWidget *> opened;
        for (QWidget *w : windowsNow()) {
            if (!before.contains(w))
                opened << w;
        }
        for (QWidget *w : qAsConst(opened)) {
            if (!isAlert(w))
                (void)QTest::qWaitFor([w] { return hasKeyboard(w); }, 5000);
        }
        return opened;
    }

    // Gives control the keyboard as Tab does, a list's first row marked
    // where coming by Tab marks none.
    static void comeTo(QWidget *control)
    {
        giveKeyboard(control);
        auto *view = qobject_cast<QAbstractItemView *>(control);
        if (view && view->model() && !view->currentIndex().isValid() && hasRows(view))
            view->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()));
    }

    // Opens what opener opens, as a keyboard user does: the button pressed,
    // Return on the stop, the menu opened by the menu key (by Space on a
    // button) and its entry taken by the arrows and Return.
    QList<QWidget *> press(const Opener &opener)
    {
        const QList<QWidget *> before = windowsNow();
        if (opener.control && !opener.control->isVisible() && opener.reveal && opener.reveal->isVisible()) {
            pressButton(opener.reveal);
            closeNew(before);
        }
        if (opener.kind == Opener::Button)
            return pressButton(qobject_cast<QAbstractButton *>(opener.control.data()));
        ++m_presses;
        trace(QStringLiteral("press %1").arg(openerName(opener)));
        QPointer<QWidget> guard(opener.control);
        comeTo(guard);
        if (!guard)
            return {};
        Qt::Key key = Qt::Key_Return;
        if (opener.kind == Opener::MenuEntry) {
            m_menus.arm(opener.entry);
            key = qobject_cast<QAbstractButton *>(guard.data()) ? Qt::Key_Space : Qt::Key_Menu;
        }
        QTimer::singleShot(0, guard, [guard, key] {
            if (guard && guard->isVisible())
                QTest::keyClick(guard, key);
        });
        m_rules.settle();
        m_menus.disarm();
        if (opener.kind == Opener::MenuEntry && !m_menus.taken())
            trace(QStringLiteral("no entry %1 taken").arg(opener.entry.join(QLatin1Char('>'))));
        return newSince(before);
    }

    // The entries of the menu the menu key opens on control (a row's, a
    // tile's), each a path of texts; none where no menu shows.
    QList<QStringList> menuEntriesOf(QWidget *control)
    {
        ++m_presses;
        trace(QStringLiteral("menu of %1").arg(shown(control)));
        const QList<QWidget *> before = windowsNow();
        QPointer<QWidget> guard(control);
        comeTo(guard);
        if (!guard)
            return {};
        m_menus.arm({});
        QTimer::singleShot(0, guard, [guard] {
            if (guard && guard->isVisible())
                QTest::keyClick(guard, Qt::Key_Menu);
        });
        (void)QTest::qWaitFor([this] { return m_menus.wasShown() && !m_menus.entries().isEmpty(); }, 300);
        m_rules.settle();
        m_menus.disarm();
        closeNew(before);
        return m_menus.entries();
    }

    QWidget *reopenBy(const Opener &opener, const QString &key)
    {
        if (!opener.control || !opener.control->isEnabled()
            || !(opener.control->isVisible() || (opener.reveal && opener.reveal->isVisible())))
            return nullptr;
        const QList<QWidget *> before = windowsNow();
        for (QWidget *w : press(opener)) {
            if (windowKey(w) == key)
                return w;
        }
        closeNew(before);
        return nullptr;
    }

    bool neverEntry(const QStringList &path) const
    {
        for (const QString &text : path) {
            if (destroys(text) || m_rules.neverPress.contains(text))
                return true;
        }
        return false;
    }

    // A stop of the chain that is no button, no field and opens what it
    // shows on Return: a list's rows, a tile a click presses.
    static bool opensOnReturn(const QWidget *w)
    {
        if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QTabBar *>(w)
            || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QTextEdit *>(w)
            || qobject_cast<const QPlainTextEdit *>(w) || editable(w))
            return false;
        if (auto *view = qobject_cast<const QAbstractItemView *>(w))
            return !qobject_cast<const QHeaderView *>(w) && hasRows(view);
        if (qobject_cast<const QAbstractScrollArea *>(w))
            return true;
        return takesClicks(w) || w->property("actsWhenPressed").toBool() || pressedControl(w);
    }

    // What opens windows in window: each stop that opens on Return (and the
    // entries of the menu its menu key opens), then its buttons (and the
    // entries of their menus). Rows come first: a button may show another
    // page in place of theirs.
    QList<Opener> openers(QWidget *window, QSet<QPair<const QObject *, QByteArray>> &kinds, QSet<const QWidget *> &buttons)
    {
        return stopOpeners(window, kinds, nullptr) << buttonOpeners(window, buttons, nullptr);
    }

    // The buttons of window not met before, with the entries of their menus.
    // Of the like buttons of like tiles side by side (the 设置 of each
    // template) the first stands for all.
    QList<Opener> buttonOpeners(QWidget *window, QSet<const QWidget *> &met, QAbstractButton *reveal)
    {
        QList<Opener> out;
        for (const QPointer<QAbstractButton> &button : pressable(window)) {
            if (met.contains(button.data()))
                continue;
            met.insert(button.data());
            if (!button->objectName().isEmpty()) {
                // Like buttons of like tiles: one name and one path of
                // classes and names up to the window.
                QString kind = button->objectName();
                for (const QWidget *above = button->parentWidget(); above && above != window; above = above->parentWidget())
                    kind += QStringLiteral("/%1:%2").arg(QString::fromLatin1(above->metaObject()->className()), above->objectName());
                if (m_likeButtons.contains(kind))
                    continue;
                m_likeButtons.insert(kind);
            }
            out << Opener{button.data(), Opener::Button, {}, reveal};
            QMenu *menu = nullptr;
            if (auto *push = qobject_cast<QPushButton *>(button.data()))
                menu = push->menu();
            else if (auto *tool = qobject_cast<QToolButton *>(button.data()))
                menu = tool->menu();
            if (!menu)
                continue;
            QList<QStringList> entries;
            MenuPicker::entriesIn(menu, {}, entries);
            for (const QStringList &entry : qAsConst(entries)) {
                if (!neverEntry(entry))
                    out << Opener{button.data(), Opener::MenuEntry, entry, reveal};
            }
        }
        return out;
    }

    // The stops of window that open on Return and were not met before (of
    // stops of one class side by side, the rows of a grid of tiles, the
    // first stands for all), with the entries of their menus.
    QList<Opener> stopOpeners(QWidget *window, QSet<QPair<const QObject *, QByteArray>> &kinds, QAbstractButton *reveal)
    {
        QList<Opener> out;
        for (QWidget *w : tabChainOf(window)) {
            if (!ownControl(w, window) || !opensOnReturn(w))
                continue;
            const auto kind = qMakePair(static_cast<const QObject *>(w->parent()), QByteArray(w->metaObject()->className()));
            if (kinds.contains(kind))
                continue;
            kinds.insert(kind);
            out << Opener{w, Opener::Stop, {}, reveal};
            if (w->contextMenuPolicy() != Qt::CustomContextMenu || m_presses >= m_rules.presses)
                continue;
            for (const QStringList &entry : menuEntriesOf(w)) {
                if (!neverEntry(entry))
                    out << Opener{w, Opener::MenuEntry, entry, reveal};
            }
        }
        return out;
    }

    void explore(QWidget *window, int depth)
    {
        // A press may close the window (应用 of a settings window).
        QPointer<QWidget> root(window);
        QList<Child> children;
        QSet<QPair<const QObject *, QByteArray>> kinds;
        QSet<const QWidget *> buttons;
        m_likeButtons.clear();
        QList<Opener> queue = openers(root, kinds, buttons);
        for (int at = 0; at < queue.size(); ++at) {
            const Opener opener = queue.at(at);
            if (m_presses >= m_rules.presses || report.windows.size() >= m_rules.windows) {
                report.boundMet = QStringLiteral("%1 presses, %2 windows").arg(m_presses).arg(report.windows.size());
                break;
            }
            if (!opener.control || !opener.control->isVisible() || !opener.control->isEnabled())
                continue;
            const QString pressed = openerName(opener);
            const QList<QWidget *> before = windowsNow();
            const QList<QWidget *> opened = press(opener);
            // A judgement may close what it judged (a row's act that saves).
            QList<QPointer<QWidget>> openedNow;
            for (QWidget *w : opened)
                openedNow << w;
            for (const QPointer<QWidget> &w : qAsConst(openedNow)) {
                if (!w)
                    continue;
                const QString key = windowKey(w);
                if (m_seen.contains(key) || report.windows.size() >= m_rules.windows)
                    continue;
                m_seen.insert(key);
                report.windows << QStringLiteral("%1 %2 (from %3)").arg(depth).arg(key, pressed);
                const bool child = !isAlert(w) && !isNestedCoverOf(w, opened);
                for (const QString &fault : judgeShown(w, true))
                    report.faults << QStringLiteral("%1 opens %2: %3").arg(pressed, key, fault);
                if (child)
                    children << Child{opener, key};
            }
            closeBoxes();
            closeNew(before);
            m_rules.settle();
            if (!open(root))
                return;
            // A button that showed more in place (a page tab, 更多): what
            // it showed is read next, while it shows.
            if (opener.kind == Opener::Button && opened.isEmpty() && opener.control) {
                auto *button = qobject_cast<QAbstractButton *>(opener.control.data());
                const QList<Opener> shownNow = stopOpeners(root, kinds, button) << buttonOpeners(root, buttons, button);
                for (int i = 0; i < shownNow.size(); ++i)
                    queue.insert(at + 1 + i, shownNow.at(i));
            }
        }
        for (const Child &child : qAsConst(children)) {
            const QList<QWidget *> before = windowsNow();
            const auto reopen = [this, child] { return reopenBy(child.opener, child.key); };
            QPointer<QWidget> w = reopen();
            if (!w)
                continue;
            const QString pressed = openerName(child.opener);
            for (const QString &fault : confirmFaults(w, reopen))
                report.faults << QStringLiteral("%1 opens %2: %3").arg(pressed, child.key, fault);
            // Read on as confirmFaults left it, or anew.
            if (!open(w)) {
                closeNew(before);
                m_rules.settle();
                w = reopen();
            }
            if (!w)
                continue;
            for (const QString &fault : escapeFaults(w, reopen))
                report.faults << QStringLiteral("%1 opens %2: %3").arg(pressed, child.key, fault);
            closeBoxes();
            closeNew(before);
            m_rules.settle();
            if (depth >= m_rules.depth)
                report.boundMet = QStringLiteral("depth %1 below %2").arg(depth).arg(child.key);
            if (depth < m_rules.depth && m_presses < m_rules.presses && open(root)) {
                w = reopen();
                if (w)
                    explore(w, depth + 1);
                closeBoxes();
                closeNew(before);
                m_rules.settle();
            }
            if (!open(root))
                return;
        }
    }

    // A pop-up of the kit that came with the window around it.
    static bool isNestedCoverOf(const QWidget *w, const QList<QWidget *> &opened)
    {
        if (!isNestedCover(w))
            return false;
        for (const QWidget *outer : opened) {
            if (outer != w && outer->isAncestorOf(w))
                return true;
        }
        return false;
    }

    const CrawlRules &m_rules;
    MenuPicker m_menus;
    QSet<QString> m_seen;
    QSet<QString> m_likeButtons;
    // The lists acted on: by their window and their place there.
    QSet<QString> m_actedLists;
    QList<QPointer<AlertWidget>> m_boxes;
    int m_presses = 0;
};

} // namespace

CrawlReport crawl(QWidget *page, const CrawlRules &rules)
{
    WindowCloser closer;
    closer.alsoClose<QMenu>();
    Crawler crawler(rules, &closer);
    crawler.crawlFrom(page);
    return crawler.report;
}

namespace {

QStringList tabBackFaultsOnce(QWidget *root)
{
    const QList<QWidget *> stops = tabChainOf(root);
    if (stops.size() < 2)
        return {};
    const auto inside = [root](const QWidget *w) { return w && (w == root || root->isAncestorOf(w)); };
    QWidget *first = stops.first();
    const auto roundByTab = [&] {
        giveKeyboard(first);
        QList<QPointer<QWidget>> met{first};
        for (int i = 0; i < 400; ++i) {
            QWidget *at = QApplication::focusWidget();
            QTest::keyClick(at, Qt::Key_Tab);
            QCoreApplication::processEvents();
            QWidget *now = QApplication::focusWidget();
            if (!inside(now) || now == first || now == at || met.contains(now))
                break;
            met << now;
        }
        return met;
    };
    // A page still showing what came late (a count's badge, the tabs its
    // settings order) changes its chain meanwhile: the round is read until
    // two come out the same.
    QList<QPointer<QWidget>> forward = roundByTab();
    for (int tries = 0; tries < 5; ++tries) {
        QTest::qWait(100);
        const QList<QPointer<QWidget>> again = roundByTab();
        if (again == forward)
            break;
        forward = again;
    }
    QStringList faults;
    // Round the other way without a stop between: from the first stop
    // Shift+Tab meets the stops Tab met, last first.
    // A stop the page made anew meanwhile is gone: what it was is told by
    // the names read before the key.
    giveKeyboard(first);
    for (int i = forward.size() - 1; i > 0; --i) {
        QPointer<QWidget> at = QApplication::focusWidget();
        const QString atName = shown(at);
        if (!at || !forward.at(i))
            break;
        const QString wantName = shown(forward.at(i));
        QTest::keyClick(at, Qt::Key_Backtab);
        QCoreApplication::processEvents();
        QPointer<QWidget> now = QApplication::focusWidget();
        if (now != forward.at(i)) {
            faults << QStringLiteral("Shift+Tab round from %1 goes to %2, not to %3").arg(atName, shown(now), wantName);
            break;
        }
    }
    for (int i = forward.size() - 1; i > 0; --i) {
        QPointer<QWidget> from = forward.at(i);
        QPointer<QWidget> back = forward.at(i - 1);
        if (!from || !back || !from->isVisible() || !back->isVisible())
            continue;
        const QString fromName = shown(from);
        const QString backName = shown(back);
        giveKeyboard(from);
        if (!from)
            continue;
        QTest::keyClick(from, Qt::Key_Backtab);
        QCoreApplication::processEvents();
        QPointer<QWidget> now = QApplication::focusWidget();
        if (now != back)
            faults << QStringLiteral("Shift+Tab from %1 goes to %2, not back to %3").arg(fromName, shown(now), backName);
    }
    return faults;
}

} // namespace

QStringList tabBackFaults(QWidget *root)
{
    // A fault is the page's when it comes again once what came late has
    // settled; one that goes was a change of the page under the keys.
    const QStringList faults = tabBackFaultsOnce(root);
    if (faults.isEmpty())
        return faults;
    QTest::qWait(500);
    return tabBackFaultsOnce(root);
}

QStringList windowFaults(QWidget *window, const CrawlRules &rules, bool popup)
{
    Crawler crawler(rules);
    const QString key = windowKey(window);
    QStringList faults = crawler.judgeShown(window, popup);
    QPointer<QWidget> shown(window);
    faults << crawler.confirmFaults(shown, {});
    for (QString &fault : faults)
        fault.prepend(key + QStringLiteral(": "));
    return faults;
}

} // namespace keyboard
