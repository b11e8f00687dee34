/*
 * Builds a row of eleven segments, digit boxes at both ends and "*" labels between, and joins
 * their texts into one phone text. The segment list gives each widget its position in the number,
 * and filling, reading and moving the focus all go by it. The constructor leaves the list empty:
 * setBeforeAfter() or loadLineEdits() has to run before setDefaultPhone() has any effect. A box's
 * text change moves the focus forward, and an event filter on the boxes handles Backspace to move
 * it back.
 */
#include "CustomPhoneInputWidget.h"
#include "ui_CustomPhoneInputWidget.h"
#include "widgets/controls/NumberInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
constexpr int phoneLength = 11;
}

CustomPhoneInputWidget::CustomPhoneInputWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CustomPhoneInputWidget)
{
    ui->setupUi(this);
    // One validator serves every box: exactly one digit (an integer validator
    // would also let a lone "+" through).
}

// Stands here because deleting the form needs the complete Ui class.
CustomPhoneInputWidget::~CustomPhoneInputWidget() = default;

// Negative counts are refused like a sum above 11. With 0 and 0 the row is all labels.
void CustomPhoneInputWidget::setBeforeAfter(int before, int after)
{
    if (before >= 0 && after >= 0 && before + after <= phoneLength) {
        this->before = before;
        this->after = after;
    }
    loadLineEdits();
}

int CustomPhoneInputWidget::getBefore()
{
    return before;
}

int CustomPhoneInputWidget::getAfter()
{
    return after;
}

// An empty box leaves no gap mark, so only a result of eleven characters is a complete number.
QString CustomPhoneInputWidget::getPhone() const
{
    QString phone;
    for (QWidget *segment : segments) {
        if (auto *edit = qobject_cast<QLineEdit *>(segment))
            phone += edit->text();
        else if (auto *label = qobject_cast<QLabel *>(segment))
            phone += label->text();
    }
    return phone;
}

// Characters go by position: with counts 3 and 4, "13812345678" fills 138 and 5678, and the four
// between fall on labels and are skipped. A shorter text leaves the later boxes as they are.
void CustomPhoneInputWidget::setDefaultPhone(QString txt)
{
    if (segments.isEmpty() || txt.isEmpty())
        return;
    // Copied: filling a box moves the focus, and a page reacting to that
    // could rebuild the boxes.
    const QList<QWidget *> boxes = segments;
    for (int i = 0; i < boxes.size() && i < txt.size(); ++i) {
        if (auto *edit = qobject_cast<QLineEdit *>(boxes.at(i)); edit && segments.contains(edit))
            edit->setText(txt.at(i));
    }
}

void CustomPhoneInputWidget::loadLineEdits()
{
    for (QWidget *segment : qAsConst(segments)) {
        ui->horizontalLayout_content->removeWidget(segment);
        segment->hide();
        // Deleted later, not at once, since a rebuild can be set off from within a box's own
        // signal.
        segment->deleteLater();
    }
    segments.clear();
    for (int i = 0; i < phoneLength; ++i) {
        QWidget *segment = nullptr;
        // With counts 3 and 4, positions 0 to 2 and 7 to 10 become boxes and 3 to 6 labels.
        if (i < before || i >= phoneLength - after)
            segment = getLineEdit();
        else
            segment = getLabel();
        // The segments are made without a parent; adding them to the layout of the form gives them
        // one.
        ui->horizontalLayout_content->addWidget(segment);
        segments.append(segment);
    }
}

QLineEdit *CustomPhoneInputWidget::getLineEdit()
{
    auto *edit = new QLineEdit;
    edit->setFixedSize(24, 24);
    edit->setAlignment(Qt::AlignCenter);
    // One digit a box; anything else is refused and said.
    acceptDigits(edit, 1, phoneHint());
    connect(edit, &QLineEdit::textChanged, this, &CustomPhoneInputWidget::lineEditChange);
    edit->installEventFilter(this);
    return edit;
}

QLabel *CustomPhoneInputWidget::getLabel()
{
    auto *label = new QLabel;
    label->setFixedSize(10, 24);
    label->setText(QStringLiteral("*"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Relies on sender(), so it acts only when a box's signal calls it. Labels are passed over: after
// position 2 the focus goes to 7. After the last box it stays.
void CustomPhoneInputWidget::lineEditChange()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit || edit->text().isEmpty())
        return;
    const int index = segments.indexOf(edit);
    if (index < 0)
        return;
    for (int i = index + 1; i < segments.size(); ++i) {
        if (auto *next = qobject_cast<QLineEdit *>(segments.at(i))) {
            next->setFocus(Qt::OtherFocusReason);
            // Selected, so that the next digit replaces the old one in a box that is already full.
            if (!next->text().isEmpty())
                next->selectAll();
            return;
        }
    }
}

// Sees the key before the box does. In a filled box Backspace just deletes that digit; in an empty
// one the nearest box to the left is emptied and focused, from 7 back to 2 with counts 3 and 4.
bool CustomPhoneInputWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace
        && qobject_cast<QLineEdit *>(watched)) {
        auto *focused = qobject_cast<QLineEdit *>(QApplication::focusObject());
        const int index = focused && focused->text().isEmpty() ? segments.indexOf(focused) : -1;
        for (int i = index - 1; index > 0 && i >= 0; --i) {
            if (auto *previous = qobject_cast<QLineEdit *>(segments.at(i))) {
                // Raises textChanged with an empty text, which lineEditChange() ignores, so the
                // focus is not sent forward again.
                previous->clear();
                previous->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
