#include "AlertWidget.h"
#include "WindowDrag.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/PlaceKeeper.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/kit/StyleSheets.h"
#include "widgets/popups/Translucency.h"
#include "ui_AlertWidget.h"

#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/keyboard/TypedWork.h"

#include "core/Branding.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace {

AlertWidget::TestHook &testHook()
{
    static AlertWidget::TestHook hook;
    return hook;
}

void dropButton(QLayout *layout, QPushButton *&button)
{
    if (!button)
        return;
    layout->removeWidget(button);
    delete button;
    button = nullptr;
}

} // namespace

AlertWidget::AlertWidget(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AlertWidget>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // When the box closes, the keyboard goes back to the window it was asked over.
    installKeyboardKeeper();
    installPlaceKeeper();
    applyTranslucentFrame(this, ui->widget);

    ui->logoLabel->setStyleSheet(
        QStringLiteral("image: url(%1);").arg(quotedStylePath(companyLogoFile())));

    auto *shadow = new QGraphicsDropShadowEffect(ui->widget);
    shadow->setColor(QColor(100, 100, 100, 255));
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 0);
    ui->widget->setGraphicsEffect(shadow);

    connect(ui->closeBtn, &QPushButton::clicked, this, &AlertWidget::closeWidget);
    setKeyboardWay(ui->closeBtn, QStringLiteral("Escape"));
    ui->stackedWidget->setCurrentIndex(0);
}

AlertWidget::~AlertWidget() = default;

void AlertWidget::setTestHook(TestHook hook)
{
    testHook() = std::move(hook);
}

void AlertWidget::setTitle(const QString &title)
{
    ui->titleLabel->setText(title);
    titleSet = true;
}

void AlertWidget::setKnowText(const QString &text)
{
    if (ui->knowButton)
        ui->knowButton->setText(text);
}

void AlertWidget::setSureText(const QString &text)
{
    if (ui->sureBtn)
        ui->sureBtn->setText(text);
}

void AlertWidget::setCancelText(const QString &text)
{
    if (ui->cancleBtn)
        ui->cancleBtn->setText(text);
}

void AlertWidget::setSubText(const QString &text)
{
    ui->label_tip->setText(text);
}

void AlertWidget::setInputMode(const QString &prompt, const QString &placeholder,
                               const QString &text)
{
    closeOnClick = false;
    // What is typed in the box is work: Escape, and the ×, ask before they
    // drop it.
    askBeforeClosingByButton(this);
    ui->stackedWidget->setCurrentIndex(1);
    ui->label_title->setText(prompt);
    ui->lineEdit_content->setPlaceholderText(placeholder);
    ui->lineEdit_content->setText(text);
    // The window's default button would take every repeat of a held Return.
    pressOnReturn(ui->lineEdit_content, ui->sureBtn);
    resizeForLabel(ui->label_title, 350, 40, 142);
}

QString AlertWidget::inputText() const
{
    return ui->lineEdit_content->text();
}

void AlertWidget::setPlainMessage()
{
    ui->contentLabel->setTextFormat(Qt::PlainText);
}

void AlertWidget::showMessage(const QString &text, int type, int mode)
{
    static const char *const titles[] = {"警告", "错误", "提示"};
    static const char *const icons[] = {"icon_alert_warn", "icon_alert_error", "icon_alert_club"};
    // A box that asks is a question, never an error: it shows the
    // question's title and icon whatever type its caller gave.
    if (type == 1 && (mode == 1 || mode == 2))
        type = 2;
    if (type >= 0 && type <= 2) {
        if (!titleSet)
            ui->titleLabel->setText(QString::fromUtf8(titles[type]));
        ui->imageLabel->setStyleSheet(
            QStringLiteral("image: url(:/res/%1.png);").arg(QLatin1String(icons[type])));
    }

    ui->contentLabel->setText(text);
    resizeForLabel(ui->contentLabel, 295, 80, 102);

    switch (mode) {
    case 0:
        dropButton(ui->buttonLayout, ui->sureBtn);
        dropButton(ui->buttonLayout, ui->cancleBtn);
        keepButton(ui->knowButton, &AlertWidget::knowClick);
        break;
    case 1:
        dropButton(ui->buttonLayout, ui->knowButton);
        keepButton(ui->sureBtn, &AlertWidget::sureClick);
        keepButton(ui->cancleBtn, &AlertWidget::cancleClick);
        break;
    case 2:
        keepButton(ui->knowButton, &AlertWidget::knowClick);
        keepButton(ui->sureBtn, &AlertWidget::sureClick);
        keepButton(ui->cancleBtn, &AlertWidget::cancleClick);
        break;
    default:
        break;
    }

    // Modal from the moment it shows, so a second click or key on the
    // button that opened it is blocked and never opens a second box; the
    // modal run itself starts from the event loop, so connections made after
    // this call still count. Bound to the box: a box deleted with its parent
    // never runs.
    placeOverWindow();
    setModal(true);
    show();
    // Of three choices one destroys (强制删除); of two, 确定 destroys when the
    // question says so (删除, 作废, 解绑…): the box opens on 取消, so that one
    // Return never destroys. Read from what the box says, so no caller can
    // forget it.
    // A box that asks for a text keeps the keyboard in its field.
    const QString sureText = ui->sureBtn ? ui->sureBtn->text() : QString();
    const bool asksText = ui->stackedWidget->currentIndex() == 1;
    if (ui->cancleBtn && !asksText && (mode == 2 || (mode == 1 && questionDestroys(text + sureText))))
        ui->cancleBtn->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, &AlertWidget::runModal);
}

void AlertWidget::placeOverWindow()
{
    // Over the window it was opened from, else in the middle of the screen,
    // as dialogs open; chosen here because a window manager left to place
    // it puts it where it likes (the top-left corner, under openbox). A box
    // its caller has placed keeps its place.
    if (testAttribute(Qt::WA_Moved) && pos() != placedAt)
        return;
    centreOverWindow(this, parentWidget() ? parentWidget()->window() : nullptr);
    placedAt = pos();
}

void AlertWidget::closeWidget()
{
    // A caller's slot may close the box a second time (a button with
    // closeOnClick plus its own closeWidget()); report the end only once.
    if (closed)
        return;
    closed = true;
    done(QDialog::Accepted);
    emit hasClosed();
}

void AlertWidget::reject()
{
    closeWidget();
}

void AlertWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape, easily pressed by mistake, drops a typed name only when the
    // user says so, as the box's × does; 取消 closes it at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && ui->stackedWidget->currentIndex() == 1) {
        event->accept();
        if (!event->isAutoRepeat())
            dropTypedWorkAfterAsking(this, [this] { closeWidget(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void AlertWidget::runModal()
{
    if (closed)
        return;
    // Sized again by its caller after showMessage(): centred again.
    placeOverWindow();
    const TestHook hook = testHook();
    if (hook) {
        hook(this);
        return;
    }
    exec();
}

void AlertWidget::keepButton(QPushButton *button, void (AlertWidget::*signal)())
{
    if (!button)
        return;
    connect(button, &QPushButton::clicked, this, [this, signal] {
        QPointer<AlertWidget> self(this);
        emit(this->*signal)();
        if (self && closeOnClick)
            closeWidget();
    });
}

void AlertWidget::resizeForLabel(QLabel *label, int width, int limit, int extra)
{
    // The font comes from the label's style sheet, which applies on polish.
    label->ensurePolished();
    const int height = label->heightForWidth(width);
    if (height > limit)
        resize(382, height + extra);
}

void AlertWidget::mousePressEvent(QMouseEvent *event)
{
    dragging = true;
    dragOffset = WindowDrag::grabOffset(this, event);
}

void AlertWidget::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

void AlertWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - dragOffset);
        dragOffset = event->globalPos() - pos();
    }
}

bool questionDestroys(const QString &question)
{
    // What cannot be had back by the same button: a record removed, a
    // contract voided, a binding undone, a step taken back, a package
    // reset to the default, and whatever the question itself calls
    // irreversible.
    static const char *const words[] = {"删除", "作废", "清空", "移除", "解绑", "解除", "强制", "撤回",
                                        "撤销", "还原", "注销", "不可逆", "不可恢复"};
    for (const char *word : words) {
        if (question.contains(QString::fromUtf8(word)))
            return true;
    }
    return false;
}

// The boxes below have no parent: each deletes itself when it closes.
void showWarning(const QString &text)
{
    (new AlertWidget)->showMessage(text, 0, 0);
}

AlertWidget *warnAt(QWidget *field, const QString &text)
{
    QPointer<QWidget> refused(field);
    const auto focusField = [refused] {
        if (!refused || !refused->isVisible() || !refused->isEnabled())
            return;
        refused->setFocus(Qt::OtherFocusReason);
        // A long form scrolled past the field shows it again: the user sees
        // where the keyboard went.
        for (QWidget *above = refused->parentWidget(); above; above = above->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(above)) {
                if (scroll->widget() && scroll->widget()->isAncestorOf(refused))
                    scroll->ensureWidgetVisible(refused);
            }
        }
    };
    // Given before the box shows, so that the window hands the keyboard to
    // the field when the box gives it back; and again after, for a window
    // the box left while a button still held the focus.
    focusField();
    auto *box = new AlertWidget;
    // The box gives the keyboard back to the field's own window, not to the
    // one that was active when it opened: a field in a panel just opened
    // (which the window manager has yet to activate) would otherwise lose it
    // to the button pressed in the window beneath.
    if (refused)
        returnKeyboardToField(box, refused);
    // And once more as it closes: a field the refusal's own end opens again
    // (a row of steps, closed by the press that saved it) takes it then.
    QObject::connect(box, &AlertWidget::hasClosed, box, focusField);
    box->showMessage(text, 0, 0);
    focusField();
    return box;
}

void showError(const QString &text)
{
    (new AlertWidget)->showMessage(text, 1, 0);
}

void showTip(const QString &text)
{
    (new AlertWidget)->showMessage(text, 2, 0);
}
