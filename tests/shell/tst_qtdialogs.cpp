// On a real X server with a plain window manager: the dialogs Qt draws itself
// (printing, choosing a folder or a file) speak Chinese once the program's
// translations are installed, as the rest of the program does.
#include "shell/Startup.h"
#include "widgets/kit/FileDialogDates.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Every text a user reads on the dialog: its title, labels, buttons and group titles.
QStringList textsOf(QWidget *dialog)
{
    // Hidden widgets are left out, as their texts are never read by the user and may be in
    // whatever language Qt gave them.
    QStringList texts{dialog->windowTitle()};
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->isVisible())
            texts << label->text();
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->isVisible())
            texts << button->text();
    for (QGroupBox *group : dialog->findChildren<QGroupBox *>())
        if (group->isVisible())
            texts << group->title();
    // Drops icon-only buttons and empty labels; a null QString equals an empty one here.
    texts.removeAll(QString());
    return texts;
}

} // namespace

// Opens the dialogs for real and reads the texts they show. The translations and the file list's
// delegate are installed once for the whole run, so a test added here cannot see the dialogs
// without them.
class TestQtDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dialogsSpeakChinese_data();
    void dialogsSpeakChinese();
    void fileListSpeaksChinese();
    void fileListShowsItsColumnsWhole();

private:
    // Kept so that cleanupTestCase() takes out exactly the translators that were installed.
    QList<QTranslator *> translators;
};

void TestQtDialogs::initTestCase()
{
    // Has to come before the first dialog: Qt looks up these texts while it builds one.
    translators = installTranslations();
    installFileDialogDates();
}

void TestQtDialogs::cleanupTestCase()
{
    removeTranslations(translators);
}

void TestQtDialogs::dialogsSpeakChinese_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("print") << 0;
    QTest::newRow("folder") << 1;
    QTest::newRow("file") << 2;
}

void TestQtDialogs::dialogsSpeakChinese()
{
    // Picks the dialog: 0 print, 1 folder, anything else file.
    QFETCH(int, which);
    QStringList seen;
    bool found = false;
    QTimer watch;
    watch.setInterval(50);
    // The dialogs below block in an event loop of their own, so the test can only reach them from
    // a timer. It looks again every 50 ms until a visible modal dialog is there, notes its texts
    // and rejects it, which lets the blocked call return.
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        found = true;
        seen = textsOf(dialog);
        dialog->reject();
    });
    watch.start();
    QPrinter printer;
    switch (which) {
    case 0: {
        QPrintDialog dialog(&printer);
        dialog.exec();
        break;
    }
    case 1:
        QFileDialog::getExistingDirectory(nullptr, QStringLiteral("选择文件夹"), QDir::tempPath());
        break;
    default:
        QFileDialog::getOpenFileName(nullptr, QStringLiteral("选择图片"), QDir::tempPath());
        break;
    }
    watch.stop();
    // Fails if the call came back without the timer ever having seen a dialog; the lists below
    // would then be empty.
    QVERIFY(found);
    // Some texts stand here with and without "&", because button texts are read together with
    // their shortcut mark and the comparison is exact.
    static const QStringList english{QStringLiteral("Print"), QStringLiteral("Printer"), QStringLiteral("Options >>"),
                                     QStringLiteral("Cancel"), QStringLiteral("&Cancel"), QStringLiteral("Look in:"),
                                     QStringLiteral("Choose"), QStringLiteral("&Choose"), QStringLiteral("&Open"),
                                     QStringLiteral("Open"), QStringLiteral("File &name:"), QStringLiteral("Directory:"),
                                     QStringLiteral("Files of type:"), QStringLiteral("&Print"), QStringLiteral("&Options >>")};
    for (const QString &text : qAsConst(seen))
        QVERIFY2(!english.contains(text), qPrintable(QStringLiteral("English on the dialog: ") + text));
    // The main block of Chinese characters in Unicode.
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    int inChinese = 0;
    for (const QString &text : qAsConst(seen))
        inChinese += text.contains(chinese) ? 1 : 0;
    // Counts texts, not characters. Without this minimum, a dialog with no readable text would
    // pass the search for English.
    QVERIFY2(inChinese >= 3, qPrintable(seen.join(QStringLiteral(" | "))));
}

// The file dialog's list tells a file's date and size in Chinese whatever
// the desktop's language ("27 Dec 2026", "2.93 KiB" on a C desktop); a
// folder's size stays empty.
void TestQtDialogs::fileListSpeaksChinese()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("room.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 3000 / 1024 is 2.93, the size expected further down.
    file.write(QByteArray(3000, 'x'));
    file.close();
    QFileDialog dialog(nullptr, QStringLiteral("选择图片"), dir.path());
    dialog.show();
    auto *model = dialog.findChild<QFileSystemModel *>();
    QVERIFY(model);
    QTreeView *details = nullptr;
    // The dialog may hold other tree views; the one wanted shows the file system model.
    for (QTreeView *view : dialog.findChildren<QTreeView *>())
        details = view->model() == model ? view : details;
    QVERIFY(details);
    // Also proves that installFileDialogDates() has reached this dialog, since a different
    // delegate gives null.
    auto *delegate = dynamic_cast<FileDialogDateDelegate *>(details->itemDelegate());
    QVERIFY(delegate);
    QModelIndex row;
    // Column 3 of a QFileSystemModel is the modification date. The model reads the folder in the
    // background, so the index is fetched again until it has a text.
    QTRY_VERIFY((row = model->index(file.fileName(), 3)).isValid() && !row.data().toString().isEmpty());
    QStyleOptionViewItem option;
    // Gives the text as the list will paint it; the model's own data would not show what the
    // delegate changes.
    delegate->initStyleOption(&option, row);
    const QString date = option.text;
    // Two Latin letters in a row are enough to catch a month name or AM and PM.
    static const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
    QVERIFY2(!date.contains(english), qPrintable(date));
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QCOMPARE(date, chinese.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));

    QFile small(dir.filePath(QStringLiteral("note.png")));
    QVERIFY(small.open(QIODevice::WriteOnly));
    // 22 bytes stay below 1024, so the size is given in plain bytes with the Chinese unit.
    small.write(QByteArray(22, 'x'));
    small.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("rooms")));
    const QList<QPair<QString, QString>> sizes{{file.fileName(), QStringLiteral("2.93 kB")},
                                               {small.fileName(), QStringLiteral("22 字节")},
                                               {dir.filePath(QStringLiteral("rooms")), QString()}};
    for (const auto &size : sizes) {
        // The second file and the folder were made while the dialog was open, so their rows are
        // waited for too. Column 1 is the size.
        QTRY_VERIFY2((row = model->index(size.first, 1)).isValid(), qPrintable(size.first));
        delegate->initStyleOption(&option, row);
        QCOMPARE(option.text, size.second);
    }
}

// The dialog opens at a size whose list shows a file's name, size and date
// whole, without scrolling sideways: the Chinese date is wider than the
// English one Qt sizes its column for.
void TestQtDialogs::fileListShowsItsColumnsWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("客厅朝南采光照片.jpg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, 'x'));
    file.close();
    QFileDialog dialog(nullptr, QStringLiteral("选取图片"), dir.path());
    // Makes sure the dialog is Qt's own, with the tree view and the model looked up below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto *model = dialog.findChild<QFileSystemModel *>();
    QVERIFY(model);
    QTreeView *details = nullptr;
    for (QTreeView *view : dialog.findChildren<QTreeView *>())
        details = view->model() == model ? view : details;
    QVERIFY(details);
    QModelIndex row;
    // The index itself is not used again; the wait is for the file's data, which the widths are
    // measured from.
    QTRY_VERIFY((row = model->index(file.fileName(), 3)).isValid() && !row.data().toString().isEmpty());
    QHeaderView *header = details->header();
    const QFontMetrics metrics(details->font());
    // Name, size and date. The type in column 2 may be cut, but counts in the total below if it is
    // shown.
    for (const int column : {0, 1, 3}) {
        QStyleOptionViewItem option;
        dynamic_cast<FileDialogDateDelegate *>(details->itemDelegate())
            ->initStyleOption(&option, model->index(file.fileName(), column));
        // Width of the painted text in the list's font, plus 8 pixels for the space around it.
        const int needed = metrics.horizontalAdvance(option.text) + 8;
        QVERIFY2(header->sectionSize(column) >= needed,
                 qPrintable(QStringLiteral("column %1 \"%2\": %3 of %4").arg(column).arg(option.text)
                                .arg(header->sectionSize(column)).arg(needed)));
    }
    int columns = 0;
    for (int column = 0; column < header->count(); ++column)
        columns += header->isSectionHidden(column) ? 0 : header->sectionSize(column);
    // Columns that are whole but together wider than the visible area would still need sideways
    // scrolling.
    QVERIFY2(columns <= details->viewport()->width(),
             qPrintable(QStringLiteral("%1 of columns in %2").arg(columns).arg(details->viewport()->width())));
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
