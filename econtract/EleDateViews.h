#pragma once

#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// Field kind 5: one date as "yyyy-MM-dd", or none ("请选择" on the button,
// an empty content).
class EleDateChooseView : public QWidget
{
    Q_OBJECT
public:
    explicit EleDateChooseView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item, bool edit);
    QVariantMap getData();
    void hideTitle();

    QPushButton *dateButton() const { return pushButton_date; }

public slots:
    void dateChoose();

private:
    QVariantMap item;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButton_date = nullptr;
    QPushButton *pushButton_clear = nullptr;
    QPushButton *pushButton_date_right = nullptr;
};

// Field kind 7: a sentence with one date in it ("自<QDateTime>起生效"), ticked
// (the sentence with the date is the content) or not (empty content).
class EleCheckAndDateChooseView : public QWidget
{
    Q_OBJECT
public:
    explicit EleCheckAndDateChooseView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    QCheckBox *checkBox() const { return check; }
    QPushButton *dateButton() const { return pushButton_date; }
    QLabel *tailLabel() const { return label; }

public slots:
    void dateChoose();

private:
    QVariantMap item;
    QCheckBox *check = nullptr;
    QPushButton *pushButton_date = nullptr;
    QLabel *label = nullptr;
};

namespace elefield {
// Opens the date pop-up for a date button (shared by both date views).
void openDatePopup(QWidget *view, QPushButton *dateButton);
}
