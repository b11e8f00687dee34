// Speed of a step in visual filling: with the input panel open on a field of
// a template of about 20 pages with 300 field blocks, "继续(Enter)" collects
// the value, moves to the next field and redraws the whole document (every
// block rendered as a link, the new field in red) at the same scroll place.
// The baseline sets the already rendered display HTML into the same view.
// A program to run by hand, not a test; it fails when a step takes more than
// twice the baseline (docs/econtract/benchmark.md).

#include "econtract/AddVisualizationEleContractWidget.h"
#include "econtract/AddVisualizationEleInputWidget.h"
#include "econtract/EleTextViews.h"
#include "econtract/PrintCommonObject.h"
#include "platform/AppPaths.h"
#include "widgets/media/CustomTextEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int kBlocks = 300;
constexpr int kRuns = 7;
constexpr double kBound = 2.0;

QString block(const QJsonObject &field)
{
    return PrintCommonObject::startMarker + QString::fromUtf8(QJsonDocument(field).toJson(QJsonDocument::Compact))
           + PrintCommonObject::endMarker;
}

// 100 amounts, each shown as figures, in 万 and in capitals: 300 blocks.
QString visualTemplate()
{
    QString html = QStringLiteral("<html><body style=\"font-family:'Noto Serif CJK SC';font-size:17px;\">"
                                  "<h2 align=\"center\">房屋买卖居间合同</h2>");
    for (int i = 0; i < kBlocks / 3; ++i) {
        const QString key = QStringLiteral("k%1").arg(i);
        const QJsonObject tool{{"type", 2}, {"key", key}, {"name", QStringLiteral("金额%1").arg(i)},
                               {"money", true}, {"unit", 10000}, {"input", "double"}};
        auto field = [&](const QString &shown) {
            return block({{"key", shown}, {"replace", "__________"}, {"auto_entry", false}, {"addcontent", tool}});
        };
        html += QStringLiteral("<p style=\"line-height:220%;\">第%1条　本项价款人民币%2万元（大写：%3；小写：%4元），"
                               "双方应当按照本合同的约定按期足额支付，如有变更应书面通知对方，并承担相应的责任与义务。</p>"
                               "<p>本合同一式三份，甲乙双方及经纪机构各执一份，具有同等法律效力。</p>"
                               "<p style=\"line-height:200%;\">因本合同发生的争议，由双方协商解决；协商不成的，提交房屋所在地人民法院诉讼解决。</p>")
                    .arg(i + 1)
                    .arg(field(key + "_wan"), field(key + "_word"), field(key));
    }
    html += QStringLiteral("</body></html>");
    return html;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    AppPaths::setRootForTests(root.path());
    QTextStream out(stdout);

    const QString html = visualTemplate();
    AddVisualizationEleContractWidget page;
    page.resize(1200, 900);
    page.show();
    page.setContractData(html, 0, RecordId::of("1"), RecordId(), {});
    QApplication::processEvents();
    page.clickItem(page.fieldLink(0));
    QApplication::processEvents();

    QList<double> baseline;
    QList<double> ours;
    for (int run = 0; run < kRuns; ++run) {
        // The baseline: the display HTML of the current state, already rendered.
        PrintCommonObject engine;
        const QString rendered = engine.removeCodeHtmlContent(html, page.valueMap(),
                                                              page.fieldList().at(page.currentIndex()).key);
        QElapsedTimer timer;
        timer.start();
        page.document()->setHtml(rendered);
        QApplication::processEvents();
        baseline << timer.nsecsElapsed() / 1e6;

        addVisualizationEleInputWidget *panel = page.inputPanel();
        qobject_cast<EleLineEditView *>(panel->currentView())->input()->setText(QString::number(15 + run));
        timer.restart();
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_continue"))->click();
        QApplication::processEvents();
        ours << timer.nsecsElapsed() / 1e6;
    }
    const double base = *std::min_element(baseline.cbegin(), baseline.cend());
    const double best = *std::min_element(ours.cbegin(), ours.cend());
    QTextDocument printed;
    printed.setHtml(page.document()->toHtml());
    printed.setPageSize(QSizeF(794, 1123)); // A4 at 96 dpi
    out << QStringLiteral("field blocks: %1, printed pages: %2\n").arg(kBlocks).arg(printed.pageCount());
    out << QStringLiteral("setting the rendered display HTML: %1 ms (best of %2)\n").arg(base, 0, 'f', 1).arg(kRuns);
    out << QStringLiteral("stepping to the next field and redrawing: %1 ms (best of %2)\n").arg(best, 0, 'f', 1).arg(kRuns);
    out << QStringLiteral("ratio: %1 (bound %2)\n").arg(best / base, 0, 'f', 2).arg(kBound);
    out.flush();
    return best / base <= kBound ? 0 : 2;
}
