#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class AddLinkPeopleView;
}

// A number longer than 7 characters as its first three characters and eight
// "*", whatever its length; shorter texts unchanged.
QString maskPhoneNumber(const QString &phone);

// One contact row of an entry form: name, form of address, phone number and a
// remove button. The host owns the rows, fills them, collects them and checks
// the values; the row validates nothing and never removes itself.
//
//   auto *row = new AddLinkPeopleView(this, false);
//   row->addLinkPeople(storedContact, hideOwnerPhones);
//   connect(row, &AddLinkPeopleView::deleteLinkPeople, this, [=] { dropRow(row); });
//   QVariantMap contact = row->getAllLinkPeople(0);   // name, level, phone
class AddLinkPeopleView : public QWidget
{
    Q_OBJECT

public:
    // noAddress hides the form-of-address box; it still holds a value.
    explicit AddLinkPeopleView(QWidget *parent = nullptr, bool noAddress = false);
    ~AddLinkPeopleView() override;

    // Switches for good to the segmented number input; call before addLinkPeople.
    void setPhoneMode(int before, int after);
    // hidePhone shows the number masked and keeps the full one in the row.
    void addLinkPeople(const QVariantMap &contact, bool hidePhone);
    // kind 0 adds "level", kind 1 "sex", any other neither.
    QVariantMap getAllLinkPeople(int kind) const;
    // The row's name and phone inputs, for a refusal of either to give the
    // keyboard to that very line.
    QWidget *nameField() const;
    QWidget *phoneField() const;

signals:
    void deleteLinkPeople();

protected:
    // Made after its form, the row takes its place in the Tab chain where it
    // shows, under the contacts above it, when it first shows.
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::AddLinkPeopleView> ui;
    bool noAddress = false;
    bool segmentedPhone = false;
    QString fullPhone;
    bool chained = false;
};
