#include "MultiComboBox.h"
#include "widgets/controls/LiteralText.h"
#include "LiteralText.h"

#include "CustomComboBox.h"
#include "CustomComboBoxLineEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>

namespace {

template<typename Visit>
void forEachCheckBox(QListWidget *list, Visit visit)
{
    for (int row = 0; row < list->count(); ++row) {
        if (auto *box = qobject_cast<QCheckBox *>(list->itemWidget(list->item(row))))
            visit(box);
    }
}

// A press beside the open list closes it; Qt hands that press on to what
// lies under the pointer only when it could grab the mouse for the list, and
// the release still goes to the list's window, so that a click on "搜索"
// after a tick did nothing but close the list. The list's window hands the
// whole click on itself, once the button is released, and tells Qt not to.
class PressPasser : public QObject
{
public:
    PressPasser(QComboBox *box, QObject *parent)
        : QObject(parent)
        , box(box)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && pending) {
            pending = false;
            qApp->removeEventFilter(this);
            const auto *release = static_cast<QMouseEvent *>(event);
            if (target) {
                const QPointF local = target->mapFromGlobal(pressedAt);
                QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, local, pressedAt,
                                                                     button, button, release->modifiers()));
                QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, local, local,
                                                                     pressedAt, button, Qt::NoButton,
                                                                     release->modifiers()));
            }
            return false;
        }
        auto *popup = qobject_cast<QWidget *>(watched);
        if (!popup || popup != box->view()->window() || event->type() != QEvent::MouseButtonPress)
            return false;
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint global = press->globalPos();
        if (popup->geometry().contains(global))
            return false;
        popup->setAttribute(Qt::WA_NoMouseReplay);
        popup->hide();
        QWidget *under = QApplication::widgetAt(global);
        // The field's own press opens and closes the list.
        if (!under || under == box || box->isAncestorOf(under))
            return false;
        target = under;
        pressedAt = global;
        button = press->button();
        if (!pending) {
            pending = true;
            qApp->installEventFilter(this);
        }
        return false;
    }

private:
    QComboBox *box;
    QPointer<QWidget> target;
    QPoint pressedAt;
    Qt::MouseButton button = Qt::LeftButton;
    bool pending = false;
};

} // namespace

MultiComboBox::MultiComboBox(QWidget *parent)
    : QComboBox(parent)
    , list(new QListWidget(this))
    , field(new CustomComboBoxLineEdit(this))
{
    list->hide();
    field->hide();
    field->setReadOnly(true);
    setMaxVisibleItems(25);
    connect(field, &CustomComboBoxLineEdit::tapClick, this, [this](bool show) {
        if (show)
            showPopup();
        else
            hidePopup();
    });
}

void MultiComboBox::keyPressEvent(QKeyEvent *event)
{
    // The ticks in the open list are the value: the closed box takes no
    // typing, and an arrow would put one option's bare text in the field.
    takeCaptionKey(this, event);
}

MultiComboBox::~MultiComboBox()
{
    // Before the combo box's own parts go: events of the list's window and
    // its check boxes going must not reach a watcher that asks the half-gone
    // box for its view.
    delete pressPasser;
}

void MultiComboBox::setItemList(const QStringList &items)
{
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QListWidgetItem(list);
        item->setData(Qt::UserRole, i);
        auto *box = new QCheckBox(this);
        setLiteralText(box, items.at(i));
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        list->setItemWidget(item, box);
        connect(box, &QCheckBox::stateChanged, this, &MultiComboBox::stateChanged);
    }
    // Joined once: handing the box its own view again would delete the list.
    if (joined)
        return;
    joined = true;
    setModel(list->model());
    setView(list);
    setLineEdit(field);
    pressPasser = new PressPasser(this, this);
    list->window()->installEventFilter(pressPasser);
    // Hidden while they were loose children of the box; now they show with
    // their new parents.
    list->show();
    field->show();
    connect(field, &QLineEdit::textChanged, this, &MultiComboBox::textChanged);
}

void MultiComboBox::setTitleTxt(const QString &title)
{
    field->setPlaceholderText(title);
}

void MultiComboBox::setDefaultChooseText(const QString &txt)
{
    const QStringList parts = txt.split(QLatin1Char(','));
    forEachCheckBox(list, [&parts](QCheckBox *box) { box->setChecked(parts.contains(shownText(box->text()))); });
}

void MultiComboBox::clearChoose()
{
    forEachCheckBox(list, [](QCheckBox *box) { box->setChecked(false); });
    summary.clear();
}

void MultiComboBox::stateChanged()
{
    selecting = true;
    summary.clear();
    QStringList chosen;
    forEachCheckBox(list, [&chosen](QCheckBox *box) {
        if (box->isChecked())
            chosen << shownText(box->text());
    });
    const QString result = chosen.join(QLatin1Char(','));
    if (!result.isEmpty()) {
        summary = result;
        field->setText(result);
        // A summary longer than the field shows its start, the first choices.
        field->setCursorPosition(0);
        setLiteralToolTip(field, result);
    } else {
        field->clear();
    }
    selecting = false;
}

void MultiComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Tab through the box selects its summary and scrolls to its end; left,
    // it shows its start again, the first choices.
    field->setCursorPosition(0);
}

void MultiComboBox::textChanged()
{
    if (!selecting && field->text() != summary) {
        // Anything else that writes the field (the box's own item text) is
        // undone; putting the summary back comes here again and reports once.
        field->setText(summary);
        return;
    }
    emit valueChange(summary);
}
