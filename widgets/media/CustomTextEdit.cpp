#include "widgets/media/CustomTextEdit.h"

#include "core/PictureBounds.h"
#include "widgets/media/ImageShowLabel.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

CustomTextEdit::CustomTextEdit(QWidget *parent)
    : QTextBrowser(parent)
{
    // Links inside a template are text to edit, not places to go.
    setOpenLinks(false);
}

QStringList CustomTextEdit::middleTexts(const QString &content, const QString &before,
                                        const QString &after, bool complete)
{
    QStringList found;
    const QStringList parts = content.split(before);
    for (int i = 1; i < parts.size(); ++i) {
        const int end = parts.at(i).indexOf(after);
        if (end < 0)
            continue;
        const QString middle = parts.at(i).left(end);
        found << (complete ? before + middle + after : middle);
    }
    return found;
}

QStringList CustomTextEdit::getHtmlPhotos(const QString &html)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    QStringList addresses;
    const QStringList tags = middleTexts(html, QStringLiteral("<img"), QStringLiteral("/>"), true);
    for (const QString &tag : tags) {
        const QStringList sources = middleTexts(tag, QStringLiteral("src=\""), QStringLiteral("\""), false);
        if (sources.isEmpty())
            continue;
        QString address = sources.first();
        address.remove(blanks);
        if (!address.isEmpty()
            && (address.contains(QLatin1String("http://")) || address.contains(QLatin1String("https://"))))
            addresses << address;
    }
    return addresses;
}

QString CustomTextEdit::cachedFile(const QString &address)
{
    auto *label = new ImageShowLabel(this);
    const QString path = label->getPath(address);
    label->deleteLater();
    return path;
}

QString CustomTextEdit::fileReference(const QString &path)
{
    // toHtml() writes attribute values escaped.
    return path.toHtmlEscaped();
}

void CustomTextEdit::showWithCachedPictures()
{
    for (const QString &address : qAsConst(photoUrls)) {
        const QString path = cachedFile(address);
        if (!path.isEmpty())
            pendingHtml.replace(address, path, Qt::CaseSensitive);
    }
    QTextBrowser::setHtml(pendingHtml);
    emit urlDowloadEnd();
}

void CustomTextEdit::setHtml(const QString &text)
{
    const quint64 serial = ++showSerial;
    pendingHtml = text;
    photoUrls = getHtmlPhotos(text);
    if (photoUrls.isEmpty()) {
        pendingDownloads = 0;
        QTextBrowser::setHtml(text);
        emit urlDowloadEnd();
        return;
    }

    if (cacheFirst) {
        pendingDownloads = 0;
        showWithCachedPictures();
        for (const QString &address : qAsConst(photoUrls)) {
            auto *label = new ImageShowLabel(this);
            connect(label, &ImageShowLabel::downloadPicFinish, label, &QObject::deleteLater);
            label->downloadPic(address);
        }
        return;
    }

    // A newer text supersedes the downloads of an older one: their ends still
    // fill the cache but no longer count towards showing.
    pendingDownloads = photoUrls.size();
    const QStringList addresses = photoUrls;
    for (const QString &address : addresses) {
        auto *label = new ImageShowLabel(this);
        connect(label, &ImageShowLabel::downloadPicFinish, this, [this, label, serial] {
            label->deleteLater();
            if (serial != showSerial)
                return;
            if (--pendingDownloads <= 0)
                showWithCachedPictures();
        });
        label->downloadPic(address);
    }
}

QString CustomTextEdit::getHtml()
{
    QString html = toHtml();
    for (const QString &address : qAsConst(photoUrls)) {
        const QString path = cachedFile(address);
        if (!path.isEmpty())
            html.replace(fileReference(path), address, Qt::CaseSensitive);
    }
    return html;
}

void CustomTextEdit::refreshContent()
{
    // Read with the addresses restored: the shown text names cache files,
    // which would leave nothing to download or restore afterwards.
    const QString html = getHtml();
    setHtml(QString());
    setHtml(html);
}

QVariant CustomTextEdit::loadResource(int type, const QUrl &name)
{
    // Cache files are named by their bare path in the text.
    const QString path = name.isLocalFile() ? name.toLocalFile() : name.scheme().isEmpty() ? name.path() : QString();
    if (type != QTextDocument::ImageResource || path.isEmpty() || !QFileInfo(path).isFile())
        return QTextBrowser::loadResource(type, name);
    const QSize box(PictureBounds::displaySide, PictureBounds::displaySide);
    const QImage image = PictureBounds::read(path, box);
    // Nothing returned here would make the document read the file itself:
    // a picture that is refused shows the placeholder instead.
    return image.isNull() ? QVariant(QImage(QStringLiteral(":/res/moren.png"))) : QVariant(image);
}
