#include "KeyboardKit.h"
#include "TestWaits.h"
#include "widgets/controls/QSwitchButton.h"
#include "widgets/controls/RotatingLabel.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/tags/AddTagWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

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
    return button && !qobject_cast<const QCheckBox *>(w) && !qobject_cast<const QRadioButton *>(w)
           && confirms.contains(plain(button->text()));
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
    return faults;
}

QStringList checkRowFaults(const CheckRow &row, standin::StandinServer &server)
{
    QWidget host;
    host.resize(1200, 800);
    auto *column = new QVBoxLayout(&host);
    host.show();
    if (!QTest::qWaitForWindowActive(&host))
        return {QStringLiteral("the host window never became active")};
    QWidget *shown = row.open(&host);
    if (!shown)
        return {QStringLiteral("%1 did not open").arg(row.name)};
    if (!row.popup)
        column->addWidget(shown);
    shown->show();
    // What it loads has come: every request the server took is answered.
    if (!testwaits::settle(&server))
        return {QStringLiteral("%1: the server's answers never all came").arg(row.name)};
    QCoreApplication::processEvents();
    return row.popup ? popupFaults(shown) : pageFaults(shown);
}

} // namespace keyboard
