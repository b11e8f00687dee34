#pragma once

#include "core/RecordId.h"
#include "core/PhotosUploadObject.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class ImageShowLabel;
class PhotoCompressionPool;
class QProgressIndicator;
class QScrollArea;
class QStackedWidget;
class QTextBrowser;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

// "楼盘介绍": the introduction as text or as a column of photos.
class NewHouseProductSalePointWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NewHouseProductSalePointWidget(QWidget *parent = nullptr);
    // Ignores ids of 0 or less.
    void setProductId(RecordId id);
    RecordId productId() const { return m_id; }
    QString content() const { return m_content; }
    QList<ImageShowLabel *> photoLabels() const { return m_labels; }

public slots:
    void downloadSalePoint();
    void deal_pointData(QJsonValue result_value);
    void loadPic();
    void setSalePoint();
    void bigWacth();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fits every photo whose picture size is known to the column's width.
    void refitPhotos();

    RecordId m_id;
    quint64 m_generation = 0;
    QString m_content;
    QList<QVariantMap> m_entries;
    QList<ImageShowLabel *> m_labels;
    QTextBrowser *textBrowser = nullptr;
    QScrollArea *scrollArea = nullptr;
    QVBoxLayout *verticalLayout_photos = nullptr;
    QToolButton *toolButton_edit = nullptr;
    QToolButton *toolButton_big = nullptr;
};

// The introduction editor: a text, or an ordered column of photos uploaded
// as normal and HD copies.
class NewHouseProductAddSalePointWidget : public QWidget
{
    Q_OBJECT
public:
    NewHouseProductAddSalePointWidget(RecordId projectId, const QString &content, QWidget *parent = nullptr);
    ~NewHouseProductAddSalePointWidget() override;
    QList<QVariantMap> photoList() const { return m_photos; }
    // The photos shown, in their order.
    QList<ImageShowLabel *> previews() const { return m_previews; }
    bool isCompressing() const { return m_pending > 0; }
    // Orders entries by their "sort" (none counts as 0), keeping ties in place.
    static QList<QVariantMap> sortList(QList<QVariantMap> list);

signals:
    void setSuccess();

public slots:
    void changeToWordModel();
    void changeToPhotosModel();
    void showDefaultData(QString content);
    void choosePhotos();
    // The pictures given, as the file dialog would give them.
    void addPictures(const QStringList &files);
    void loadPic();
    void deletePhotoAgainLayout(QWidget *w);
    void submitData();
    void uploadPhotos();
    void dealUrlData(QList<PhotosUploadObject::PhotosModel> list);
    void uploadText();
    void submitToService(QString content);

private:
    void compressed(const QString &address, const QVariant &value);

    RecordId m_id;
    QList<QVariantMap> m_photos;
    QList<ImageShowLabel *> m_previews;
    int m_pending = 0;
    quint64 m_pick = 0;
    QVariantMap m_picked;   // per file: the copies made so far
    bool m_removalGuard = false;
    QPointer<QProgressIndicator> m_overlay;
    QPointer<QProgressIndicator> m_compressBusy;
    PhotoCompressionPool *m_pool = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QTextEdit *textEdit = nullptr;
    QScrollArea *scrollArea = nullptr;
    QVBoxLayout *verticalLayout_photos = nullptr;
    QWidget *m_choose = nullptr;
    QWidget *m_submit = nullptr;
};

// The introduction's photos in a scrolling window of their own.
class LongPhotosWatchWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LongPhotosWatchWidget(const QStringList &photos, QWidget *parent = nullptr);
    QList<ImageShowLabel *> labels() const { return m_labels; }

public slots:
    void againSetSize();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildColumn();

    QStringList m_photos;
    QList<ImageShowLabel *> m_labels;
    QScrollArea *scrollArea = nullptr;
    QVBoxLayout *verticalLayout_photos = nullptr;
};
