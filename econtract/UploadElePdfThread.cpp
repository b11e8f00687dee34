/*
 * Lays out one contract document and writes it as a PDF on a worker thread: setData() copies the
 * inputs in, run() builds the text with PrintCommonObject, paints it through CustomPrintDialog
 * onto a PDF printer and emits the path. Each object also sits in a process-wide set from
 * construction to destruction, which cancelAll() and runningCount() read under one lock. The
 * inputs have no lock of their own, so setData() must come before start(); during a run only the
 * atomic stop flag is meant to change.
 */
#include "econtract/UploadElePdfThread.h"

#include "econtract/CustomPrintDialog.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/PrintCommonObject.h"
#include "core/ConfigStore.h"
#include "core/FileNames.h"
#include "platform/AppPaths.h"
#include "core/JsonFields.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QPrinter>
#include <QSet>

namespace {

// Every build object of the process, for cancelAll(). Objects are made and
// deleted on the GUI thread; the lock keeps the count honest for any reader.
QMutex &buildsLock()
{
    static QMutex lock;
    return lock;
}

QSet<UploadElePdfThread *> &liveBuilds()
{
    static QSet<UploadElePdfThread *> builds;
    return builds;
}

// Runs while the application object is being destroyed, before the screens
// and the font database go.
void cancelBuildsAtExit()
{
    UploadElePdfThread::cancelAll();
}

} // namespace

UploadElePdfThread::UploadElePdfThread(QObject *parent)
    : QThread(parent)
{
    // A function-local static is initialised once, so the exit routine is registered a single time
    // however many builds are made.
    static const bool routineAdded = [] {
        qAddPostRoutine(cancelBuildsAtExit);
        return true;
    }();
    Q_UNUSED(routineAdded);
    QMutexLocker locker(&buildsLock());
    liveBuilds().insert(this);
}

UploadElePdfThread::~UploadElePdfThread()
{
    {
        // Leaving the set first keeps cancelAll() from picking up an object that is already going.
        QMutexLocker locker(&buildsLock());
        liveBuilds().remove(this);
    }
    // Never destroyed while running: stop the build and wait for it.
    cancel();
    wait();
}

void UploadElePdfThread::cancelAll()
{
    QList<UploadElePdfThread *> builds;
    {
        // The lock covers the copying alone: the waits below can be long, and holding it there
        // would block constructors and runningCount().
        QMutexLocker locker(&buildsLock());
        builds = liveBuilds().values();
    }
    // All are told to stop before the first wait, so they wind down side by side and not one after
    // another.
    for (UploadElePdfThread *build : builds)
        build->cancel();
    for (UploadElePdfThread *build : builds)
        build->wait();
}

int UploadElePdfThread::runningCount()
{
    QMutexLocker locker(&buildsLock());
    int running = 0;
    for (UploadElePdfThread *build : liveBuilds())
        running += build->isRunning() ? 1 : 0;
    return running;
}

void UploadElePdfThread::setData(const EleContractList_Model::ListData &contract, const QVariantMap &templ,
                                 const QVariantMap &printValueMap, int screenDpi,
                                 const QHash<QString, QString> &cachedPictures)
{
    record = contract;
    templateMap = templ;
    printValues = printValueMap;
    dpi = screenDpi > 0 ? screenDpi : 96;
    pictures = cachedPictures;
}

QString UploadElePdfThread::outputPath() const
{
    const QString name = jsonfields::text(templateMap.value(QStringLiteral("name"))) + QLatin1Char('_') + record.contractno
                         + QStringLiteral(".pdf");
    return filePathInside(AppPaths::cacheTemporaryDir(), name);
}

void UploadElePdfThread::run()
{
    if (stopping)
        return;
    const QString path = outputPath();
    AppPaths::ensureDir(QFileInfo(path).absolutePath());
    const RecordId document = RecordId::of(templateMap.value(QStringLiteral("id")));
    CustomPrintDialog::PageSettings settings;
    settings.kind = EleChoosePrintContractTypeWidget::documentKind(templateMap);
    const CustomPrintDialog::ZhangData seal =
        eleseal::readSeal(eleseal::sealKeyForName(jsonfields::text(templateMap.value(QStringLiteral("name")))));
    if (seal.page > 0 && !seal.photo.isEmpty())
        settings.seal = seal;
    settings.waterText = jsonfields::text(printValues.value(QStringLiteral("water_mark")));
    settings.screenDpi = dpi;
    // The lambda holds this, which outlives the painting because the destructor waits for run() to
    // return.
    settings.stopRequested = [this] { return bool(stopping); };
    settings.slogan = readConfig(QStringLiteral("client_firm_slogan"));
    if (settings.slogan.isEmpty())
        settings.slogan = QStringLiteral("用心服务每一个家");

    bool written = false;
    {
        PrintCommonObject engine;
        engine.setLogicalDpi(dpi);
        engine.setCachedPictures(pictures);
        std::unique_ptr<QTextDocument> document =
            engine.buildPrintDocument(jsonfields::text(templateMap.value(QStringLiteral("content"))), printValues);
        // A build cancelled up to here leaves a file from an earlier run untouched, as the removal
        // comes after this check.
        if (stopping)
            return;
        QFile::remove(path);
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setCopyCount(1);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        written = CustomPrintDialog::printTextDocument(document.get(), &printer, settings);
    }
    // A cancelled build leaves no half-written file and tells no one.
    if (stopping) {
        QFile::remove(path);
        return;
    }
    // The printer ended with the block above, so the file is judged only after it is released. The
    // document emitted here is the RecordId; the text document of the same name went with that
    // block.
    const QFileInfo file(path);
    emit pdfAddress(written && file.exists() && file.size() > 0 ? path : QString(), record.id, document);
}
