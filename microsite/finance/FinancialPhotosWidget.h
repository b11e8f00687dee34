#pragma once

#include "microsite/finance/FinancialModels.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class ImageShowLabel;
class PhotoCompressionPool;
class QMenu;
class QProgressIndicator;

namespace Ui {
class FinancialPhotosWidget;
}

// One picture of a loan product: a left click shows it large, a right
// click offers "删除".
class FinancialPhotosItemView : public QWidget
{
    Q_OBJECT

public:
    explicit FinancialPhotosItemView(QWidget *parent = nullptr);
    void setPhoto(const QString &address);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void clickItem();
    void deleteItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showMenu();

    ImageShowLabel *label_photo = nullptr;
    QMenu *menu = nullptr;
};

// The photos tab of a product's detail: two tiles a row, a chosen picture
// compressed, uploaded and attached, a picture deleted after asking. After
// either it asks its host to reload the product and tells the product lists
// on the LAN; the tiles follow the reloaded list.
class FinancialPhotosWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FinancialPhotosWidget(QWidget *parent = nullptr);
    ~FinancialPhotosWidget() override;

    void setPhotoData(RecordId id, QList<FinancialDetail_Model::PhotoData> photos);
    QList<FinancialPhotosItemView *> tiles() const { return m_tiles; }
    bool addShown() const;
    // The step after the file dialog, for a chosen file.
    void pickPicture(const QString &file);

public slots:
    void choosePhoto();
    void compressionResult(QString path);
    void showListView();
    void deletePhotos(RecordId id);
    void clickPhotos(int index);

signals:
    void refreshDetailData();

private:
    void changed();
    void stopBusy();

    std::unique_ptr<Ui::FinancialPhotosWidget> ui;
    RecordId m_id;
    RecordId m_addingFor;   // the product of the picture being added
    QList<FinancialDetail_Model::PhotoData> m_photos;
    QList<FinancialPhotosItemView *> m_tiles;
    QPointer<QProgressIndicator> m_busy;
    PhotoCompressionPool *m_pool = nullptr;
    bool m_adding = false;
};
