#include "econtract/UploadElePdfThread.h"

#include "econtract/CustomPrintDialog.h"
#include "econtract/PrintCommonObject.h"
#include "core/ConfigStore.h"
#include "core/FileNames.h"
#include "platform/AppPaths.h"

#include <QFileInfo>
#include <QPrinter>

UploadElePdfThread::UploadElePdfThread(QObject *parent)
    : QThread(parent)
{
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
    const QString name = templateMap.value(QStringLiteral("name")).toString() + QLatin1Char('_') + record.contractno
                         + QStringLiteral(".pdf");
    return filePathInside(AppPaths::cacheTemporaryDir(), name);
}

void UploadElePdfThread::run()
{
    const QString path = outputPath();
    AppPaths::ensureDir(QFileInfo(path).absolutePath());
    const int templateId = templateMap.value(QStringLiteral("id")).toInt();
    CustomPrintDialog::PageSettings settings;
    settings.kind = 0;
    if (templateMap.value(QStringLiteral("biaoshi")).toString() == QStringLiteral("Marrowby"))
        settings.kind = templateId == 12 ? 2 : 1;
    const CustomPrintDialog::ZhangData seal =
        eleseal::readSeal(eleseal::sealKeyForName(templateMap.value(QStringLiteral("name")).toString()));
    if (seal.page > 0 && !seal.photo.isEmpty())
        settings.seal = seal;
    settings.waterText = printValues.value(QStringLiteral("water_mark")).toString();
    settings.screenDpi = dpi;
    settings.slogan = readConfig(QStringLiteral("client_firm_slogan"));
    if (settings.slogan.isEmpty())
        settings.slogan = QStringLiteral("用心服务每一个家");

    bool written = false;
    {
        PrintCommonObject engine;
        engine.setLogicalDpi(dpi);
        engine.setCachedPictures(pictures);
        std::unique_ptr<QTextDocument> document =
            engine.buildPrintDocument(templateMap.value(QStringLiteral("content")).toString(), printValues);
        QFile::remove(path);
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setCopyCount(1);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        written = CustomPrintDialog::printTextDocument(document.get(), &printer, settings);
    }
    const QFileInfo file(path);
    emit pdfAddress(written && file.exists() && file.size() > 0 ? path : QString(), record.id, templateId);
}
