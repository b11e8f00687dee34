#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;
class QPushButton;

// The estate page of the detail window while the house book has not
// installed its own: the estate as the local archive holds it, the place of
// the building map, "修改" (the archive form) and "删除" (through the merge
// dialog, once installed).
class EstateArchiveLeastPage : public QWidget
{
    Q_OBJECT

public:
    explicit EstateArchiveLeastPage(QWidget *parent = nullptr);

    void loadCommunity(int id);
    QVariantMap shownRecord() const { return record; }
    QString summaryText() const;

signals:
    void deleteSuccess();

private:
    void editClick();
    void deleteClick();
    void fill();

    int estateId = 0;
    QVariantMap record;
    QLabel *title = nullptr;
    QLabel *summary = nullptr;
    QPushButton *editButton = nullptr;
    QPushButton *deleteButton = nullptr;
};
