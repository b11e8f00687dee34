/*
 * Walks the Tab chain of a shown widget and tells the stops whose picture does not change when Tab
 * gives them the keyboard. For each stop it checks, the walk takes the keyboard away, scrolls the
 * stop into sight, grabs a picture, then gives focus and waits for the picture to differ. The
 * public functions share this walk and differ in which stops it holds and how the root is come by.
 */
#include "StopMarks.h"

#include "KeyboardKit.h"
#include "TestWaits.h"
#include "widgets/keyboard/FocusMark.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace keyboard {

namespace {

// A line edit or spin box counts even when read-only; the text edits and the combo box count only
// while they can be edited, so a read-only text view must show a mark.
bool typedInto(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->isEditable();
    return false;
}

// A null picture counts as one colour, since it has no first pixel to compare the others with.
bool oneColour(const QImage &picture)
{
    if (picture.isNull())
        return true;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

// Builds for example: QPushButton save "Save" in LoginPanel. Ancestors whose class starts with Q
// are passed over, and the search ends at the window.
QString named(const QWidget *w)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QLatin1Char(' ') + w->objectName();
    if (auto *button = qobject_cast<const QAbstractButton *>(w); button && !button->text().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(button->text());
    // Where it lies: the nearest ancestors of a class of the program's own.
    for (const QWidget *up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        const QString kind = QString::fromLatin1(up->metaObject()->className());
        if (!kind.startsWith(QLatin1Char('Q'))) {
            text += QStringLiteral(" in %1").arg(kind);
            break;
        }
    }
    return text;
}

} // namespace

namespace {

QStringList unmarkedStopsOf(QWidget *root, bool scrollAreasOnly)
{
    installFocusMark();
    QStringList faults;
    if (!root || !root->isVisible())
        return {QStringLiteral("nothing shown")};
    QPointer<QWidget> before = QApplication::focusWidget();
    // A stop of a window without the keyboard is sent no focus at all.
    root->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(root->window()))
        return {QStringLiteral("%1 never took the keyboard").arg(named(root))};
    // The stops are held by QPointer because the events run during the walk may delete one before
    // its turn.
    for (const QPointer<QWidget> stop : tabChainOf(root)) {
        if (!stop || typedInto(stop) || !stop->isVisible() || (scrollAreasOnly && !qobject_cast<QScrollArea *>(stop.data())))
            continue;
        // The first picture must be taken without the mark, and the keyboard may already be on
        // this very stop.
        if (QWidget *held = QApplication::focusWidget())
            held->clearFocus();
        // As Tab does, the areas round the stop scroll it into sight.
        for (QWidget *up = stop->parentWidget(); up; up = up->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(up))
                area->ensureWidgetVisible(stop, 0, 0);
        }
        QApplication::processEvents();
        const QImage plain = pictureAround(stop);
        // Four pixels are cut from each side first, so a 100 by 30 picture is judged by its inner
        // 92 by 22.
        if (oneColour(plain.copy(plain.rect().adjusted(4, 4, -4, -4)))) {
            faults << QStringLiteral("Tab stops on %1, which shows nothing but its mark").arg(named(stop));
            continue;
        }
        stop->setFocus(Qt::TabFocusReason);
        // The repaint arrives through the event loop, so up to 3 seconds are given. A stop deleted
        // by taking focus ends the wait and counts as no fault.
        if (!QTest::qWaitFor([&] { return !stop || pictureAround(stop) != plain; }, 3000))
            faults << QStringLiteral("Tab stops on %1, which shows no mark").arg(named(stop));
    }
    if (before)
        before->setFocus(Qt::TabFocusReason);
    return faults;
}

} // namespace

QStringList unmarkedStops(QWidget *root)
{
    return unmarkedStopsOf(root, false);
}

QStringList unmarkedScrollAreas(QWidget *root)
{
    return unmarkedStopsOf(root, true);
}

// A row that does not open gives its failure as the only line. The walk runs while host still
// lives.
QStringList unmarkedStopsOfRow(const CheckRow &row, standin::StandinServer &server)
{
    QWidget host;
    QString failure;
    QWidget *shown = openCheckRow(row, server, host, &failure);
    if (!shown)
        return {failure};
    return unmarkedStops(shown);
}

} // namespace keyboard
