// Speed of the owner data import on 60,000-row workbooks (.xls and .xlsx,
// made by bench/make-owner-bench-workbooks.py):
//   1. the reader's whole run (cells, conversions, row rule, the batch's JSON
//      and body) beside a bare walk of the same cells: FreeXL's cell loop for
//      .xls, unzip plus an XML walk of the sheet and its shared strings for
//      .xlsx; the reader must stay within twice the bare walk;
//   2. the import page's way, read on its worker and posted to a stand-in on
//      127.0.0.1: the longest the GUI thread went without turning its event
//      loop (must stay under 100 ms), and every accepted row at the stand-in.
// A program to run by hand, not a test (docs/market/benchmark.md):
//   /usr/bin/python3 bench/make-owner-bench-workbooks.py bench-data
//   build/bench/domora-bench-ownerimport bench-data

#include "../tests/support/DemoStandin.h"
#include "../tests/support/TestSupport.h"

#include "standin/server/StandinServer.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "market/ownerdata/ImportExcelDataObjecet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>

#include <freexl.h>
#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>

namespace {

constexpr int kRuns = 3;
constexpr double kBound = 2.0;
constexpr qint64 kStallBoundMs = 100;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Every cell of the first sheet through FreeXL, as cheaply as it goes.
qint64 bareXls(const QString &path, qint64 *cells)
{
    const void *handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK)
        return -1;
    unsigned int rows = 0;
    unsigned short columns = 0;
    freexl_select_active_worksheet(handle, 0);
    freexl_worksheet_dimensions(handle, &rows, &columns);
    qint64 seen = 0;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK && value.type != FREEXL_CELL_NULL)
                ++seen;
        }
    }
    freexl_close(handle);
    *cells = seen;
    return 0;
}

QByteArray entry(QuaZip &zip, const QString &name)
{
    if (!zip.setCurrentFile(name))
        return {};
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Unzip of the sheet and its shared strings and a walk of their XML. No
// attribute is read, though the reader must read each cell's reference and
// type: if anything this asks less of the XML than the reader does.
qint64 bareXlsx(const QString &path, qint64 *cells)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return -1;
    QStringList strings;
    QXmlStreamReader shared(entry(zip, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd()) {
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == QLatin1String("t"))
            strings << shared.readElementText();
    }
    QXmlStreamReader sheet(entry(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
    qint64 seen = 0;
    while (!sheet.atEnd()) {
        if (sheet.readNext() == QXmlStreamReader::StartElement && sheet.name() == QLatin1String("v")) {
            sheet.readElementText();
            ++seen;
        }
    }
    *cells = seen;
    return 0;
}

template<typename F>
qint64 bestOf(F run)
{
    qint64 best = -1;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!run())
            return -1;
        const qint64 spent = timer.elapsed();
        best = best < 0 ? spent : std::min(best, spent);
    }
    return best;
}

struct ImportRun
{
    qint64 longestStallMs = 0;
    int rowsRead = 0;
    bool posted = false;
};

// The page's way: the reader on its own thread, the body posted from the GUI
// thread as soon as it arrives, a 5 ms timer measuring the event loop.
ImportRun importThroughStandin(const QString &path)
{
    ImportRun run;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    ticker.setInterval(5);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 gap = sinceTick.restart();
        if (gap > run.longestStallMs && qEnvironmentVariableIsSet("DOMORA_BENCH_TRACE"))
            out() << "  stall " << gap << " ms ending at " << clock.elapsed() << " ms\n";
        run.longestStallMs = std::max(run.longestStallMs, gap);
    });
    QEventLoop loop;
    auto *reader = new ImportExcelDataObjecet;
    reader->setExcelPath(path);
    reader->setBatch(QFileInfo(path).fileName(), 0);
    QThread thread;
    reader->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, reader, &ImportExcelDataObjecet::startGetData);
    QObject::connect(reader, &ImportExcelDataObjecet::excelData, &thread, &QThread::quit);
    QObject::connect(&thread, &QThread::finished, reader, &QObject::deleteLater);
    NetRequestObjecet request;
    QObject::connect(reader, &ImportExcelDataObjecet::batchBody, &loop, [&](const QByteArray &body, int rows) {
        run.rowsRead = rows;
        if (qEnvironmentVariableIsSet("DOMORA_BENCH_TRACE"))
            out() << "  body of " << body.size() << " bytes at " << clock.elapsed() << " ms\n";
        request.download(api::zb_exceladd, body, true);
    });
    QObject::connect(&request, &NetRequestObjecet::loadSuccess, &loop, [&] { run.posted = true; });
    QObject::connect(&request, &NetRequestObjecet::loadFail, &loop, [&](int code) {
        out() << "  the post failed with " << code << "\n";
    });
    QObject::connect(&request, &NetRequestObjecet::loadFinish, &loop, &QEventLoop::quit);
    QObject::connect(reader, &ImportExcelDataObjecet::excelData, &loop, [&](const QString &json) {
        if (json == QLatin1String("[]"))
            loop.quit();
    });
    ticker.start();
    sinceTick.restart();
    thread.start();
    loop.exec();
    ticker.stop();
    thread.wait();
    return run;
}

int postsTotal()
{
    return sessionCall(api::zb_posts, FormBody().add("type", 0).add("pageindex", 1).add("pagesize", 1))
        .data.toObject().value(QStringLiteral("total")).toInt();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        out() << "usage: domora-bench-ownerimport <folder with owners-60000.xls and owners-60000.xlsx>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    DemoServed served;
    QString error;
    if (!served.start(DemoServed::Size(), &error) || !served.signInManager()) {
        out() << "stand-in: " << error << "\n";
        return 1;
    }
    initApiPaths(served.server().rootUrl());
    out() << "case\tbare ms\tread ms\tratio\twith JSON and body ms\trows\tlongest GUI stall ms\trows at the stand-in\n";
    const QStringList names = qEnvironmentVariableIsSet("DOMORA_BENCH_ONLY")
                                  ? QStringList{qEnvironmentVariable("DOMORA_BENCH_ONLY")}
                                  : QStringList{QStringLiteral("owners-60000.xls"), QStringLiteral("owners-60000.xlsx")};
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        qint64 cells = 0;
        const bool xls = name.endsWith(QLatin1String(".xls"));
        const qint64 bare = bestOf([&] { return (xls ? bareXls(path, &cells) : bareXlsx(path, &cells)) == 0; });
        int rows = 0;
        // The read: cells, conversions and the row rule, as the worker does.
        const qint64 reader = bestOf([&] {
            ImportExcelDataObjecet object;
            rows = object.excel_import(path).size();
            return rows > 0;
        });
        // The whole run besides: the rows' JSON and the batch's body.
        const qint64 whole = bestOf([&] {
            ImportExcelDataObjecet object;
            object.setExcelPath(path);
            object.setBatch(name, 0);
            bool made = false;
            QObject::connect(&object, &ImportExcelDataObjecet::batchBody, [&](const QByteArray &, int) { made = true; });
            object.startGetData();
            return made;
        });
        const int before = postsTotal();
        const ImportRun run = importThroughStandin(path);
        const int arrived = postsTotal() - before;
        const double ratio = bare > 0 ? double(reader) / double(bare) : 0;
        out() << name << "\t" << bare << "\t" << reader << "\t" << QString::number(ratio, 'f', 2) << "\t" << whole << "\t" << rows
              << "\t" << run.longestStallMs << "\t" << arrived << "\n";
        out().flush();
        if (bare < 0 || reader < 0 || ratio > kBound || run.longestStallMs > kStallBoundMs || !run.posted
            || arrived != rows)
            ok = false;
    }
    out() << (ok ? "within bounds\n" : "OUT OF BOUNDS\n");
    return ok ? 0 : 1;
}
