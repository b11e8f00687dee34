#pragma once

#include "core/RecordId.h"
#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>
class QPoint;

class ImageShowLabel;
class OmitLabel;
class PhotoCompressionPool;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolButton;
class ScrollListWidget;
class CustomComboBox;

// "楼盘动态": the project's news twenty to a page, the coupon picture above.
class NewHouseProductSaleDynamicWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NewHouseProductSaleDynamicWidget(QWidget *parent = nullptr);
    // Ignores ids of 0 or less; keeps the page index.
    void setProductId(RecordId id);
    RecordId productId() const { return m_id; }
    int pageIndex() const { return m_pages.shown(); }
    QList<QVariantMap> rows() const { return m_rows; }

    // The badge colour of a news type number.
    static QString typeColour(int type);

public slots:
    void downloadSaleDynamic();
    void deal_saleDynamicData(QJsonValue result_value);
    void loadList();
    void lastPage();
    void nextPage();
    void downloadCoupons();
    void dealCouponsData(QJsonValue value);
    void setCoupons();
    void addDynamicMessage();
    void editItem(QVariantMap row);
    void deleteItem(QVariantMap row);

private:
    void loadPage(int page);
    void showCoupon(bool show, const QString &photo);
    void sendDelete(RecordId id);

    QWidget *m_host = nullptr;
    RecordId m_id;
    PageTurn m_pages;
    quint64 m_listGeneration = 0;
    quint64 m_couponGeneration = 0;
    QList<QVariantMap> m_rows;
    ImageShowLabel *label_coupons = nullptr;
    ScrollListWidget *listView = nullptr;
    QToolButton *toolButton_add = nullptr;
    QToolButton *toolButton_counps = nullptr;
};

// One news row: type badge, title, time and text; the right button offers
// "修改" and "删除".
class NewHouseProductSaleDynamicListView : public QWidget
{
    Q_OBJECT
public:
    explicit NewHouseProductSaleDynamicListView(QWidget *parent = nullptr);
    void setData(const QVariantMap &row);
    QVariantMap row() const { return m_row; }
    QMenu *menu() const { return m_menu; }

signals:
    void editItem(QVariantMap row);
    void deleteItem(QVariantMap row);

public slots:
    void showMenu(const QPoint &at);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuildMenu();

    QMenu *m_menu = nullptr;
    QVariantMap m_row;
    QLabel *label_type = nullptr;
    OmitLabel *label_title = nullptr;
    QLabel *label_date = nullptr;
    QLabel *label_content = nullptr;
};

// The news editor: type, title and content.
class NewHouseProductDynamicAddWidget : public QWidget
{
    Q_OBJECT
public:
    NewHouseProductDynamicAddWidget(RecordId projectId, QWidget *parent = nullptr);
    void setData(const QVariantMap &row);

signals:
    void addSuccess();

public slots:
    void submitData();

private:
    RecordId m_id;
    // The stored kind the list lacks: its number and its added row.
    int m_storedType = 0;
    int m_storedTypeIndex = -1;
    RecordId m_newsId;
    CustomComboBox *comboBox_type = nullptr;
    QLineEdit *lineEdit_title = nullptr;
    QTextEdit *textEdit_content = nullptr;
};

