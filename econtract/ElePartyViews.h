#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace elefield {

// The two lines of one person: name, phone with its show/hide button,
// household choice (buyers only), certificate type and number. The owner and
// buyer views and their co-owner rows all build their rows with it.
struct PartyRowForm
{
    void build(QWidget *row, const QString &label, const QString &namePlaceholder, bool buyers, bool firstRow);
    QVariantMap person() const;
    // Fills every input; choices take even an empty text when forceChoices.
    void fill(const QVariantMap &person, bool forceChoices);
    void toggleMask();

    bool buyers = false;
    QLineEdit *lineEdit_name = nullptr;
    QLineEdit *lineEdit_phone = nullptr;
    QPushButton *pushButton_showOrhiden = nullptr;
    CustomComboBox *certificate = nullptr;
    CustomComboBox *comboBox_huJi = nullptr;
    QLineEdit *lineEdit_cerNum = nullptr;
    QPushButton *button = nullptr; // add (first row) or delete (co-owner row)
};

} // namespace elefield

// A co-owner row of the owners' view.
class EleChanQuanPeopleItem : public QWidget
{
    Q_OBJECT
public:
    explicit EleChanQuanPeopleItem(QWidget *parent = nullptr);
    void setData(const QVariantMap &person);
    QVariantMap getData() const;
    elefield::PartyRowForm form;
signals:
    void deleteCommonPeople(EleChanQuanPeopleItem *row);
public slots:
    void remarkSet();
};

// A co-owner row of the buyers' view.
class EleMaiShouPeopleItem : public QWidget
{
    Q_OBJECT
public:
    explicit EleMaiShouPeopleItem(QWidget *parent = nullptr);
    void setData(const QVariantMap &person);
    QVariantMap getData() const;
    elefield::PartyRowForm form;
signals:
    void deleteCommonPeople(EleMaiShouPeopleItem *row);
public slots:
    void remarkSet();
};

// Field kind 9: the property owner and co-owners. content is a JSON array
// of persons {cer_num, cer_type, name, phone}, the owner first.
class EleChanQuanPeopleView : public QWidget
{
    Q_OBJECT
public:
    explicit EleChanQuanPeopleView(QWidget *parent = nullptr);
    void setData(const QVariantMap &item);
    QVariantMap getData();
    QList<EleChanQuanPeopleItem *> rows() const { return coOwners; }
    elefield::PartyRowForm form;
public slots:
    void addCommonPeople(const QVariantMap &person);
    void deleteCommonPeople(EleChanQuanPeopleItem *row);
    void remarkSet();
private:
    QVariantMap item;
    QVBoxLayout *verticalLayout_content = nullptr;
    QList<EleChanQuanPeopleItem *> coOwners;
};

// Field kind 10: the buyer and co-buyers; persons also carry huji.
class EleMaiShouPeopleView : public QWidget
{
    Q_OBJECT
public:
    explicit EleMaiShouPeopleView(QWidget *parent = nullptr);
    void setData(const QVariantMap &item);
    QVariantMap getData();
    QList<EleMaiShouPeopleItem *> rows() const { return coOwners; }
    elefield::PartyRowForm form;
public slots:
    void addCommonPeople(const QVariantMap &person);
    void deleteCommonPeople(EleMaiShouPeopleItem *row);
    void remarkSet();
private:
    QVariantMap item;
    QVBoxLayout *verticalLayout_content = nullptr;
    QList<EleMaiShouPeopleItem *> coOwners;
};

namespace elefield {
QStringList certificateTypes();
QStringList householdTypes();
}
