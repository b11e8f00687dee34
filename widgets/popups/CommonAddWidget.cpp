#include "CommonAddWidget.h"
#include "core/JsonFields.h"
#include "WindowDrag.h"
#include "ui_CommonAddWidget.h"

#include "widgets/keyboard/KeyboardKeeper.h"
#include "PlaceKeeper.h"
#include "PopupHosts.h"
#include "widgets/requests/QProgressIndicator.h"
#include "Translucency.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/keyboard/TypedWork.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

const int dragEdge = 40;

QSize availableScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}
} // namespace

CommonAddWidget::CommonAddWidget(QWidget *parent, bool translucent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CommonAddWidget>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    if (translucent)
        applyTranslucentFrame(this, ui->widget);
    setAttribute(Qt::WA_DeleteOnClose);
    installKeyboardKeeper();
    installPlaceKeeper();
    // Its ×, and a page's own × in it, drop typed work as Escape does.
    askBeforeClosingByButton(this);
    ui->pushButton_max->hide();

    auto *shadow = new QGraphicsDropShadowEffect(ui->widget);
    shadow->setColor(QColor(120, 120, 120, 255));
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 0);
    ui->widget->setGraphicsEffect(shadow);
    if (translucent && !testAttribute(Qt::WA_TranslucentBackground)) {
        // Nothing composes the window: its shadow margin would show as a pale
        // band with the shadow's line inside it, a doubled border. One thin
        // outline round the panel instead.
        ui->widget->setGraphicsEffect(nullptr);
        ui->gridLayout->setContentsMargins(1, 1, 1, 1);
        plainOutline = true;
    }

    // A title naming a record (a job, a store, an app) takes up to a hundred
    // characters: cut with its tooltip, it never widens the pop-up.
    ui->titleLabel->setFitsText(true);
    connect(ui->closeBtn, &QPushButton::clicked, this, &CommonAddWidget::closeWidget);
    setKeyboardWay(ui->closeBtn, QStringLiteral("Escape"));
    connect(ui->pushButton_max, &QPushButton::clicked, this, &CommonAddWidget::toggleMaximized);
    connect(ui->comboBox_type, QOverload<int>::of(&QComboBox::activated), this,
            &CommonAddWidget::dealComboboxClick);
    // The head's box only picks what the pop-up shows.
    markAsFilter(ui->comboBox_type);
}

CommonAddWidget::~CommonAddWidget()
{
    // Its parent may have gone first, without closeWidget().
    removePopupFrame(ui->widget);
    if (shade)
        shade->deleteLater();
}

QPushButton *CommonAddWidget::shadeButton() const
{
    return shade.data();
}

void CommonAddWidget::setTitle(const QString &title)
{
    ui->titleLabel->setTipText(QString());
    ui->titleLabel->setOmitText(title, QString());
}

void CommonAddWidget::showWidget(const QString &title, QWidget *parent,
                                 const QColor &shadeColour, int clickMode, bool centre)
{
    if (title == QLatin1String("null"))
        return;
    ui->titleLabel->setTipText(QString());
    ui->titleLabel->setOmitText(title, QString());
    closesOnOutsideClick = clickMode == 0;

    if (shade) {
        // A second call moves the cover rather than leaving one behind.
        shade->hide();
        shade->deleteLater();
        shade = nullptr;
    }
    if (QWidget *host = shadeHost(parent)) {
        shade = new QPushButton(host);
        shade->setFocusPolicy(Qt::NoFocus);
        // A click on the shade closes or shakes the pop-up; Escape does the
        // closing by keyboard.
        setKeyboardWay(shade, QStringLiteral("Escape"));
        // The surface beneath takes no keys while the pop-up is up (Space on
        // the button that opened it would open a second), and the keyboard
        // goes back to it when the pop-up closes.
        coverSurfaceFor(shade, this);
        returnKeyboardTo(this, host->window());
        if (clickMode == 0)
            connect(shade, &QPushButton::clicked, this, &CommonAddWidget::closeWidget);
        else if (clickMode == 1)
            connect(shade, &QPushButton::clicked, this, &CommonAddWidget::animate);
        shade->setGeometry(0, 0, host->width(), host->height());
        // rgba(): the style sheets of Qt 5.15 refuse an alpha inside rgb().
        shade->setStyleSheet(QStringLiteral("background-color:rgba(%1,%2,%3,%4);border:0px;")
                                 .arg(shadeColour.red())
                                 .arg(shadeColour.green())
                                 .arg(shadeColour.blue())
                                 .arg(shadeColour.alpha()));
        shade->show();
        shade->raise();
    }

    if (centre)
        centreOverOpener();
}

void CommonAddWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    passOverScrollAreas(this);
    // A tool window is not given the keyboard by every window manager
    // (openbox leaves it with the main window): the pop-up asks for it, so
    // its fields take the typing and Escape or Return reach it rather than
    // the window beneath.
    activateWindow();
}

namespace {

bool takesTab(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// A control a layout has just been given shows from the event loop: until
// then it is not visible, but it is no hidden one either.
bool comesIntoSight(const QWidget *w, const QWidget *within)
{
    for (const QWidget *at = w; at && at != within; at = at->parentWidget()) {
        // A window of its own (a drop-down's list) shows apart.
        if (at->isWindow() || (at->isHidden() && at->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            return false;
    }
    return true;
}

// A page that holds the keyboard itself is no field: its fields are, also
// those about to show (a scroll area whose rows a load has just made).
bool isField(const QWidget *w)
{
    if (!takesTab(w))
        return false;
    for (const QWidget *child : w->findChildren<QWidget *>()) {
        if (child->isEnabled() && (child->focusPolicy() & Qt::TabFocus) && comesIntoSight(child, w))
            return false;
    }
    return true;
}

} // namespace

QWidget *CommonAddWidget::firstField() const
{
    // A picture to choose, a button that acts (点赞, 删除, 提交 made before
    // the rows) and whatever else one key acts on (a tile, a carousel, a
    // drop-down of acts) are passed over for the first field: Space there
    // would open a file dialog, a viewer or the acts at once, and what is
    // typed at once belongs in a text field. They keep their places for Tab.
    QWidget *widget = const_cast<CommonAddWidget *>(this);
    for (int steps = 0; steps < 10000; ++steps) {
        widget = widget->nextInFocusChain();
        if (!widget || widget == this)
            break;
        if (!isAncestorOf(widget) || !isField(widget) || qobject_cast<QAbstractButton *>(widget) || actsOnOneKey(widget))
            continue;
        return widget;
    }
    return nullptr;
}

bool CommonAddWidget::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // A form opened here takes typing at once, as a dialog's first field does:
    // on the first activation, unless its page has put the keyboard in a
    // field of its own, the first field of the tab chain gets it. Later
    // activations keep wherever the user left it.
    if (event->type() == QEvent::WindowActivate && !fieldFocused) {
        fieldFocused = true;
        QWidget *focused = focusWidget();
        if (!focused || focused == this || !isAncestorOf(focused) || !isField(focused)) {
            // A pop-up without a field (a detail, a list of buttons) opens on
            // its page itself, on no control: the first Tab reaches its first
            // control, and Return or Space at once act on nothing (删除, 收藏,
            // 查看 of a detail).
            if (QWidget *first = firstField()) {
                first->setFocus(Qt::TabFocusReason);
            } else if (QWidget *page = contentPage()) {
                openedOn = page;
                page->setFocus(Qt::OtherFocusReason);
                // Fields that come with what the page loads (a settings
                // page's) are looked for as they show, or as its load gate
                // frees them.
                qApp->installEventFilter(this);
            }
        }
    }
    return handled;
}

bool CommonAddWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool comes = event->type() == QEvent::Show
                       || (event->type() == QEvent::EnabledChange && watched->isWidgetType()
                           && static_cast<QWidget *>(watched)->isEnabled());
    if (comes && openedOn && watched->isWidgetType()) {
        auto *shown = static_cast<QWidget *>(watched);
        if (shown->window() == this && !fieldAwaited) {
            // Once the load's fields have all shown, from the event loop.
            fieldAwaited = true;
            QTimer::singleShot(0, this, [this] {
                fieldAwaited = false;
                if (!keyboardWhereItOpened()) {
                    // The user has moved the keyboard: it stays where it is.
                    qApp->removeEventFilter(this);
                    return;
                }
                if (!isActiveWindow())
                    return;
                if (QWidget *first = firstField()) {
                    qApp->removeEventFilter(this);
                    openedOn = nullptr;
                    first->setFocus(Qt::TabFocusReason);
                }
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CommonAddWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Taken also when held or when nothing closes: the key belongs to the
    // pop-up, and a held key must not close the pop-ups beneath one by one.
    event->accept();
    if (event->isAutoRepeat())
        return;
    // The button itself, so that a page that asks first, or refuses while
    // it waits for a reply, does the same on Escape. What was typed is
    // dropped only when the user says so, as on the × (a page's 取消, the
    // user's own word to drop it, is pressed once asked as well: Escape is
    // easily pressed by mistake).
    QPointer<QAbstractButton> button = closeButton();
    if (!button && !closesOnOutsideClick)
        return;
    const bool pressesButton = !button.isNull();
    dropTypedWorkAfterAsking(this, [this, button, pressesButton] {
        if (pressesButton) {
            if (button)
                button->click();
        } else {
            closeWidget();
        }
    });
}

QAbstractButton *CommonAddWidget::closeButton() const
{
    return windowCloseButton(this);
}

QWidget *CommonAddWidget::contentPage() const
{
    for (int i = 0; i < ui->contentVerticalLayout->count(); ++i) {
        QWidget *page = ui->contentVerticalLayout->itemAt(i)->widget();
        if (page && page->isVisible())
            return page;
    }
    return nullptr;
}

bool CommonAddWidget::keyboardWhereItOpened() const
{
    if (!fieldFocused)
        return true;
    return openedOn && focusWidget() == openedOn;
}

void openOnLoaded(QWidget *control)
{
    if (!control)
        return;
    // Named as where its pop-up opens: a choice made already (the package
    // chosen), which one key only makes again.
    control->setProperty("opensHere", true);
    // A control just laid out shows from the event loop.
    QTimer::singleShot(0, control, [control] {
        auto *popup = qobject_cast<CommonAddWidget *>(control->window());
        // Not shown yet: the pop-up's first activation finds the control itself.
        if (!popup || !popup->isActiveWindow() || !popup->keyboardWhereItOpened())
            return;
        if (control->isVisible() && control->isEnabled())
            control->setFocus(Qt::TabFocusReason);
    });
}

void markPopupCloseButton(QAbstractButton *button)
{
    markClosesWindow(button);
    setKeyboardWay(button, QStringLiteral("Escape"));
}

void CommonAddWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!plainOutline)
        return;
    QPainter painter(this);
    painter.setPen(QColor(200, 200, 200));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QWidget *CommonAddWidget::shadeHost(QWidget *parent) const
{
    if (parent)
        return parent;
    const auto &frames = openPopupFrames();
    for (auto it = frames.crbegin(); it != frames.crend(); ++it) {
        // Never the own panel: a page inserted before this call put it there.
        if (*it && it->data() != ui->widget)
            return it->data();
    }
    QWidget *mainWindow = popupMainWindow();
    return mainWindow == this ? nullptr : mainWindow;
}

void CommonAddWidget::insertContent(int index, QWidget *page)
{
    if (!page)
        return;
    const int count = ui->contentVerticalLayout->count();
    ui->contentVerticalLayout->insertWidget(index < 0 || index > count ? count : index, page);
    openPopupFrames().append(ui->widget);
}

void CommonAddWidget::hideHeadWidget()
{
    ui->verticalLayout->removeWidget(ui->titleWidget);
    ui->titleLabel->hide();
    ui->titleWidget->hide();
}

void CommonAddWidget::setMaximizable(int width, int height)
{
    normalSize = (width <= 0 || height <= 0) ? size() : QSize(width, height);
    ui->pushButton_max->show();
}

void CommonAddWidget::setComboItems(const QList<QVariantMap> &items, int current)
{
    ui->stackedWidget_title->setCurrentIndex(1);
    comboItems = items;
    QStringList labels;
    labels.reserve(items.size());
    for (const QVariantMap &item : items) {
        const QString title = jsonfields::text(item.value(QStringLiteral("title")));
        labels << (title.isEmpty() ? jsonfields::text(item.value(QStringLiteral("name"))) : title);
    }
    ui->comboBox_type->clear();
    ui->comboBox_type->addItems(labels);
    ui->comboBox_type->makeComboEditable();
    ui->comboBox_type->setComboItemHeight(30);
    if (current >= 0 && current < labels.size())
        ui->comboBox_type->setCurrentIndex(current);
}

void CommonAddWidget::closeWidget()
{
    // The shade and the close button can both fire before the deferred
    // deletion: the pop-up ends once.
    if (closing)
        return;
    closing = true;
    closeBackShadow();
    removePopupFrame(ui->widget);
    QPointer<CommonAddWidget> self(this);
    emit hasClose();
    if (self)
        close();
}

void CommonAddWidget::closeBackShadow()
{
    removePopupFrame(ui->widget);
    if (shade) {
        shade->hide();
        shade->deleteLater();
        shade = nullptr;
    }
}

void CommonAddWidget::animate()
{
    // A shake already under way finishes first; overlapping shakes would
    // each start from a displaced position and leave the pop-up adrift.
    if (shake)
        return;
    static const QPoint offsets[] = {{-3, -3}, {6, 6},   {-6, 6}, {6, -6}, {-6, -6}, {6, 6},
                                     {-6, 6},  {6, -6}, {-6, -6}, {6, 6},  {-3, -3}};
    const QPoint origin = pos();
    auto *animation = new QPropertyAnimation(this, "pos", this);
    animation->setDuration(200);
    animation->setLoopCount(2);
    for (int step = 0; step <= 10; ++step)
        animation->setKeyValueAt(step / 10.0, origin + offsets[step]);
    shake = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CommonAddWidget::changeSize(QSize size)
{
    setMaximumSize(size);
    resize(size);
    centreOverOpener();
}

void CommonAddWidget::dealComboboxClick(int index)
{
    if (index >= 0 && index < comboItems.size())
        emit boxClick(comboItems.at(index));
}

void CommonAddWidget::toggleMaximized()
{
    const QSize available = availableScreenSize();
    changeSize(size() == available ? normalSize : available);
}

void CommonAddWidget::centreOverOpener()
{
    // Over the window it was opened from (a detail window, another pop-up);
    // an opener that is no window on screen means the main window. A pop-up
    // wider than its opener centres over the main window instead, and one
    // wider than that over the screen, rather than hanging off the opener's
    // right edge.
    const QWidget *opener = parentWidget() ? parentWidget()->window() : nullptr;
    if (opener == this || (opener && !opener->isVisible()))
        opener = nullptr;
    const QWidget *mainWindow = popupMainWindow();
    if (mainWindow == this)
        mainWindow = nullptr;
    const QWidget *host = nullptr;
    if (opener && opener->width() >= width())
        host = opener;
    else if (mainWindow && mainWindow->width() >= width())
        host = mainWindow;
    if (!host) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), availableScreenSize());
        move(area.x() + qMax(0, (area.width() - width()) / 2), area.y() + qMax(0, (area.height() - height()) / 2));
        return;
    }
    const QRect area = host->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + qMax(0, (area.height() - height()) / 2));
}

void CommonAddWidget::mousePressEvent(QMouseEvent *event)
{
    const int y = event->pos().y();
    if (y > dragEdge && height() - y > dragEdge) {
        QWidget::mousePressEvent(event);
        return;
    }
    setCursor(Qt::ClosedHandCursor);
    dragging = true;
    dragOffset = WindowDrag::grabOffset(this, event);
}

void CommonAddWidget::mouseReleaseEvent(QMouseEvent *)
{
    setCursor(Qt::ArrowCursor);
    dragging = false;
}

void CommonAddWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - dragOffset);
        dragOffset = event->globalPos() - pos();
    }
}
