#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class ShowAdsWidget;

// Size of an attachment as the detail shows it: B up to 1023 bytes, whole KB
// below 1 MiB, whole M from there.
QString attachmentSizeText(qint64 bytes);

// One message of the message centre: kind, publisher, time, title, text,
// pictures and at most one attachment to save.
class MessageDetailLookWidegt : public QWidget
{
    Q_OBJECT

public:
    explicit MessageDetailLookWidegt(QWidget *parent = nullptr);

    void downloadData(RecordId id);
    QVariantMap detail() const { return detailData; }

    // Seam for tests: the folder dialog.
    using FolderChooser = std::function<QString(QWidget *parent, const QString &start)>;
    static void setFolderChooserForTests(FolderChooser chooser);

public slots:
    void dealMessageDetailData(QJsonValue resultValue);
    void downloadFile();
    void clickPhoto(int index);

signals:
    void backListWidget();
    // A saved attachment's path (also when the save failed: empty).
    void attachmentSaved(QString path);

private:
    void buildForm();
    void showDetail();

    ShowAdsWidget *widget_pic = nullptr;
    QLabel *typeLabel = nullptr;
    QLabel *publisherLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QWidget *file_widget = nullptr;
    QLabel *fileNameLabel = nullptr;
    QPushButton *downloadFilePushButton = nullptr;
    QLabel *contentLabel = nullptr;
    QPushButton *backBtn = nullptr;
    QVariantMap detailData;
    int m_load = 0;
};
