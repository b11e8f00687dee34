#include "../../core/SourceLines.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// Every widget of the client that handles mouse presses itself (its own
// mousePressEvent or mouseReleaseEvent) takes the same act by keys: a key
// handler of its own, the shared tile or row keys, or those of the list or
// window that makes it. Only the widgets below are let off, each for the
// key way it has elsewhere.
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
// What a maker may give its rows besides: its own key handler (a menu's
// Down, Up and Return), or a key way named for a control of its own.
const QRegularExpression makerKeys(QStringLiteral(R"(\bsetKeyboardWay\s*\(|::keyPressEvent\b|::eventFilter\b)"));

// Widgets whose press is no act of their own, with the way keys do it.
const QMap<QString, QString> letOff{
    {"ContractStepItemView", "a press on the row ticks its box, itself a stop of Tab that Space ticks"},
    {"EditContractStepItemView", "a press on the row ticks its box, itself a stop of Tab that Space ticks"},
    {"BuildingEditPage", "a press beside the rooms only lets go of the room chosen, as choosing another by its keys does"},
    {"HouseBookPhotosAddWidget", "a right press only leaves the stamp mode; the stamp buttons, stops of Tab, choose the stamp"},
};

} // namespace

void TestMouseKeys::everyPressedWidgetTakesKeys()
{
    QHash<QString, QString> texts;
    const int files = sourcelines::readSources({}, [&texts](const QString &file, int, const QString &line) {
        texts[file] += line + QLatin1Char('\n');
    });
    QVERIFY2(files > 100, "the client's sources were not read");

    const QRegularExpression pressed(QStringLiteral(R"(^void\s+(\w+)::mouse(Press|Release)Event\s*\()"),
                                     QRegularExpression::MultilineOption);
    QMap<QString, QString> widgets;   // class to the file that defines its press
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".cpp")))
            continue;
        auto found = pressed.globalMatch(it.value());
        while (found.hasNext())
            widgets.insert(found.next().captured(1), it.key());
    }
    QVERIFY(widgets.size() > 20);

    QStringList faults;
    QSet<QString> lacking;
    for (auto it = widgets.cbegin(); it != widgets.cend(); ++it) {
        const QString &name = it.key();
        const QString &own = texts.value(it.value());
        if (own.contains(QRegularExpression(QStringLiteral(R"(\b%1::keyPressEvent\b)").arg(name))) || own.contains(sharedKeys))
            continue;
        const QRegularExpression named(QStringLiteral(R"(\b%1\b)").arg(name));
        bool made = false;
        for (auto file = texts.cbegin(); file != texts.cend() && !made; ++file) {
            made = file.key() != it.value() && file.key().endsWith(QLatin1String(".cpp")) && file.value().contains(named)
                   && (file.value().contains(sharedKeys) || file.value().contains(makerKeys));
        }
        if (made)
            continue;
        lacking.insert(name);
        if (!letOff.contains(name))
            faults << QStringLiteral("%1 (%2) acts on a press but takes no keys").arg(name, it.value());
    }
    for (auto it = letOff.cbegin(); it != letOff.cend(); ++it) {
        if (!lacking.contains(it.key()))
            faults << QStringLiteral("%1 is let off but takes keys or is gone: drop it from the list").arg(it.key());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestMouseKeys)

#include "tst_mousekeys.moc"
