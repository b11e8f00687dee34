#pragma once

#include <QWidget>

class NetPhotoLoadWidget;
class QLineEdit;
class QPushButton;

namespace Ui {
class HouseDescribeChoosePhotoView;
}

// A choosable photo tile with an editable title underneath. A click on the
// photo, or Space or Return on it (a stop of Tab), reports the tile; its
// owner toggles it.
class HouseDescribeChoosePhotoView : public QWidget
{
    Q_OBJECT

public:
    explicit HouseDescribeChoosePhotoView(QWidget *parent = nullptr);
    ~HouseDescribeChoosePhotoView() override;

    void setPhotoUrl(const QString &url);
    // The picture keeps its proportions, whole and centred in the tile.
    void setKeepsAspect(bool keeps);
    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    QWidget *photoWidget() const;
    // The field the title is edited in, for a refusal of the title.
    QWidget *titleField() const;

signals:
    void clickItem(HouseDescribeChoosePhotoView *item);
    void titleNameChange(QString txt);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void titleEdited();

    Ui::HouseDescribeChoosePhotoView *ui = nullptr;
    QWidget *frame = nullptr;
    NetPhotoLoadWidget *widget_photo = nullptr;
    QWidget *widget_check = nullptr;
    QLineEdit *lineEdit_title = nullptr;
    bool m_chosen = false;
    QString m_title;
};

// A small photo tile with a cover badge; hovering a settable non-cover tile
// offers "设置封面".
class HouseDescribeItemListView : public QWidget
{
    Q_OBJECT

public:
    explicit HouseDescribeItemListView(QWidget *parent = nullptr);

    void setPhoto(const QString &url, int width, int height);
    // The picture keeps its proportions, whole and centred in the tile.
    void setKeepsAspect(bool keeps);
    void setCoverShown(bool cover);
    bool isCover() const { return m_cover; }
    QPushButton *coverButton() const { return pushButton_cover; }

    bool coverSettable = true;

signals:
    void coverSetClick();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // Reached by Tab, the tile offers 设置封面 as under the pointer, and
    // Space or Return takes it as the cover, as a click on the badge does.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void styleBadge(bool offer);
    void offerCover(bool offered);

    NetPhotoLoadWidget *widget_photo = nullptr;
    QPushButton *pushButton_cover = nullptr;
    bool m_cover = false;
};
