#include "ChoosePeople_ListModel.h"

#include <QSize>

ChoosePeople_ListModel::ChoosePeople_ListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ChoosePeople_ListModel::setPeople(const QStringList &people)
{
    beginResetModel();
    entries = people;
    endResetModel();
}

int ChoosePeople_ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : entries.size();
}

QVariant ChoosePeople_ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return index.row() < entries.size() ? QVariant(entries.at(index.row())) : QVariant();
    if (role == Qt::SizeHintRole)
        return QSize(100, 30);
    return QVariant();
}

QVariant ChoosePeople_ListModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}
