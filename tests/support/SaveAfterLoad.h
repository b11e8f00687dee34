#pragma once

#include "HostileReplies.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QWidget;
namespace standin {
class StandinServer;
}

// A page whose save replaces what it loaded, held against a load that
// failed: it must not save its empty or default form over the company's
// data. The kit opens the page against the stand-in, does what the user does
// and saves, and notes what the save sent. Then, for every path the page
// loaded and every hostile kind of HostileReplies.h, it opens the page again
// with that path answering so, does the same and saves. A load that failed
// or came in the wrong shape must be told before the save is pressed, and
// the save must then send nothing. A page may instead read a reply whose
// numbers come as text or whose inner parts swapped their kind; told
// nothing, its save must then send what the good save sent. A reply longer
// or larger than usual may be read whole and saved. Where the page reads a
// null data as "nothing stored yet", a save after it is no fault.
// A page that keeps its load in a LoadGate is opened once more with its loads
// held at the server: what is typed into its text fields and ticked before
// the load came is not taken or not put over by the load, and once it came
// they take what is typed and keep it.
namespace hostile {

struct SavePage
{
    QString name;
    // Makes the page under host and starts its load.
    std::function<QWidget *(QWidget *host)> open;
    // The page shows what it loaded from the good server.
    std::function<bool(QWidget *page)> ready;
    // What the user does before saving (adds an entry): empty for nothing.
    // It must change nothing a second time (a second add of the same entry).
    std::function<void(QWidget *page)> edit;
    // Presses save as the user does (pressButton below).
    std::function<void(QWidget *page)> save;
    // The paths the save writes to.
    QStringList savePaths;
    // When not empty, the only loaded paths the kit makes hostile.
    QStringList onlyPaths;
    // Loaded paths the kit leaves alone (pictures, lists for a picker).
    QStringList skipPaths;
    // The page reads data null as "nothing stored yet".
    bool nullIsNothingStored = false;
};

// Clicks the page's button of that object name with the mouse, as a user
// does: nothing happens when it is disabled or hidden.
std::function<void(QWidget *page)> pressButton(const char *objectName);

// Runs page as above; empty when it held, otherwise one line per fault
// ("path, kind: what went wrong"), each also given as a warning.
QStringList refusesSaveAfterFailedLoad(standin::StandinServer &server, const SavePage &page,
                                       const QList<Kind> &kinds = allKinds());

// An edit form opened on a stored record and saved as the user left it
// sends back what is stored: a field nobody touched goes back as it came,
// whatever the form's lists offer (a unit the list lacks, a building the
// estate no longer has, a number the form would round).
struct UntouchedSave
{
    QString name;
    // Makes the form under host, on the stored record.
    std::function<QWidget *(QWidget *host)> open;
    // The form shows the record (and what it loads for it).
    std::function<bool(QWidget *page)> ready;
    // Presses save as the user does.
    std::function<void(QWidget *page)> save;
    // The path the save writes to.
    QString savePath;
    // The stored record, each value under the name of the save field that
    // carries it; read when the save has been sent.
    std::function<QVariantMap()> stored;
    // The save fields that carry a stored text shown in a text box: compared
    // byte for byte, never trimmed nor read as numbers. The record holds
    // them as awkwardText makes them.
    QStringList texts;
};

// text followed by what users and other clients leave in stored texts and a
// text box changes on the way: a non-breaking space, CR LF and a lone CR,
// a tab, blanks at the end.
QString awkwardText(const QString &text);
// record with the texts under keys made awkward.
QVariantMap withAwkwardTexts(QVariantMap record, const QStringList &keys);

// Runs page as above; empty when its save sent every stored value back as it
// was stored (numbers compared as numbers, the texts of page.texts byte for
// byte), otherwise one line per field.
QStringList savesUntouchedAsStored(standin::StandinServer &server, const UntouchedSave &page);

} // namespace hostile
