#pragma once

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSize>
#include <QString>

#include <poppler-qt5.h>

#include <memory>

// The text of every page of a PDF file, read back as a reader of the printed
// contract would see it; empty when the file is no PDF.
inline QString pdfText(const QString &path)
{
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(path));
    if (!document || document->isLocked())
        return QString();
    QString text;
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page(document->page(i));
        if (page)
            text += page->text(QRectF()) + QLatin1Char('\n');
    }
    // The CJK fonts map some characters to their radical forms (the Kangxi
    // radical in place of 人, the simplified radical in place of 门, 戶 for
    // 户): they
    // are read as the characters they stand for.
    text = text.normalized(QString::NormalizationForm_KC);
    static const QString radicals = QStringLiteral("⺠⻓⻔⻋⻚⻅⻆⻢⻜⻝⻘⻛⻄⻉⻰戶");
    static const QString characters = QStringLiteral("民长门车页见角马飞食青风西贝龙户");
    for (int i = 0; i < radicals.size(); ++i)
        text.replace(radicals.at(i), characters.at(i));
    return text;
}

// The same without white space, so that a value broken across a line or set
// with letter spacing still reads as one.
inline QString pdfTextWithoutSpaces(const QString &path)
{
    QString text = pdfText(path);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The sizes (width × height, in the picture's own pixels) of the pictures a
// PDF file holds, as its picture objects declare them; empty when the file
// is no PDF. Poppler reads the file first, so a broken file tells nothing.
inline QList<QSize> pdfPictureSizes(const QString &path)
{
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(path));
    if (!document || document->isLocked())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // With its length: the streams between the dictionaries hold zero bytes.
    const QString text = QString::fromLatin1(bytes.constData(), bytes.size());
    static const QRegularExpression picture(
        QStringLiteral("/Subtype\\s*/Image\\s*/Width\\s+(\\d+)\\s*/Height\\s+(\\d+)"));
    QList<QSize> sizes;
    auto found = picture.globalMatch(text);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        sizes << QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return sizes;
}
