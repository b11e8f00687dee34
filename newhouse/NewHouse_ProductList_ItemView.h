#pragma once

#include <QWidget>

class CustomComboBox;
class ImageShowLabel;
class OmitLabel;
class QLabel;

// One project row of a project list: thumbnail, name with its sale-state,
// type and top badges, the latest news, the region, the average price, the
// commission, and an operations box whose entries follow the user's rights.
// The owner fills it through the setters and answers its signals; the row
// sends nothing itself. With the site flag (the micro website's list) it
// offers the shelf and recommendation states instead of deletion.
class NewHouse_ProductList_ItemView : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouse_ProductList_ItemView(QWidget *parent = nullptr, bool site = false);

    void setThumbnail(const QString &url);
    void setName(const QString &name);
    void setSaleState(const QString &state);
    void setDynamic(const QString &text);
    void setRegion(const QString &text);
    void setPrice(const QString &price);
    void setCommission(const QString &text);
    void setType(const QString &type);
    void setTopState(bool top);
    void setShelfState(bool onShelf);
    void setRecommendState(bool recommended);
    // A row without a real project (id 0 or less) offers no operations.
    void hideOperations();

    // The entries of the operations box in order; empty when it is hidden.
    QStringList operations() const;

signals:
    void clickItem();
    void moveTop();
    void cancleTop();
    void moveUp();
    void moveDown();
    void deleteItem();
    void statusChange();
    void tuiJianStatuChange();

public slots:
    void operateActiveIndex(const QString &txt);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void renameEntry(const QString &from, const QString &to);

    ImageShowLabel *photoShowLabel = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *label_status = nullptr;
    OmitLabel *label_type = nullptr;
    QLabel *label_top = nullptr;
    CustomComboBox *comboBox_operate = nullptr;
    OmitLabel *middleLabel = nullptr;
    OmitLabel *bottomLabel = nullptr;
    QLabel *priceLabel = nullptr;
    QLabel *monthLabel = nullptr;
    OmitLabel *yongJinLabel = nullptr;
    QString statusStyle;
};
