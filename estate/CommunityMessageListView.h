#pragma once

#include <QVariantMap>
#include <QWidget>

class ImageShowLabel;
class QCheckBox;
class QLabel;

// One estate row, 160 pixels high: photo, name, schools, location, the
// reference price and, for the company's own estates, the counts of valid
// sale and rent listings in the local store. The catalogue can show a check
// box on it for the batch import.
class CommunityMessageListView : public QWidget
{
    Q_OBJECT

public:
    explicit CommunityMessageListView(QWidget *parent = nullptr);

    // A record of the local estate table (own estates).
    void setData(const QVariantMap &record);
    // A record of the server's catalogue; chooseMode shows the check box.
    void setBaseData(const QVariantMap &record, bool chooseMode, bool checked);
    void hideHouseCount();
    void setChecked(bool checked);
    bool isChecked() const;
    QVariantMap getData() const { return m_record; }

signals:
    void clickItem(QVariantMap map);

public slots:
    void clickThisWidget();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showPrice();

    bool m_chooseMode = false;
    QVariantMap m_record;
    QWidget *m_importModel = nullptr;
    QCheckBox *m_choose = nullptr;
    ImageShowLabel *m_photo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_middle = nullptr;
    QLabel *m_bottom = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_month = nullptr;
    QWidget *m_saleColumn = nullptr;
    QWidget *m_rentColumn = nullptr;
    QLabel *m_sale = nullptr;
    QLabel *m_rent = nullptr;
};
