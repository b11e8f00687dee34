#pragma once

#include "econtract/EleContractTemplateList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class OmitLabel;
class QLabel;
class QPushButton;

// One template package as a card: its name, the publisher line, and the
// buttons for the number rule, deleting and restoring to the system default.
class EleContractTemplateListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit EleContractTemplateListItemView(QWidget *parent = nullptr);

    // 1 sale, 2 rent, 3 other; anything else keeps the style.
    void setType(int type);
    void setName(const QString &name);
    void setPublisher(const QString &text);
    // Offers restoring to the system package, to those who may set it up.
    void showSystemButton();
    void hideOperates();

    QPushButton *setButton() const { return pushButton_set; }
    QPushButton *deleteButton() const { return pushButton_delete; }
    QPushButton *systemButton() const { return pushButton_system; }
    QString publisherText() const;
    QString titleText() const;

signals:
    void clickItem();
    void openSet();
    void deleteItem();
    void backSyetem();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *widget_back = nullptr;
    QWidget *widget_img = nullptr;
    QLabel *label_title = nullptr;
    OmitLabel *label_publish = nullptr;
    OmitLabel *label_name = nullptr;
    QPushButton *pushButton_system = nullptr;
    QPushButton *pushButton_delete = nullptr;
    QPushButton *pushButton_set = nullptr;
    // Manager or permission item 91: may set up and restore the package.
    bool mayManage = false;
};

// The template tab of the e-contract app: the company's packages as cards
// in the groups sale, rent and other. A card opens its number rule; a
// company copy of a system package can be restored (after a question).
// Custom templates are not offered: adding, opening and deleting a package
// show the tip with the customer-service number. The pictures of the
// templates go to the image cache once per address, a few at a time.
class EleContractTemplateListWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPictureDownloads = 3;

    explicit EleContractTemplateListWidget(QWidget *parent = nullptr);
    ~EleContractTemplateListWidget() override;

    QList<QWidget *> groupViews(int type) const;
    QList<EleContractTemplateListItemView *> groupCards(int type) const;
    QList<QPushButton *> addButtons() const;
    // Picture addresses asked for so far, and those waiting their turn.
    QSet<QString> fetchedPictures() const { return fetched; }
    QStringList waitingPictures() const { return pictureQueue; }
    int runningPictures() const { return running; }

public slots:
    void refresh();
    void downloadData();
    void dealData(QJsonValue value);
    void checkIsHaveUrlPhoto();
    void showListView();
    void editContractModels(EleContractTemplateList_Model::ListData model);
    void addContractModels(int type);
    void openSetWidget(EleContractTemplateList_Model::ListData model);
    void deleteItem(EleContractTemplateList_Model::ListData model);
    void backDefaultModels(RecordId id);

private:
    void showNotSupported();
    void startPictures();

    QList<QWidget *> saleViewList;
    QList<QWidget *> rentViewList;
    QList<QWidget *> otherViewList;
    QList<EleContractTemplateList_Model::ListData> modelList;
    QGridLayout *gridLayout_sale = nullptr;
    QGridLayout *gridLayout_rent = nullptr;
    QGridLayout *gridLayout_other = nullptr;
    QList<QPushButton *> addButtonList;
    QSet<QString> fetched;
    QStringList pictureQueue;
    int running = 0;
};
