#pragma once

#include <QPixmap>
#include <QWidget>

namespace Ui {
class HouseBookPhotoEditItemView;
}

// One tile of the survey photo page: the photo with its room-type badge and
// a delete button shown under the mouse, and an editable caption.
class HouseBookPhotoEditItemView : public QWidget
{
    Q_OBJECT

public:
    explicit HouseBookPhotoEditItemView(QWidget *parent = nullptr);
    ~HouseBookPhotoEditItemView() override;

    void setPhotoUrl(const QString &url);
    void setTitle(const QString &title);
    void setTagPixmap(const QPixmap &pixmap);

signals:
    void titleChange(QString txt);
    void deleteItem();
    void clickItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void keepPhotoRatio();

    Ui::HouseBookPhotoEditItemView *ui = nullptr;
};
