#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class ImageShowLabel;
class QLabel;
class QPushButton;
class QTimer;

// The picture viewer: one picture of a list at a time, fitted to the window,
// paged by the side buttons, a click on either half or the wheel, with a
// counter and title at the bottom and a button that turns the picture.
//
// Opened only through showPhotos(): a window of its own, without a parent so
// that it outlives the pop-up it was opened from, modal to the whole program,
// and deleted when it is closed. The constructor is private, so no caller
// can make one on the stack and have its close delete it a second time.
//
//   PhotoShowWidget::showPhotos(addresses, index);
class PhotoShowWidget : public QDialog
{
    Q_OBJECT

public:
    struct PhotoItem
    {
        int id = 0;
        QString address;
        QString title;
    };

    // Opens the viewer on photos at index and returns at once, without an
    // event loop of its own. The viewer lives until the user closes it:
    // connect to it with a context object of your own. Downloads and turned
    // pictures go to cacheFolder when one is given, else to the picture cache.
    static PhotoShowWidget *showPhotos(const QList<PhotoItem> &photos, int index,
                                       const QString &cacheFolder = QString());
    static PhotoShowWidget *showPhotos(const QStringList &addresses, int index);

    ~PhotoShowWidget() override;

    void setPhotos(const QList<PhotoItem> &photos, int index);
    void setPhotoList(const QStringList &addresses, int index);
    void showPhoto(const QString &address);

    int currentIndex() const { return index; }
    const QList<PhotoItem> &photos() const { return photoList; }
    bool isLoading() const { return loading; }
    // The file the current picture is shown from (a turned copy once a local
    // picture was turned).
    QString shownFile(int at) const;

public slots:
    void last_photo();
    void next_photo();
    void rotatePhoto();
    void adoptImageSize(QSize size);

signals:
    void clickRotatePhoto(int index, QString address);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PhotoShowWidget();
    static QList<PhotoItem> itemsOf(const QStringList &addresses);
    void buildForm();
    void showCurrentPhoto();
    void pageAt(int x);
    void fitPicture();
    void placeBars();
    void showTip();
    // What the picture label loads for an item: its address, or the turned
    // copy that stands in for a local picture.
    QString displayAddress(int at) const;
    // cacheCopy: to is the picture cache's copy of an address.
    bool turnFile(const QString &from, const QString &to, bool cacheCopy) const;

    ImageShowLabel *label_photo = nullptr;
    QWidget *widget = nullptr;
    QPushButton *pushButton_lastPage = nullptr;
    QPushButton *pushButton_nextPage = nullptr;
    QWidget *widget_page = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QLabel *label_pagecount = nullptr;
    QPushButton *pushButton_rotate = nullptr;

    int index = 0;
    QList<PhotoItem> photoList;
    bool loading = false;
    QTimer *tipTimer = nullptr;
    QTimer *loadTimer = nullptr;
    int imageWidth = 0;
    int imageHeight = 0;
    // Local pictures are never written: their turned copies, by address.
    QHash<QString, QString> turnedCopies;
};
