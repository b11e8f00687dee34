#pragma once

#include <QJsonValue>
#include <QWidget>

class CommunityMapRightShowWidget;
class QLabel;

// The least detail of a company estate, shown until the estate detail
// pages are installed: the estate from the local table, its building map
// and "删除", which offers to move the estate's listings to another estate
// first.
class EstateBriefWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EstateBriefWidget(int id, QWidget *parent = nullptr);

signals:
    void closeWidget();
    void deleteSuccess();

private:
    void loadCommunity();
    void deleteClick();
    void dealHouseCount(const QJsonValue &data);
    void deleteDirectly();
    void chooseDealCommunity();

    int m_id;
    QLabel *m_name;
    QLabel *m_lines;
    CommunityMapRightShowWidget *m_map;
};
