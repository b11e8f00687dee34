// Speed of the e-contract document builder: a template of about 20 printed
// pages with 300 field blocks (plain values, padded blanks, choices, sums,
// masked numbers, multi-line text and the QR code) is filled from a print
// value map and laid out into pages, as every preview, print and PDF does.
// The baseline lays out the same HTML already filled. A program to run by
// hand, not a test; it fails when the builder takes more than 1.5 times the
// baseline (docs/econtract/benchmark.md).

#include "econtract/PrintCommonObject.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// 300 divides evenly by the six cases of i % 6 used below. Cases 0 and 5 share the default branch,
// so there are 100 plain blocks and 50 of each of the other four shapes. templateHtml() and
// printMap() both count to this number, so each of the keys k0 to k299 has a value.
constexpr int kFields = 300;
constexpr int kRuns = 5;
constexpr double kBound = 1.5;
const QSizeF kPage(794, 1123); // A4 at 96 dpi

// Wraps one field's JSON in the markers that PrintCommonObject defines. The JSON is written
// without line breaks or indentation, so the block stays one run of text inside its paragraph.
QString marker(const QJsonObject &field)
{
    return PrintCommonObject::startMarker + QString::fromUtf8(QJsonDocument(field).toJson(QJsonDocument::Compact))
           + PrintCommonObject::endMarker;
}

QString templateHtml()
{
    // This marker stands inside the src attribute and its JSON has double quotes of its own, so
    // the template becomes usable HTML only once the blocks are filled.
    QString html = QStringLiteral("<html><body style=\"font-family:'Noto Serif CJK SC';font-size:14px;\">"
                                  "<p align=\"right\"><img src=\"%1\" width=\"90\" height=\"90\"/></p>"
                                  "<h2 align=\"center\">房屋买卖居间合同</h2>")
                       .arg(marker({{"key", "two_code_path"}, {"auto_entry", true}}));
    for (int i = 0; i < kFields; ++i) {
        QJsonObject field{{"key", QStringLiteral("k%1").arg(i)}, {"replace", "__________"},
                          {"addcontent", QJsonObject{{"type", 2}, {"key", QStringLiteral("k%1").arg(i)}}}};
        // insert() replaces a key that is already there, so a case can override the defaults set
        // above, such as the longer "replace" in case 1.
        switch (i % 6) {
        case 1:
            field.insert("length", "_");
            field.insert("family", "Noto Serif CJK SC");
            field.insert("size", "14");
            field.insert("replace", "______________________________");
            break;
        case 2:
            field.insert("check_style", "☑");
            field.insert("uncheck_style", "□");
            field.insert("choose_list", "是,否,其他");
            break;
        case 3:
            // Names two values in one key: i = 3 gives "k3<addition>k2". The second is the choice
            // block just before it. The "key" inside addcontent stays k3.
            field.insert("key", QStringLiteral("k%1<addition>k%2").arg(i).arg(i - 1));
            break;
        case 4:
            field.insert("three_four", true);
            break;
        default:
            field.insert("extra", "元");
            break;
        }
        // The marker goes in with the last arg(), so nothing in its JSON can be taken for a place
        // marker.
        html += QStringLiteral("<p style=\"line-height:220%;\">第%1条　双方约定本项内容为%2，如有变更应书面通知对方，"
                               "并按本合同的约定承担相应的责任与义务。</p>")
                    .arg(i + 1)
                    .arg(marker(field));
        if (i % 20 == 0)
            html += QStringLiteral("<p>本合同一式三份，甲乙双方及经纪机构各执一份，具有同等法律效力。</p>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

// Follows the same i % 6 pattern as templateHtml(), so the two switches must change together.
QVariantMap printMap()
{
    QVariantMap values{{"two_code", "HT20261217000123"}};
    for (int i = 0; i < kFields; ++i) {
        switch (i % 6) {
        // Alternates the choice: k2 takes the first option, k8 the second, k14 the first again.
        // The third option is never chosen.
        case 2: values.insert(QStringLiteral("k%1").arg(i), i % 12 == 2 ? "是" : "否"); break;
        case 4: values.insert(QStringLiteral("k%1").arg(i), "340104198001012345"); break;
        // The ampersand, angle brackets and line break are characters that HTML treats specially,
        // so this value cannot go into the page as it is.
        case 5: values.insert(QStringLiteral("k%1").arg(i), QStringLiteral("第一行 & <说明>\n第二行")); break;
        default: values.insert(QStringLiteral("k%1").arg(i), QString::number(1000 + i)); break;
        }
    }
    return values;
}

// QTextDocument lays out lazily. Asking for the page count forces the whole layout, and the page
// size must be set first for the text to be split into pages.
int layOut(QTextDocument *document)
{
    document->setPageSize(kPage);
    return document->pageCount();
}

} // namespace

int main(int argc, char **argv)
{
    // Must run before QApplication, which picks its platform plugin when it is constructed. A
    // value set by the user is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    AppPaths::setRootForTests(root.path());
    QTextStream out(stdout);

    const QString html = templateHtml();
    const QVariantMap values = printMap();
    PrintCommonObject filler;
    filler.setCachedPictures({});
    filler.removeCodeHtmlContent(QString(), values);
    QVariantMap withQr = values;
    // printMap() has no two_code_path, so the baseline's QR picture path is derived from two_code
    // here, outside the timed part.
    withQr.insert("two_code_path", PrintCommonObject::qrFilePath(values.value("two_code").toString()));
    filler.removeCodeHtmlContent(QString(), withQr);
    const QString filled = filler.dealHtmlContent(html);

    QList<double> baseline;
    QList<double> ours;
    int pages = 0;
    // Both sides are timed in the same pass, so a slow spell of the machine tends to hit both. The
    // documents are destroyed at the end of the pass, after both times are taken.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QTextDocument plain;
        plain.setHtml(filled);
        pages = layOut(&plain);
        baseline << timer.nsecsElapsed() / 1e6;

        timer.restart();
        PrintCommonObject engine;
        engine.setCachedPictures({});
        // Gets the unfilled template and the map without the QR path, so filling the blocks counts
        // in this time.
        std::unique_ptr<QTextDocument> document = engine.buildPrintDocument(html, values);
        layOut(document.get());
        ours << timer.nsecsElapsed() / 1e6;
    }
    // Takes the fastest run, since other work on the machine can only add time.
    const double base = *std::min_element(baseline.cbegin(), baseline.cend());
    const double best = *std::min_element(ours.cbegin(), ours.cend());
    out << QStringLiteral("field blocks: %1, pages: %2\n").arg(kFields).arg(pages);
    out << QStringLiteral("laying out the filled HTML: %1 ms (best of %2)\n").arg(base, 0, 'f', 1).arg(kRuns);
    out << QStringLiteral("building the print document and laying it out: %1 ms (best of %2)\n").arg(best, 0, 'f', 1).arg(kRuns);
    out << QStringLiteral("ratio: %1 (bound %2)\n").arg(best / base, 0, 'f', 2).arg(kBound);
    out.flush();
    // A ratio equal to the bound passes: 60 ms against 40 ms is 1.5 and returns 0, while 62 ms is
    // 1.55 and returns 2.
    return best / base <= kBound ? 0 : 2;
}
