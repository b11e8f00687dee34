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
// Made without a parent and run modally; deletes itself when closed.
//
//   auto *viewer = new PhotoShowWidget;
//   viewer->setPhotoList(addresses, index);
//   viewer->exec();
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

    explicit PhotoShowWidget(QWidget *parent = nullptr);
    ~PhotoShowWidget() override;

    void setPhotos(const QList<PhotoItem> &photos, int index);
    void setPhotoList(const QStringList &addresses, int index);
    void showPhoto(const QString &address);

    int currentIndex() const { return index; }
    bool isLoading() const { return loading; }
    // The file the current picture is shown from (a turned copy once a local
    // picture was turned).
    QString shownFile(int at) const;
    // Downloads and turned pictures go to folder instead of the picture cache.
    void setCacheFolder(const QString &folder);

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
    void buildForm();
    void showCurrentPhoto();
    void pageAt(int x);
    void fitPicture();
    void placeBars();
    void showTip();
    // What the picture label loads for an item: its address, or the turned
    // copy that stands in for a local picture.
    QString displayAddress(int at) const;
    bool turnFile(const QString &from, const QString &to) const;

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
    int imageWidth = 0;
    int imageHeight = 0;
    // Local pictures are never written: their turned copies, by address.
    QHash<QString, QString> turnedCopies;
};
