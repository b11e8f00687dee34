#pragma once

#include "core/RecordId.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonValue>
#include <QObject>
#include <QStringList>
#include <QWidget>

class QMenu;

namespace Ui {
class HouseBookDetailSeperateItemView;
}

// The role records of one listing, as fd/Posts returns them.
class HouseBookSeperateList_Model : public QObject
{
public:
    struct ItemData
    {
        RecordId id;         // none: the role has no record yet
        int type = 0;        // 0 entering, 1 maintainer, 2 entrust, 3 survey, 4 key, 5 exclusive, 6 deal
        QString title;
        int state = 0;       // 1: waiting for review
        QString phone;       // empty: nobody holds the role
        QString store;
        QString info;
        QString remark;      // shown only in state 4
        bool own = false;
        QString headerphoto;
    };

    HouseBookSeperateList_Model(const QJsonValue &data, QObject *parent = nullptr);

    QList<ItemData> itemList;
};

// One role record: holder, remark, the action button and the "more" menu.
// The row only reports the chosen text (clickBtn); the roles tab acts on it.
class HouseBookDetailSeperateItemView : public QWidget
{
    Q_OBJECT
public:
    explicit HouseBookDetailSeperateItemView(QWidget *parent = nullptr);
    ~HouseBookDetailSeperateItemView() override;

    // The texts the "more" menu offers, in order.
    QStringList menuEntries() const { return menuTexts; }
    // The menu as filled by the last showMenu().
    QMenu *moreMenu() const { return menu; }

signals:
    void clickBtn(QString txt);

public slots:
    void setHeadPhoto(QString head);
    void setName(QString name);
    void setPhone(QString phone);
    void setStore(QString store);
    void setRemark(QString remark);
    void setTypeAndStatu(HouseBookSeperateList_Model::ItemData model,
                         HouseMessage_DataSqlTable::HouseMessageData house_model);
    void showMenu();
    void hiddenPeopleMsg();
    void hiddenOperateBtns();

private:
    void fillMenu();

    Ui::HouseBookDetailSeperateItemView *ui = nullptr;
    QMenu *menu = nullptr;
    QStringList menuTexts;
};
