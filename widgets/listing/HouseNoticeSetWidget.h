#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class ApplicationItemChooseView;
class QJsonValue;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The new-listing alert settings of one alert kind: areas, size, price and
// floor ranges and keywords, read from the server when the form opens and
// saved whole. Kinds 4 and 6 are monthly rents; kinds 3 to 6 take their
// areas from the collected listings' dictionary.
class HouseNoticeSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseNoticeSetWidget(int type, QWidget *parent = nullptr);
    ~HouseNoticeSetWidget() override;

    int noticeTypeValue() const { return noticeType; }
    QList<QVariantMap> areaListValue() const { return areaList; }
    // A bound as the form shows it: whole, never in exponent form.
    static QString boundText(double value);
    // Why a keyword cannot be added; empty when it can.
    static QString keywordProblem(const QString &text);
    // The form of kind type in its own pop-up over host's window, titled
    // title; a save closes the pop-up, then tells "提醒设置成功！".
    static HouseNoticeSetWidget *openInPopup(QWidget *host, int type, const QString &title);

signals:
    void setkeyWordSuccess();

public slots:
    void downloadData();
    void deal_data(QJsonValue value);
    void deal_addQuyu();
    void addKeyWord();
    void submitData();

private:
    int noticeType;
    QList<QVariantMap> areaList;
    bool saving = false;

    ApplicationItemChooseView *quYuWidget = nullptr;
    ApplicationItemChooseView *keyWordWidget = nullptr;
    QWidget *widget_quyu = nullptr;
    QToolButton *quYuToolButton = nullptr;
    QLineEdit *lineEdit_size_up = nullptr;
    QLineEdit *lineEdit_size_down = nullptr;
    QLineEdit *lineEdit_price_up = nullptr;
    QLineEdit *lineEdit_price_down = nullptr;
    QLineEdit *lineEdit_floor_up = nullptr;
    QLineEdit *lineEdit_floor_down = nullptr;
    QLabel *label_priceTitle = nullptr;
    QLabel *label_priceUnit_first = nullptr;
    QLabel *label_priceUnit_second = nullptr;
    QPushButton *pushButton_addKeyWord = nullptr;
    QPushButton *submitButton = nullptr;
};
