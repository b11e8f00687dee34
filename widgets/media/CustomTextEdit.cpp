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

QList<CustomTextEdit::PictureSource> CustomTextEdit::pictureSources(const QString &html)
{
    // As middleTexts() cuts them: a tag runs from "<img" to the first "/>"
    // before the next "<img"; its source is the text of its first src="…".
    static const QString open = QStringLiteral("<img");
    static const QString close = QStringLiteral("/>");
    static const QString src = QStringLiteral("src=\"");
    QList<PictureSource> found;
    int at = html.indexOf(open);
    while (at >= 0) {
        const int next = html.indexOf(open, at + open.size());
        const int end = html.indexOf(close, at + open.size());
        if (end >= 0 && (next < 0 || end + close.size() <= next)) {
            const int value = html.indexOf(src, at + open.size());
            if (value >= 0 && value + src.size() <= end) {
                const int start = value + src.size();
                const int quote = html.indexOf(QLatin1Char('"'), start);
                if (quote >= 0 && quote < end)
                    found << PictureSource{start, quote - start};
            }
        }
        at = next;
    }
    return found;
}

QString CustomTextEdit::pictureAddress(const QString &source)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    QString address = source;
    address.remove(blanks);
    if (address.contains(QLatin1String("http://")) || address.contains(QLatin1String("https://")))
        return address;
    return QString();
}

QStringList CustomTextEdit::getHtmlPhotos(const QString &html)
{
    QStringList addresses;
    const QList<PictureSource> sources = pictureSources(html);
    for (const PictureSource &source : sources) {
        const QString address = pictureAddress(html.mid(source.start, source.length));
        if (!address.isEmpty())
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
    // Each picture is given its own file where it stands; text elsewhere
    // that holds an address stays as it is.
    shownPictures.clear();
    const QList<PictureSource> sources = pictureSources(pendingHtml);
    QString shown;
    int copied = 0;
    for (const PictureSource &source : sources) {
        const QString address = pictureAddress(pendingHtml.mid(source.start, source.length));
        if (address.isEmpty())
            continue;
        const QString path = cachedFile(address);
        shownPictures << (path.isEmpty() ? QString() : fileReference(path));
        if (path.isEmpty())
            continue;
        shown += pendingHtml.mid(copied, source.start - copied) + fileReference(path);
        copied = source.start + source.length;
    }
    pendingHtml = shown + pendingHtml.mid(copied);
    QTextBrowser::setHtml(pendingHtml);
    emit urlDowloadEnd();
}

void CustomTextEdit::setHtml(const QString &text)
{
    const quint64 serial = ++showSerial;
    pendingHtml = text;
    photoUrls = getHtmlPhotos(text);
    shownPictures.clear();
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
    // Pictures are given back by place: the n-th picture shown from a file
    // gets the address it was shown for, so two addresses kept in one file,
    // or one address twice, come back each as it stood. A picture the user
    // removed is passed over; one moved or copied takes the address of a
    // picture shown from the same file.
    const QString html = toHtml();
    const QList<PictureSource> sources = pictureSources(html);
    QVector<bool> used(shownPictures.size(), false);
    int next = 0;
    QString back;
    int copied = 0;
    for (const PictureSource &source : sources) {
        const QString reference = html.mid(source.start, source.length);
        int place = -1;
        for (int i = next; i < shownPictures.size() && place < 0; ++i) {
            if (!used.at(i) && shownPictures.at(i) == reference)
                place = i;
        }
        for (int i = 0; i < shownPictures.size() && place < 0; ++i) {
            if (!used.at(i) && shownPictures.at(i) == reference)
                place = i;
        }
        for (int i = 0; i < shownPictures.size() && place < 0; ++i) {
            if (shownPictures.at(i) == reference)
                place = i;
        }
        if (place < 0 || place >= photoUrls.size() || reference.isEmpty())
            continue;
        used[place] = true;
        next = place + 1;
        back += html.mid(copied, source.start - copied) + photoUrls.at(place);
        copied = source.start + source.length;
    }
    return back + html.mid(copied);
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
