#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QPushButton;

namespace Ui {
class HouseDetailPictureListWidget;
}

// One tile of a photo grid: a 4:3 box with the picture whole in it, above
// an editable caption. In edit mode a delete button shows in the top-right
// corner while the mouse is over the tile or the tile holds the keyboard. By
// keyboard the picture is a stop of Tab, pressed by Space or Return as a
// click, and Delete on it (in edit mode) does what the delete button does.
// The tile reports clicks, deletion and caption changes; its owner removes it.
//
//   auto *tile = new HouseDetailPictureListWidget(grid);
//   tile->setFixedWidth(145);
//   tile->setPicture(url, "客厅");
//   tile->setEditMode();
class HouseDetailPictureListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseDetailPictureListWidget(QWidget *parent = nullptr);
    ~HouseDetailPictureListWidget() override;

    void setPicture(const QString &url, const QString &caption);
    // There is no way back out of edit mode.
    void setEditMode();
    // The picture keeps its proportions inside the tile (see ImageShowLabel);
    // on from the start.
    void setKeepsAspect(bool keeps);

    QString caption() const { return m_caption; }
    // The field the caption is edited in, for a refusal of the caption.
    QWidget *captionField() const;

signals:
    void clickPicture(int chooseIndex);
    void deletePic();
    void titleNameChange(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitPictureBox();
    void captionEdited();
    void showDeleteButton();

    std::unique_ptr<Ui::HouseDetailPictureListWidget> ui;
    int index = 0;
    QString m_caption;
    QPushButton *deleteButton = nullptr;
    bool editMode = false;
    bool hovered = false;
};
