#pragma once

#include <QStringList>
#include <QWidget>

class NetPhotoLoadWidget;
class OmitLabel;
class QMenu;

// A photo tile: the picture, a one-line caption cut with an ellipsis, and a
// context menu whose entries the owner chooses. The tile knows nothing of
// the record it shows; the owner ties the signals to it.
class NewHouseAlbumBasePhotoView : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseAlbumBasePhotoView(QWidget *parent = nullptr);

    void setPhotoSize(int width, int height);
    // An empty address changes nothing.
    void loadPhoto(const QString &address, bool needzip, qint64 limit, const QString &overlay);
    void setTitle(const QString &title);
    void setOperates(const QStringList &operates);
    QStringList operates() const { return operateTexts; }

    NetPhotoLoadWidget *photoWidget() const { return widget_photo; }
    OmitLabel *captionLabel() const { return titleLabel; }
    QMenu *menu() const { return operateMenu; }
    // The style of the context menus of the new-house album and sales pages.
    static QString itemMenuStyle();

public slots:
    void showMenu();

signals:
    void clickItem();
    void operatesClick(QString txt);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showMenuAt(const QPoint &where);

    NetPhotoLoadWidget *widget_photo = nullptr;
    OmitLabel *titleLabel = nullptr;
    QMenu *operateMenu = nullptr;
    QStringList operateTexts;
};
