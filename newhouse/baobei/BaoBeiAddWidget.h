#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class AddLinkPeopleView;
class CustomPhoneInputWidget;

namespace Ui {
class BaoBeiAddWidget;
}

// A new report of a buyer to projects that share one reporting rule. The
// buyer's and every further contact's phone input offers only the leading
// and trailing digits the rule shows; the rest stays "*" and is never sent.
class BaoBeiAddWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaoBeiAddWidget(QWidget *parent = nullptr);
    ~BaoBeiAddWidget() override;

    int phoneBefore() const { return m_before; }
    int phoneAfter() const { return m_after; }
    QList<QVariantMap> chosenProjects() const { return m_chosen; }
    int contactRows() const { return m_contacts.size(); }
    CustomPhoneInputWidget *phoneInput() const;
    // The form as it would be sent; empty with *warning set when a check fails.
    // field: where the keyboard goes after the warning, when it is about one.
    QMap<QString, QString> collect(QString *warning, QWidget **field = nullptr) const;

signals:
    void addSuccess();

public slots:
    void addNewLinkPeople(const QVariantMap &map);
    void addBaoBeiProduct();
    // Projects from the picker: "id", "title", "telbefore", "telafter".
    void baoBeiChoose(const QList<QVariantMap> &list);
    void deleteBaoBeiProductItem(RecordId id);
    void submitDataClick();

private:
    // Shows the buyer's phone by the rule in force (m_before, m_after).
    void setPhoneRule();

    std::unique_ptr<Ui::BaoBeiAddWidget> ui;
    QList<AddLinkPeopleView *> m_contacts;
    QList<QVariantMap> m_chosen;
    QVariantMap m_reporter;
    int m_before = 3;
    int m_after = 4;
};
