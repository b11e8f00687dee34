#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The photo list of a listing (fd/photonavigation): categories in reply
// order, each with its entries in reply order.
class HouseBookPhotos_Model : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        RecordId id;
        QString title;
        QString photo;
        QString video;
    };
    struct Category
    {
        int type = 0;
        qint64 count = 0;
        QList<Entry> content;
    };

    // The names the photo pages know them by: one room-type group of the
    // reply, one photo (or the video) of a group.
    using TypeData = Category;
    using PhotoData = Entry;

    HouseBookPhotos_Model(const QJsonValue &data, QObject *parent = nullptr);

    bool sh() const { return m_sh; }
    QList<Category> categories() const { return m_categories; }
    QList<TypeData> list() const { return m_categories; }

    static QList<Category> parse(const QJsonValue &data, bool *sh = nullptr);

private:
    bool m_sh = false;
    QList<Category> m_categories;
};
