#include "SpelledReplies.h"

#include "TestSupport.h"
#include "TestWaits.h"

#include "core/OpenCalls.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/lists/HoverTableWidget.h"
#include "standin/server/StandinServer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QHash>
#include <QPair>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QRegularExpression>
#include <QtMath>
#include <QtTest>

#include <memory>
#include <mutex>

using standin::Reply;
using standin::Request;

namespace spelled {

namespace {

QString stateOf(const QWidget *widget)
{
    return widget->isEnabled() ? QString() : QStringLiteral(" (off)");
}

// The texts a window shows that say where a user stands rather than what
// the reply held: the request's own busy cover, and a time of day.
bool isOwnText(const QString &text)
{
    static const QRegularExpression clock(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$"));
    return clock.match(text).hasMatch();
}

} // namespace

QStringList seen(QWidget *window)
{
    QStringList out;
    if (!window)
        return out;
    for (const QString &text : hostile::shownTexts(window)) {
        if (!isOwnText(text))
            out << text;
    }
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || widget->inherits("Tip"))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            QString line = QStringLiteral("[%1 %2]").arg(button->objectName(), button->text()) + stateOf(button);
            if (button->isCheckable())
                line += button->isChecked() ? QStringLiteral(" ticked") : QStringLiteral(" not ticked");
            out << line;
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            // A stamp or a mark is a picture: which one shows is part of the page.
            if (label->pixmap() && !label->pixmap()->isNull())
                out << QStringLiteral("<%1 picture %2x%3>")
                           .arg(label->objectName())
                           .arg(label->pixmap()->width())
                           .arg(label->pixmap()->height());
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            const QAbstractItemModel *model = view->model();
            if (!model)
                continue;
            const int rows = qMin(model->rowCount(view->rootIndex()), 100);
            const int columns = model->columnCount(view->rootIndex());
            out << QStringLiteral("{%1: %2 rows}").arg(view->objectName()).arg(model->rowCount(view->rootIndex()));
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    const QVariant tick = model->index(row, column, view->rootIndex()).data(Qt::CheckStateRole);
                    if (tick.isValid())
                        out << QStringLiteral("{%1 %2,%3 tick %4}").arg(view->objectName()).arg(row).arg(column).arg(tick.toInt());
                }
            }
        }
    }
    out.sort();
    return out;
}

namespace {

// The path's own answer, or that answer spelt, as the kit sets it.
struct SpeltPath
{
    std::mutex mutex;
    int spelling = -1;   // -1: the plain answer
    standin::Handler original;
};

// What differs between two sorted lists, a few lines of each side.
QString differenceOf(const QStringList &plain, const QStringList &spelt)
{
    QStringList onlyPlain;
    QStringList onlySpelt;
    QStringList rest = spelt;
    for (const QString &line : plain) {
        const int at = rest.indexOf(line);
        if (at >= 0)
            rest.removeAt(at);
        else
            onlyPlain << line.left(80);
    }
    onlySpelt = rest;
    for (QString &line : onlySpelt)
        line = line.left(80);
    return QStringLiteral("shows %1 in place of %2")
        .arg(onlySpelt.mid(0, 4).join(QStringLiteral(" | ")), onlyPlain.mid(0, 4).join(QStringLiteral(" | ")));
}

} // namespace

QStringList holdSpellings(standin::StandinServer &server, const hostile::Page &page, const QList<Spelling> &spellings)
{
    QStringList faults;
    auto stage = std::make_unique<hostile::Stage>();
    QWidget *host = stage->host();
    hostile::Telling *telling = &stage->telling();
    QPointer<QWidget> current;
    const auto isVolatile = [&page](const QString &text) { return page.volatileText && page.volatileText(text); };
    const auto look = [&] {
        QStringList out;
        for (const QString &line : seen(host)) {
            if (!isVolatile(line))
                out << line;
        }
        return out;
    };
    const auto steady = [&] { return hostile::steadyLook(server, look); };
    const auto openPage = [&]() -> bool { return hostile::openPageOn(*stage, page, current); };
    const auto finish = [&] {
        delete current.data();
        stage.reset();
    };

    server.clearLog();
    telling->mark();
    if (!openPage()) {
        finish();
        qWarning("%s: did not show what it loaded", qPrintable(page.name));
        return {QStringLiteral("%1: did not show what it loaded").arg(page.name)};
    }
    steady();
    if (telling->told()) {
        finish();
        qWarning("%s: told a failure against the good server", qPrintable(page.name));
        return {QStringLiteral("%1: told a failure against the good server").arg(page.name)};
    }

    const QStringList paths = hostile::pathsOfPage(server, page, true);

    // Loads the page again as the user would; false when the path was not
    // asked again (asked once for the whole program).
    bool reopen = !page.reload;
    const auto reload = [&](const QString &path) -> bool {
        const int asked = server.requestsTo(path).size();
        if (!reopen) {
            page.reload(current);
            if (!QTest::qWaitFor([&] { return server.requestsTo(path).size() > asked; }, 5000))
                reopen = true;
        }
        if (reopen) {
            if (!openPage())
                return false;
            QTest::qWaitFor([&] { return server.requestsTo(path).size() > asked; }, 10000);
        }
        return server.requestsTo(path).size() > asked;
    };

    for (const QString &path : paths) {
        auto state = std::make_shared<SpeltPath>();
        state->original = server.handler(path);
        server.setHandler(path, [state](const Request &request) {
            int spelling;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                spelling = state->spelling;
            }
            Reply reply = state->original(request);
            if (spelling >= 0 && reply.status == 200) {
                const QByteArray body = speltBody(Spelling(spelling), reply.body);
                if (!body.isEmpty())
                    reply.body = body;
            }
            return reply;
        });
        const auto answerWith = [&state](int spelling) {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->spelling = spelling;
        };
        for (Spelling spelling : spellings) {
            // Nothing to spell in what the path answers: nothing to try.
            const QList<Request> asked = server.requestsTo(path);
            if (asked.isEmpty() || speltBody(spelling, state->original(asked.last()).body).isEmpty())
                continue;
            const QString where = QStringLiteral("%1 %2, %3").arg(page.name, path, QLatin1String(spellingName(spelling)));
            answerWith(-1);
            if (!reload(path))
                break;   // asked once for the whole program
            const QStringList plain = steady();
            telling->closeAlerts();
            telling->mark();
            answerWith(spelling);
            if (!reload(path)) {
                faults << where + QStringLiteral(": not asked again");
                break;
            }
            const QStringList spelt = steady();
            QStringList wrong;
            if (telling->told())
                wrong << QStringLiteral("told a failure");
            if (spelt != plain)
                wrong << differenceOf(plain, spelt);
            if (!wrong.isEmpty())
                faults << where + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
            telling->closeAlerts();
            answerWith(-1);
        }
        server.setHandler(path, state->original);
        if (!reload(path) && reopen && !openPage()) {
            faults << QStringLiteral("%1: did not load again from the good server").arg(page.name);
            break;
        }
        steady();
        telling->closeAlerts();
    }
    finish();
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    return faults;
}

namespace {

// What a widget that reads "&" as a shortcut mark shows of text.
QString withoutShortcutMarks(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        else if (text.at(i) == QLatin1Char('&'))
            continue;
        out += text.at(i);
    }
    return out;
}

// How a text shown misreads the mark; empty when it shows it as sent (or
// shows none of it). An elided text may end in the mark's first part.
QString misreading(const QString &shown)
{
    const QString mark = standin::spelling::textMark();
    if (shown.contains(QLatin1Char('&') + mark))
        return QStringLiteral("& doubled");
    QString rest = shown;
    rest.remove(mark);
    for (const QString &ellipsis : {QStringLiteral("…"), QStringLiteral("...")}) {
        if (!rest.endsWith(ellipsis))
            continue;
        const QString before = rest.chopped(ellipsis.size());
        for (int length = mark.size() - 1; length > 0; --length) {
            if (before.endsWith(mark.left(length))) {
                rest = before.chopped(length);
                break;
            }
        }
    }
    if (rest.contains(QStringLiteral("<b>%1")))
        return QStringLiteral("lost &");
    if (rest.contains(QStringLiteral("&%1")))
        return QStringLiteral("markup");
    if (rest.contains(QStringLiteral("&<b>")))
        return QStringLiteral("%1 filled");
    return QString();
}

// The tip a widget shows over its text: an eliding label's own, or the tool
// tip of the widget or, as Qt passes the question up, of one round it.
QString tipOf(const QWidget *widget)
{
    if (auto *omit = qobject_cast<const OmitLabel *>(widget); omit && !omit->tipText().isEmpty())
        return omit->tipText();
    for (const QWidget *over = widget; over; over = over->parentWidget()) {
        if (!over->toolTip().isEmpty() || over->isWindow())
            return over->toolTip();
    }
    return QString();
}

// The tip shown by hand as the mouse comes over widget or one of the few
// widgets round it in its window (a list cell's widget shows its text's).
QString hoverTipOf(QWidget *widget)
{
    QToolTip::hideText();
    int level = 0;
    for (QWidget *over = widget; over && level < 4; over = over->parentWidget(), ++level) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(over, &enter);
        const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(over, &leave);
        QToolTip::hideText();
        if (!tip.isEmpty())
            return tip;
        if (over->isWindow())
            break;
    }
    return QString();
}

// Where a widget stands: the classes and names of the few round it.
QString placeOf(const QWidget *widget)
{
    QStringList names;
    int level = 0;
    for (const QWidget *up = widget->parentWidget(); up && level < 4; up = up->parentWidget(), ++level)
        names << QString::fromLatin1(up->metaObject()->className()) + QLatin1Char(' ') + up->objectName();
    return names.join(QStringLiteral(" < "));
}

// The widest line of text in metrics.
int widthOf(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Whether a label shows less of its text than it holds: wider than its
// width on one line, or taller than its height wrapped. Its text's own
// measure, not the eliding label's, which measures what it cut already.
bool labelCut(const QLabel *label)
{
    if (label->text().isEmpty() || (label->pixmap() && !label->pixmap()->isNull()) || label->movie())
        return false;
    if (label->wordWrap())
        return label->QLabel::heightForWidth(label->width()) > label->height() + 1;
    const bool plain = label->textFormat() == Qt::PlainText
                       || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    if (!plain)
        return label->QLabel::sizeHint().width() > label->width() + 1;
    // A plain line takes its advance: what the label draws (blanks at its
    // end draw nothing).
    QString drawn = label->text();
    while (!drawn.isEmpty() && drawn.back().isSpace())
        drawn.chop(1);
    const int room = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
    return widthOf(label->fontMetrics(), drawn) > room + 1;
}

// Whether a button's text and icon take more than its width (its padding
// left out: a button cut even without it is cut).
bool buttonCut(const QAbstractButton *button, const QString &shown)
{
    if (shown.isEmpty())
        return false;
    if (auto *tool = qobject_cast<const QToolButton *>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return false;
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
        return button->sizeHint().width() > button->width() + 1;
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return widthOf(button->fontMetrics(), shown) + icon > button->width() + 1;
}

// Whether a cell's text and icon take more than the cell: the view then
// draws it cut to its width.
bool cellCut(const QAbstractItemView *view, const QModelIndex &index, const QString &shown)
{
    if (shown.isEmpty() || view->indexWidget(index))
        return false;
    const QRect cell = view->visualRect(index);
    if (!cell.intersects(view->viewport()->rect()))
        return false;
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const int icon = index.data(Qt::DecorationRole).isValid() ? view->iconSize().width() + 4 : 0;
    return widthOf(metrics, shown) + margin + icon > cell.width() + 1;
}

// Where a label draws its text inside itself: the text's own size set in
// its contents as its alignment places it, within the label (which cuts
// what runs past its own edge itself). Empty when it draws no text.
QRect labelTextRect(const QLabel *label)
{
    if (label->text().trimmed().isEmpty() || (label->pixmap() && !label->pixmap()->isNull()) || label->movie())
        return QRect();
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const bool plain = label->textFormat() == Qt::PlainText
                       || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    QSize size;
    if (plain && !label->wordWrap()) {
        QString drawn = label->text();
        while (!drawn.isEmpty() && drawn.back().isSpace())
            drawn.chop(1);
        const QFontMetrics metrics = label->fontMetrics();
        size = QSize(widthOf(metrics, drawn), int(drawn.count(QLatin1Char('\n')) + 1) * metrics.height());
    } else {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        if (plain)
            document.setPlainText(label->text());
        else
            document.setHtml(label->text());
        if (label->wordWrap())
            document.setTextWidth(qMax(1, room.width()));
        size = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
    }
    const Qt::LayoutDirection direction = label->layoutDirection();
    const QRect drawn =
        QStyle::alignedRect(direction, QStyle::visualAlignment(direction, label->alignment()), size, room);
    return drawn & label->rect();
}

// Where a button draws its text and icon: in its middle, a check box's or
// radio button's after its mark at its left.
QRect buttonTextRect(const QAbstractButton *button, const QString &shown)
{
    if (shown.trimmed().isEmpty())
        return QRect();
    if (auto *tool = qobject_cast<const QToolButton *>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return QRect();
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
        const QSize hint = button->sizeHint();
        return QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, hint, button->rect())
               & button->rect();
    }
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    const QFontMetrics metrics = button->fontMetrics();
    const QSize size(widthOf(metrics, shown) + icon, qMax(metrics.height(), icon ? button->iconSize().height() : 0));
    return QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, size, button->rect()) & button->rect();
}

// The text a widget draws, where it draws it in its own coordinates; empty
// for a widget that draws none.
QRect drawnTextRect(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return labelTextRect(label);
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return buttonTextRect(button, withoutShortcutMarks(button->text()));
    return QRect();
}

QString rectText(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString nameOf(const QWidget *widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

// How the parents of widget cut the text it draws at drawn (in its own
// coordinates): the first parent up to its window whose edge the text runs
// past, or empty when all of it shows. A scroll area's view cuts only what
// its scroll bar in that direction brings into view; the part it shows is
// judged further up.
QString clippedBy(const QWidget *widget, const QRect &drawn)
{
    const QWidget *window = widget->window();
    QRect visible(widget->mapTo(window, drawn.topLeft()), drawn.size());
    for (const QWidget *up = widget->parentWidget(); up; up = up->isWindow() ? nullptr : up->parentWidget()) {
        const QRect edge(up->mapTo(window, QPoint(0, 0)), up->size());
        // A pixel of the text's own measure is no cut.
        if (edge.adjusted(-1, -1, 1, 1).contains(visible))
            continue;
        const auto *area = up->parentWidget() ? qobject_cast<const QAbstractScrollArea *>(up->parentWidget()) : nullptr;
        if (area && area->viewport() == up) {
            const bool across = visible.left() < edge.left() - 1 || visible.right() > edge.right() + 1;
            const bool down = visible.top() < edge.top() - 1 || visible.bottom() > edge.bottom() + 1;
            const auto scrolls = [](const QScrollBar *bar, Qt::ScrollBarPolicy policy) {
                return bar && policy != Qt::ScrollBarAlwaysOff && bar->maximum() > bar->minimum();
            };
            if ((!across || scrolls(area->horizontalScrollBar(), area->horizontalScrollBarPolicy()))
                && (!down || scrolls(area->verticalScrollBar(), area->verticalScrollBarPolicy()))) {
                visible &= edge;
                if (visible.isEmpty())
                    return QString();
                continue;
            }
        }
        QStringList sides;
        if (visible.left() < edge.left() - 1)
            sides << QStringLiteral("left");
        if (visible.right() > edge.right() + 1)
            sides << QStringLiteral("right");
        if (visible.top() < edge.top() - 1)
            sides << QStringLiteral("top");
        if (visible.bottom() > edge.bottom() + 1)
            sides << QStringLiteral("bottom");
        return QStringLiteral("runs past the %1 edge of %2 (text at %3, edge at %4)")
            .arg(sides.join(QLatin1Char('/')), nameOf(up), rectText(visible), rectText(edge));
    }
    return QString();
}

} // namespace

QStringList textFaults(QWidget *window, int *marked)
{
    QStringList faults;
    int whole = 0;
    const auto judge = [&](const QWidget *widget, const QString &what, const QString &shown) {
        if (shown.contains(standin::spelling::textMark()))
            ++whole;
        const QString wrong = misreading(shown);
        if (!wrong.isEmpty())
            faults << QStringLiteral("%1 \"%2\" %3 shows \"%4\": %5")
                          .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), what,
                               shown.left(60), wrong);
    };
    // A text cut to fit ends in "…" and shows whole in its tip; one cut
    // without them hides what the user cannot get back. elides: the widget
    // draws a cut text with "…" of its own (a view's cells).
    const auto judgeFit = [&](QWidget *widget, const QString &what, const QString &shown, bool cut,
                              QString tip, bool elides = false) {
        const bool ellipsis = shown.endsWith(QStringLiteral("…")) || (cut && elides);
        if (!ellipsis && !cut)
            return;
        if (ellipsis && shownAs(tip, Qt::AutoText).trimmed().isEmpty() && !qobject_cast<QAbstractItemView *>(widget))
            tip = hoverTipOf(widget);
        QString wrong;
        if (!ellipsis)
            wrong = QStringLiteral("cut without \"…\" (%1 px wide, in %2)").arg(QString::number(widget->width()), placeOf(widget));
        else if (shownAs(tip, Qt::AutoText).trimmed().isEmpty())
            wrong = QStringLiteral("cut without its tip");
        if (!wrong.isEmpty())
            faults << QStringLiteral("%1 \"%2\" %3 shows \"%4\": %5")
                          .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), what,
                               shown.left(60), wrong);
    };
    // A text drawn past the edge of a parent that cuts it, or over another
    // text beside it, is cut with no "…" just the same: a widget of a set
    // width its layout placed past its row's end, one laid over another.
    QHash<const QWidget *, QList<QPair<const QWidget *, QRect>>> textsIn;
    const auto judgePlace = [&](QWidget *widget, const QString &shown) {
        const QRect drawn = drawnTextRect(widget);
        if (drawn.isEmpty() || widget->isWindow())
            return;
        const QString clipped = clippedBy(widget, drawn);
        if (!clipped.isEmpty())
            faults << QStringLiteral("%1 \"%2\" text shows \"%3\": %4 (in %5)")
                          .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                               shown.left(60), clipped, placeOf(widget));
        const QRect inParent = drawn.translated(widget->pos());
        for (const auto &other : textsIn.value(widget->parentWidget())) {
            // A pixel shared is the texts' own measure, no overlap.
            if (other.second.adjusted(1, 1, -1, -1).intersects(inParent.adjusted(1, 1, -1, -1)))
                faults << QStringLiteral("%1 \"%2\" text shows \"%3\": drawn over the text of %4 (%5 over %6, in %7)")
                              .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                                   shown.left(60), nameOf(other.first), rectText(inParent), rectText(other.second),
                                   placeOf(widget));
        }
        textsIn[widget->parentWidget()].append(qMakePair(static_cast<const QWidget *>(widget), inParent));
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : qAsConst(widgets)) {
        if (!widget->isVisible())
            continue;
        if (!widget->toolTip().isEmpty())
            judge(widget, QStringLiteral("tip"), shownAs(widget->toolTip(), Qt::AutoText));
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const QString shown = shownAs(label->text(), label->textFormat());
            judge(widget, QStringLiteral("text"), shown);
            judgeFit(widget, QStringLiteral("text"), shown, labelCut(label), tipOf(label));
            judgePlace(widget, shown);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            const QString shown = withoutShortcutMarks(button->text());
            judge(widget, QStringLiteral("text"), shown);
            judgeFit(widget, QStringLiteral("text"), shown, buttonCut(button, shown), tipOf(button));
            judgePlace(widget, shown);
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            judge(widget, QStringLiteral("title"), withoutShortcutMarks(box->title()));
        } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < bar->count(); ++i)
                judge(widget, QStringLiteral("tab %1").arg(i), withoutShortcutMarks(bar->tabText(i)));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                judge(widget, QStringLiteral("item %1").arg(i), combo->itemText(i));
        } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
            judge(widget, QStringLiteral("text"), line->text());
        } else if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
            judge(widget, QStringLiteral("text"), edit->toPlainText());
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            const QAbstractItemModel *model = view->model();
            if (!model || qobject_cast<QComboBox *>(widget->parentWidget()))
                continue;
            const int rows = qMin(model->rowCount(view->rootIndex()), 100);
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                    const QModelIndex index = model->index(row, column, view->rootIndex());
                    const QString shown = index.data(Qt::DisplayRole).toString();
                    const QString tip = index.data(Qt::ToolTipRole).toString();
                    judge(widget, QStringLiteral("cell %1,%2").arg(row).arg(column), shown);
                    judge(widget, QStringLiteral("tip %1,%2").arg(row).arg(column), shownAs(tip, Qt::AutoText));
                    // The list table shows each item cell's text as its tip, as sent.
                    const QString tipShown = qobject_cast<HoverTableWidget *>(view) && tip.isEmpty()
                                                 ? literalToolTip(shown)
                                                 : tip;
                    judgeFit(widget, QStringLiteral("cell %1,%2").arg(row).arg(column), shown,
                             cellCut(view, index, shown), tipShown, view->textElideMode() != Qt::ElideNone);
                }
            }
        }
    }
    if (marked)
        *marked = whole;
    faults.removeDuplicates();
    return faults;
}

QStringList holdMarkedTexts(standin::StandinServer &server, const hostile::Page &page)
{
    const auto before = server.replyFilter();
    server.setReplyFilter([before](const Request &request, Reply &reply) {
        if (before)
            before(request, reply);
        const QByteArray body = speltBody(TextsMarked, reply.body);
        if (!body.isEmpty())
            reply.body = body;
    });
    QStringList faults;
    {
        hostile::Stage stage;
        QPointer<QWidget> current;
        if (hostile::openPageOn(stage, page, current)) {
            hostile::waitForQuiet(server);
            testwaits::settle(&server);
            // The program shows a page in a layout or a pop-up window, which
            // hold it at least at its layout's least size once it is filled;
            // the stage holds it at the size it was opened at, where texts
            // the program never squeezes would run into one another.
            const QSize least = current ? current->minimumSizeHint() : QSize();
            if (current && (least.width() > current->width() || least.height() > current->height())) {
                current->resize(current->size().expandedTo(least));
                testwaits::settle(&server);
            }
            for (const QString &fault : textFaults(stage.host()))
                faults << QStringLiteral("%1, texts marked: %2").arg(page.name, fault);
        } else {
            faults << QStringLiteral("%1: did not show what it loaded with its texts marked").arg(page.name);
        }
        delete current.data();
    }
    server.setReplyFilter(before);
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    return faults;
}

} // namespace spelled
