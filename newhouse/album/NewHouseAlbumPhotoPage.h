#pragma once

#include "core/RecordId.h"
#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QGridLayout;
class QScrollArea;

// An album page of a project: the rows the server lists for it as tiles in
// a grid of fixed columns, the HD addresses of the rows, and the delete of a
// row after asking, guarded by the album section's right. Only the reply to
// the request the page would send now is shown. Each page gives its request,
// its tiles and its question.
class NewHouseAlbumPhotoPage : public QWidget
{
    Q_OBJECT

public:
    RecordId productId() const { return m_id; }
    // The HD addresses of the rows, empty ones left out, in row order.
    QStringList getHdPhotoList() const;
    QList<QVariantMap> rows() const { return m_rows; }
    QGridLayout *grid() const { return m_grid; }

public slots:
    void downloadList();
    void dealDataList(QJsonValue result_value);
    void showPhotoList();
    void deletePhoto(QVariantMap map);

signals:
    void refreshCount();

protected:
    // columns: tiles to a row; placeholders: empty cells that keep the
    // columns equal and the rows in place while there are few tiles; hdKey:
    // the row's field of its HD address; deletePath: the delete request
    // (field id).
    NewHouseAlbumPhotoPage(int columns, int placeholders, const QString &scrollStyle, const char *hdKey,
                           const QString *deletePath, QWidget *parent);

    QScrollArea *scrollArea() const { return m_scroll; }
    // Ignored unless id is positive.
    void loadProject(RecordId id);
    // Whether the album section's right allows changing the page's rows;
    // when it does not, the user is told refusal.
    bool mayChange(const QString &refusal);
    // Sends body to path as a form the page waits for; onSuccess runs after a success.
    void post(const QString &path, const QByteArray &body, std::function<void()> onSuccess);
    template<class T>
    QList<T *> tilesAs() const
    {
        QList<T *> typed;
        for (QWidget *tile : m_tiles)
            typed << static_cast<T *>(tile);
        return typed;
    }

    // The request of the rows: its path and body.
    virtual QString listPath() const = 0;
    virtual QByteArray listBody() const = 0;
    // A tile showing row, made as a child of this page and tied to it.
    virtual QWidget *createTile(const QVariantMap &row) = 0;
    virtual QString deleteQuestion(const QVariantMap &row) const = 0;

private:
    RecordId m_id;
    int m_columns = 1;
    const char *m_hdKey = nullptr;
    const QString *m_deletePath = nullptr;
    QList<QVariantMap> m_rows;
    QList<QWidget *> m_tiles;
    QScrollArea *m_scroll = nullptr;
    QGridLayout *m_grid = nullptr;
};
