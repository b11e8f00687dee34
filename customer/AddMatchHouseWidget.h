#pragma once

#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/pickers/NewHouseList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QWidget>

class HouseStoreSearch;
class LatestRequest;
class QLineEdit;
class QPushButton;
class ScrollListWidget;

// Picks several houses at once: sale or rent listings of the local store
// (house kind 1 or 2) or new-house projects of the server (3). Checked rows
// gather in a chosen list that survives new searches; confirming hands it
// back with matchHouse. Local queries run off the GUI thread and only the
// answer to the newest text is shown, so typing never waits for the store.
class AddMatchHouseWidget : public QWidget
{
    Q_OBJECT

public:
    struct ChooseItem
    {
        RecordId id;
        QString title;
        int telafter = 0;
        int telbefore = 0;
    };

    explicit AddMatchHouseWidget(QWidget *parent = nullptr);
    ~AddMatchHouseWidget() override;

    void setPlaceholderText(const QString &text);
    void setChosenHouses(const QList<AddMatchHouseWidget::ChooseItem> &list, int type);

    // For tests.
    QList<ChooseItem> chosenItems() const { return chosen; }
    int houseKind() const { return m_kind; }
    QLineEdit *searchLine() const { return lineEdit; }
    QPushButton *confirmButton() const { return sureButton; }
    QList<QWidget *> rowWidgets() const;
    // Whether a local query or a project search is still out.
    bool isLoading() const;
    // The key whose rows are shown now.
    QString shownKey() const { return m_shownKey; }

    // Rows of the local store a page shows at most.
    static constexpr int kMatchPageSize = 100;
    // The page of listings of house kind 1 (sale) or 2 (rent) for key, read
    // on the calling thread: valid listings, newest first, top ones ahead.
    static QList<HouseMessage_DataSqlTable::HouseMessageData> queryListings(int houseKind, const QString &key);

    // The listing columns a row of the matcher or the viewing house chooser
    // shows.
    static QStringList rowColumns();

    // The text of a listing row as the matcher shows it.
    static QString listingText(const HouseMessage_DataSqlTable::HouseMessageData &house, int kind);

signals:
    void matchHouse(QList<AddMatchHouseWidget::ChooseItem> matchItemList);
    // The rows of key are shown (after a local query or a project reply).
    void rowsShown(QString key);

public slots:
    void deal_sureButtonClick();
    void downloadHouse(QString key);
    void dealNewHouseData(QJsonValue value);
    bool haveId(RecordId id);
    void removeId(RecordId id);

private:
    void showHouseList();
    void showNewHouseList();
    void choose(bool checked, const ChooseItem &item);
    void updateButton();

    QList<ChooseItem> chosen;
    int m_kind = 1;
    HouseStoreSearch *m_storeSearch = nullptr;
    QString m_shownKey;
    QString m_projectKey;
    QList<HouseMessage_DataSqlTable::HouseMessageData> houses;
    QList<NewHouseList_Model::ListData> projects;
    QLineEdit *lineEdit = nullptr;
    ScrollListWidget *contentScrollView = nullptr;
    QPushButton *sureButton = nullptr;
    LatestRequest *m_projectRequest = nullptr;
};

Q_DECLARE_METATYPE(AddMatchHouseWidget::ChooseItem)
Q_DECLARE_METATYPE(QList<AddMatchHouseWidget::ChooseItem>)
