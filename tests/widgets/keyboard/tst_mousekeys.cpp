#include "../../core/SourceLines.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// Every widget of the client that handles mouse presses itself (its own
// mousePressEvent, mouseReleaseEvent or mouseDoubleClickEvent) takes the same
// act by keys: a key handler of its own, the shared tile or row keys given in
// its own functions, or, in each window that makes it or acts on its press,
// a key way that names it or what holds it (the list its rows are put in).
// Only the widgets below are let off, each for the key way it has elsewhere.
class TestMouseKeys : public QObject
{
    Q_OBJECT

private slots:
    void everyPressedWidgetTakesKeys();
};

namespace {

// The shared keys a widget is given, by itself or by its maker.
const QRegularExpression sharedKeys(QStringLiteral(
    R"(\b(pressTileByKeys|removeTileByKeys|openRowsByKeys|chooseRowsByKeys|setPressableByKeyboard|chooseTreeItemsByKeys)\s*\()"));

// Widgets whose press is no act of their own, with the way keys do it.
const QMap<QString, QString> letOff{
    {"ContractStepItemView", "a press on the row ticks its box, itself a stop of Tab that Space ticks"},
    {"EditContractStepItemView", "a press on the row ticks its box, itself a stop of Tab that Space ticks"},
    {"BuildingEditPage", "a press beside the rooms only lets go of the room chosen, as choosing another by its keys does"},
    {"HouseBookPhotosAddWidget", "a right press only leaves the stamp mode; the stamp buttons, stops of Tab, choose the stamp"},
    {"InviteHistoryListView", "a press on the row ticks its box, itself a stop of Tab that Space ticks"},
    {"PhotoShowWidget", "a press on a half of the photo turns the page as the side buttons beside it do, stops of Tab"},
    {"CustomComboBoxLineEdit", "the caption box's field: the box, a stop of Tab, opens its list on Space, F4 or Down (takeCaptionKey) as a click on the field does"},
    {"Lock", "a press only grabs the frameless lock window to move it"},
    {"Enter", "a press only grabs the frameless start window to move it; the remembered numbers it puts away on the way go on Escape too"},
    {"ChooseXiaoQuItemView", "the estate opener's chooserRow makes it for no list yet; every chooser that lists the rows marks and chooses them by its field's keys (chooseRowsByKeys)"},
};

// The text from the opening bracket at open to the one that closes it.
QString bracketed(const QString &text, int open, QChar opening, QChar closing)
{
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        if (text.at(i) == opening)
            ++depth;
        else if (text.at(i) == closing && --depth == 0)
            return text.mid(open, i - open + 1);
    }
    return text.mid(open);
}

// The key ways of a maker's file, each as the text that says what it serves:
// the body of each key handler or event filter it defines, and the arguments
// of each shared key call or named key way.
QStringList keyWaysOf(const QString &text, const QStringList &ownWays)
{
    QStringList ways;
    const QRegularExpression handler(QStringLiteral(R"(^\w[^\n;]*::(keyPressEvent|eventFilter)\s*\()"),
                                     QRegularExpression::MultilineOption);
    auto found = handler.globalMatch(text);
    while (found.hasNext()) {
        const int at = found.next().capturedEnd();
        const int body = text.indexOf(QLatin1Char('{'), at);
        if (body >= 0)
            ways << bracketed(text, body, QLatin1Char('{'), QLatin1Char('}'));
    }
    const QRegularExpression call(QStringLiteral(
        R"(\b(pressTileByKeys|removeTileByKeys|openRowsByKeys|chooseRowsByKeys|setPressableByKeyboard|chooseTreeItemsByKeys|setKeyboardWay)\s*\()"));
    found = call.globalMatch(text);
    while (found.hasNext()) {
        const auto match = found.next();
        ways << match.captured(1) + bracketed(text, match.capturedEnd() - 1, QLatin1Char('('), QLatin1Char(')'));
    }
    // A call of the widget's own function that gives it its key way
    // (setPickerButton) names the widget it is called on.
    if (!ownWays.isEmpty()) {
        const QRegularExpression own(QStringLiteral(R"((\w+)\s*(?:->|\.)\s*(%1)\s*\()").arg(ownWays.join(QLatin1Char('|'))));
        found = own.globalMatch(text);
        while (found.hasNext())
            ways << found.next().captured(0);
    }
    return ways;
}

// The names a file gives to widgets of class name: what is declared as one
// (a pointer, a list of them), made as one, or connected to one's signal.
QSet<QString> holdersOf(const QString &name, const QString &text)
{
    const QStringList patterns{
        QStringLiteral(R"(\b%1\s*\*\s*(?:const\s+)?(\w+))"),           // Name *row
        QStringLiteral(R"(\b%1\b\s*\*?\s*>+\s*(\w+))"),                // QList<QPointer<Name>> rows
        QStringLiteral(R"((\w+)\s*=\s*new\s+%1\b)"),                   // row = new Name
        QStringLiteral(R"(connect\(\s*(?:[\w.]+(?:->|\.))*(\w+)\s*,\s*&%1::)"), // a form's ui->label
    };
    QSet<QString> names;
    for (const QString &pattern : patterns) {
        auto found = QRegularExpression(pattern.arg(name)).globalMatch(text);
        while (found.hasNext()) {
            const QString holder = found.next().captured(1);
            if (holder != QLatin1String("const") && holder != QLatin1String("override"))
                names.insert(holder);
        }
    }
    // The list a row is put in holds it too (m_list->addItem(i, row), a
    // tree's setItemWidget, rows << row): the list's keys are the row's.
    const QSet<QString> rows = names;
    for (const QString &row : rows) {
        const QString word = QRegularExpression::escape(row);
        const QStringList placed{
            QStringLiteral(R"((\w+)\s*(?:->|\.)\s*(?:addItem|insertItem|setItemWidget|addWidget|insertWidget|append)\s*\([^;]*\b%1\s*\))"),
            QStringLiteral(R"((\w+)\s*<<\s*%1\b)"),
        };
        for (const QString &pattern : placed) {
            auto found = QRegularExpression(pattern.arg(word)).globalMatch(text);
            while (found.hasNext())
                names.insert(found.next().captured(1));
        }
    }
    return names;
}

// Whether one of ways names the class or a widget held as one.
bool servesClass(const QStringList &ways, const QString &name, const QSet<QString> &holders)
{
    QStringList words{name};
    for (const QString &holder : holders)
        words << QRegularExpression::escape(holder);
    const QRegularExpression named(QStringLiteral(R"(\b(%1)\b)").arg(words.join(QLatin1Char('|'))));
    for (const QString &way : ways) {
        if (way.contains(named))
            return true;
    }
    return false;
}

} // namespace

void TestMouseKeys::everyPressedWidgetTakesKeys()
{
    QHash<QString, QString> texts;
    const int files = sourcelines::readSources({}, [&texts](const QString &file, int, const QString &line) {
        texts[file] += line + QLatin1Char('\n');
    });
    QVERIFY2(files > 100, "the client's sources were not read");

    // A double click is a press too: what it does needs a key as well.
    const QRegularExpression pressed(QStringLiteral(R"(^void\s+(\w+)::mouse(Press|Release|DoubleClick)Event\s*\()"),
                                     QRegularExpression::MultilineOption);
    QMap<QString, QString> widgets;   // class to the file that defines its press
    QHash<QString, QString> presses;  // class to the bodies of its press handlers
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".cpp")))
            continue;
        auto found = pressed.globalMatch(it.value());
        while (found.hasNext()) {
            const auto match = found.next();
            widgets.insert(match.captured(1), it.key());
            const int body = it.value().indexOf(QLatin1Char('{'), match.capturedEnd());
            presses[match.captured(1)] += bracketed(it.value(), body, QLatin1Char('{'), QLatin1Char('}'));
        }
    }
    QVERIFY(widgets.size() > 20);

    QStringList faults;
    QSet<QString> lacking;
    for (auto it = widgets.cbegin(); it != widgets.cend(); ++it) {
        const QString &name = it.key();
        // The class's own sources: every file that defines a function of it
        // (the main window's keys lie in a file of their own).
        const QRegularExpression member(QStringLiteral(R"(^(?:[^\n;(]*[\s*&])?%1::\w+\s*\()").arg(name),
                                        QRegularExpression::MultilineOption);
        QString own;
        QSet<QString> ownFiles;
        for (auto file = texts.cbegin(); file != texts.cend(); ++file) {
            if (file.key().endsWith(QLatin1String(".cpp")) && file.value().contains(member)) {
                own += file.value();
                ownFiles.insert(file.key());
            }
        }
        // Each window that makes the widget or acts on its press must give
        // the keys, and a maker's key way counts only where it names the
        // class or what holds the widget: a key handler of the same window
        // for another control (a list's table beside its header) serves
        // nothing here.
        // A press that only emits its signals acts through those that connect
        // them; one that acts by itself, in every window that makes it.
        QStringList emitted;
        auto emits = QRegularExpression(QStringLiteral(R"(\bemit\s+(\w+)\s*\()")).globalMatch(presses.value(name));
        while (emits.hasNext())
            emitted << emits.next().captured(1);
        const QRegularExpression making(!emitted.isEmpty()
                                            ? QStringLiteral(R"(&%1::(%2)\b)").arg(name, emitted.join(QLatin1Char('|')))
                                            : QStringLiteral(R"(\bnew\s+%1\b|&%1::)").arg(name));
        // The widget's own key handler or shared keys given in one of its
        // own functions (not merely somewhere in its file, which may hold
        // other classes); and those of its functions that give it a key way
        // for its maker to call (the picker button beside the chips).
        if (own.contains(QRegularExpression(QStringLiteral(R"(\b%1::keyPressEvent\b)").arg(name))))
            continue;
        bool ownKeys = false;
        QStringList ownWays;
        auto defined = QRegularExpression(QStringLiteral(R"(^(?:[^\n;(]*[\s*&])?%1::(\w+)\s*\()").arg(name),
                                          QRegularExpression::MultilineOption)
                           .globalMatch(own);
        while (defined.hasNext()) {
            const auto match = defined.next();
            const int body = own.indexOf(QLatin1Char('{'), match.capturedEnd());
            const QString text = bracketed(own, body, QLatin1Char('{'), QLatin1Char('}'));
            if (text.contains(sharedKeys) && match.captured(1) == name)
                ownKeys = true;   // its constructor
            else if (text.contains(sharedKeys) || text.contains(QRegularExpression(QStringLiteral(R"(\bsetKeyboardWay\s*\()"))))
                ownWays << match.captured(1);
        }
        if (ownKeys)
            continue;
        QStringList makers;
        QStringList unserved;
        for (auto file = texts.cbegin(); file != texts.cend(); ++file) {
            if (!file.key().endsWith(QLatin1String(".cpp")) || !file.value().contains(making))
                continue;
            // Its own file, connecting its own slots, makes it only where it
            // makes one (the rows of a list kept in the same file).
            if (ownFiles.contains(file.key()) && !file.value().contains(QRegularExpression(QStringLiteral(R"(\bnew\s+%1\b)").arg(name))))
                continue;
            makers << file.key();
            // What the maker's header declares (a member row, a list of them)
            // is held as much as what its source makes.
            QString header = file.key();
            header.replace(header.size() - 4, 4, QStringLiteral(".h"));
            if (servesClass(keyWaysOf(file.value(), ownWays), name, holdersOf(name, file.value() + texts.value(header))))
                continue;
            // A shared part the maker builds its list with (the estate lists'
            // bars) may give the keys, where its key way names the class.
            bool helped = false;
            auto included = QRegularExpression(QStringLiteral(R"(^#include\s+"([\w/]+)\.h")"),
                                               QRegularExpression::MultilineOption)
                                .globalMatch(file.value() + texts.value(header));
            const QString folder = file.key().left(file.key().lastIndexOf(QLatin1Char('/')) + 1);
            while (included.hasNext() && !helped) {
                const QString part = included.next().captured(1) + QStringLiteral(".cpp");
                for (const QString &path : {part, folder + part}) {
                    if (path != file.key() && path != it.value() && texts.contains(path)
                        && servesClass(keyWaysOf(texts.value(path), ownWays), name, {}))
                        helped = true;
                }
            }
            if (!helped)
                unserved << file.key();
        }
        if (!makers.isEmpty() && unserved.isEmpty())
            continue;
        lacking.insert(name);
        if (!letOff.contains(name))
            faults << QStringLiteral("%1 (%2) acts on a press but takes no keys%3")
                          .arg(name, it.value(),
                               unserved.isEmpty() ? QString() : QStringLiteral(" from ") + unserved.join(QStringLiteral(", ")));
    }
    for (auto it = letOff.cbegin(); it != letOff.cend(); ++it) {
        if (!lacking.contains(it.key()))
            faults << QStringLiteral("%1 is let off but takes keys or is gone: drop it from the list").arg(it.key());
    }
    // One line for each, as the list of windows may be longer than a
    // verdict's message holds.
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, each told above").arg(faults.size())));
}

QTEST_GUILESS_MAIN(TestMouseKeys)

#include "tst_mousekeys.moc"
