#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The texts of a drop-down result list, one 30-pixel row each.
class ChoosePeople_ListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ChoosePeople_ListModel(QObject *parent = nullptr);

    void setPeople(const QStringList &people);
    QStringList people() const { return entries; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList entries;
};
