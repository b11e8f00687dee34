#pragma once

#include "core/RecordId.h"
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class ApplicationItemChooseView;
class CustomComboBox;
class ImageShowLabel;
class MyScrollArea;
class QGridLayout;
class OmitLabel;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressIndicator;
class QPushButton;
class QTextEdit;
class NewHouseBuildMessageMarkShowWidget;

// "楼栋信息": the site plan with one mark per building, its upload and a
// full-screen view.
class NewHouseProductBuildingMessageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NewHouseProductBuildingMessageWidget(QWidget *parent = nullptr);
    ~NewHouseProductBuildingMessageWidget() override;
    // Ignores ids of 0 or less.
    void setProductId(RecordId id);
    RecordId productId() const { return m_id; }
    NewHouseBuildMessageMarkShowWidget *markView() const { return widget_content; }
    // What the header says after "楼栋信息：": the number of buildings and
    // how many of them are in each sale state; empty without buildings.
    static QString buildingSummary(const QList<QVariantMap> &rows);

public slots:
    void choosePhoto();
    // Makes both copies of file on workers, then uploads them.
    void takePhoto(const QString &file);
    void upLoadBackImg(QString img, QString hdimg);
    void submitImage(QString photo, QString hdphoto);
    void showBigWatch();

private:
    RecordId m_id;
    quint64 m_pick = 0;
    QString m_normal;
    QString m_hd;
    int m_pending = 0;
    QPointer<QProgressIndicator> m_busy;
    QPushButton *pushButton_upPhoto = nullptr;
    QLabel *label = nullptr;
    NewHouseBuildMessageMarkShowWidget *widget_content = nullptr;
};

// The site plan at its own size with the building marks at their rates;
// dragged to pan. A mark opens its details, house types and sales control.
class NewHouseBuildMessageMarkShowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NewHouseBuildMessageMarkShowWidget(QWidget *parent = nullptr);
    void setBuildingWidget(QWidget *page) { m_page = page; }
    void setProductId(RecordId id);
    QList<QVariantMap> rows() const { return m_rows; }
    QString photo() const { return m_photo; }
    ImageShowLabel *planLabel() const { return label_photo; }
    QList<QWidget *> markItems() const;
    bool detailShown() const { return m_detailShown; }
    // The top-left corner of a mark of width x height centred on the rates
    // of a plan of the given size.
    static QPoint markPosition(double xRate, double yRate, const QSize &plan, const QSize &item);

public slots:
    void downloadData();
    void dealDataList(QJsonValue result_value);
    void showLocationView();
    void clickLocation(double x_rate, double y_rate);
    bool clickOnView(int x, int y);
    void deleteItemView(QVariantMap row);
    void clickItem(QVariantMap row);
    void editItem(QVariantMap row);
    void showHuTypeList(QList<QVariantMap> photoDataList);
    void watchHutypeDetail(QVariantMap row);
    void openJingGen();

signals:
    // The rows were replaced by a download.
    void rowsChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // "标注" offered at onPlan (a point of the plan picture), its menu at global.
    void offerMark(const QPoint &onPlan, const QPoint &global);
    void offerMarkByKeys();
    void hideDetail();

    void sendDelete(RecordId id);
    // Hides the building shown beside the plan and the marks of the project
    // shown before.
    void closeBuilding();
    void removeMarks();

    QPointer<QWidget> m_page;
    RecordId m_id;
    // The project whose plan is shown.
    RecordId m_shownId;
    quint64 m_generation = 0;
    QVariantMap m_current;
    QMenu *m_menu = nullptr;
    QString m_photo;
    QList<QVariantMap> m_rows;
    QList<QPointer<QWidget>> m_items;
    QList<QWidget *> m_huTypes;
    bool m_detailShown = false;
    MyScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    ImageShowLabel *label_photo = nullptr;
    QWidget *widget_des = nullptr;
    QLabel *label_title = nullptr;
    QLabel *label_type = nullptr;
    QLabel *label_des = nullptr;
    QGridLayout *gridLayout_content = nullptr;
};

// One building's pill on the plan: its name and sale state.
class NewHouseBuildMessageLouDongItemView : public QWidget
{
    Q_OBJECT
public:
    explicit NewHouseBuildMessageLouDongItemView(QWidget *parent = nullptr);
    void setData(const QVariantMap &row);
    QVariantMap row() const { return m_row; }
    QMenu *menu() const { return m_menu; }

signals:
    void clickItem(QVariantMap row);
    void deleteItem(QVariantMap row);
    void editItem(QVariantMap row);

public slots:
    void showMenu();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showMenuAt(const QPoint &where);
    QMenu *m_menu = nullptr;
    QVariantMap m_row;
    OmitLabel *label_title = nullptr;
    OmitLabel *label_status = nullptr;
};

// Adds a mark at a point of the plan or edits one.
class NewHouseBuildAddLouDongMarkWidget : public QWidget
{
    Q_OBJECT
public:
    NewHouseBuildAddLouDongMarkWidget(RecordId projectId, QWidget *parent = nullptr);
    void setRates(double x, double y);
    void setData(const QVariantMap &row);
    QList<QVariantMap> houseTypes() const { return m_huTypes; }
    // The body a submit sends and the path it goes to.
    QByteArray body(QString *path);

signals:
    void addSuccess();

public slots:
    void downloadAllHutype();
    void dealDataList(QJsonValue value);
    void addhuTypes();
    void submitData();

private:
    RecordId m_id;
    RecordId m_markId;
    double m_x = 0;
    double m_y = 0;
    // The stored position, as text and as read.
    QString m_storedX, m_storedY;
    double m_keptX = -1;
    double m_keptY = -1;
    static QString positionText(double rate, double kept, const QString &stored);
    QList<QVariantMap> m_huTypes;
    QLineEdit *lineEdit_title = nullptr;
    CustomComboBox *comboBox_status = nullptr;
    CustomComboBox *comboBox_type = nullptr;
    QWidget *widget_huType = nullptr;
    ApplicationItemChooseView *huTypeWidget = nullptr;
    QTextEdit *textEdit_content = nullptr;
};

// A house type of a building: floor plan, rooms over it, area under it.
class NewHouseBuildMessageHuTypeItemView : public QWidget
{
    Q_OBJECT
public:
    explicit NewHouseBuildMessageHuTypeItemView(QWidget *parent = nullptr);
    void setData(const QVariantMap &row);

signals:
    void clickItem(QVariantMap row);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QVariantMap m_row;
    ImageShowLabel *photoLabel = nullptr;
    QLabel *label_huType = nullptr;
    QLabel *m_caption = nullptr;
};
