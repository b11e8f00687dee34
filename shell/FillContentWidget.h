#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class ChoosePeopleWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The editor of a company notice or a message-board post: recipients, title,
// text, one attachment below 20 MiB and the pin flag. It writes board posts
// while its audience label reads "选择留言对象", notices otherwise.
class FillContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FillContentWidget(QWidget *parent = nullptr);

    static constexpr qint64 attachmentLimit = 20971520;   // 20 MiB

    void setToLabelText(const QString &text);
    bool isBoardPost() const;
    void clearInput();
    // The keyboard goes to the first field, the recipients.
    void focusFirstField();
    QString attachment() const { return attachmentPath; }
    QList<QVariantMap> searchResults() const { return searchResult; }

    // Seam for tests: the open-file dialog.
    using FileChooser = std::function<QString(QWidget *parent)>;
    static void setFileChooserForTests(FileChooser chooser);

public slots:
    void downloadSearch(QString key);
    void deal_searchData(QJsonValue resultValue);
    void chooseFile();
    void sureButtonClick();
    void submitData(RecordIds viewer, QString title, QString content, int top, QString address);

private:
    void buildForm();
    void showNoAttachment();

    ChoosePeopleWidget *choosePeople = nullptr;
    QLabel *toLabel = nullptr;
    QLineEdit *titleLineEdit = nullptr;
    QTextEdit *contentTextEdit = nullptr;
    QWidget *ChooseFileWidget = nullptr;
    QLabel *chooseFileNameLabel = nullptr;
    QPushButton *deleteFile = nullptr;
    QPushButton *filePushButton = nullptr;
    QCheckBox *checkBox = nullptr;
    QPushButton *sendBtn = nullptr;
    QPushButton *lookBtn = nullptr;

    QList<QVariantMap> searchResult;
    QString attachmentPath;
    quint64 searchSerial = 0;
};
