#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBrowser>

// Shows and edits HTML whose pictures are addresses on the server. The text
// engine cannot load network pictures, so every picture is downloaded into
// the picture cache and shown from there; getHtml() gives the text back with
// the addresses restored, ready to be stored or sent.
//
//   edit->setHtml(templateHtml);            // urlDowloadEnd() once shown
//   const QString html = edit->getHtml();   // server addresses again
class CustomTextEdit : public QTextBrowser
{
    Q_OBJECT

public:
    explicit CustomTextEdit(QWidget *parent = nullptr);

    // Show at once from the cache and only refresh the cache in the background.
    bool cacheFirst = false;

    QString pendingHtml;
    int pendingDownloads = 0;
    QStringList photoUrls;

    // Cuts content at every "before"; each later part that holds "after"
    // yields its text up to the first "after" (wrapped in both markers when
    // complete is set).
    static QStringList middleTexts(const QString &content, const QString &before,
                                   const QString &after, bool complete);

public slots:
    void setHtml(const QString &text);
    QString getHtml();
    QStringList getHtmlPhotos(const QString &html);
    void refreshContent();

signals:
    void urlDowloadEnd();

protected:
    // Pictures of the text are cache files of server pictures: read within
    // the bounds every picture label keeps.
    QVariant loadResource(int type, const QUrl &name) override;

private:
    // Where an image tag's source stands in a text.
    struct PictureSource
    {
        int start = 0;
        int length = 0;
    };
    static QList<PictureSource> pictureSources(const QString &html);
    // The picture address of a source, or an empty text for any other.
    static QString pictureAddress(const QString &source);
    void showWithCachedPictures();
    // The cache file of address, or an empty text when it is not cached.
    QString cachedFile(const QString &address);
    // How a cache file reads in toHtml().
    static QString fileReference(const QString &path);

    // How each picture of photoUrls reads in the shown text: its cache
    // file, or an empty text when it was shown from its address.
    QStringList shownPictures;
    // Counts setHtml() calls: downloads of an older text do not show it.
    quint64 showSerial = 0;
};
