#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class AddLinkPeopleView;
class ApplicationItemChooseView;
class CustomPhoneInputWidget;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

// A new report of a buyer to projects that share one reporting rule. The
// buyer's and every further contact's phone input offers only the leading
// and trailing digits the rule shows; the rest stays "*" and is never sent.
class BaoBeiAddWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaoBeiAddWidget(QWidget *parent = nullptr);

    int phoneBefore() const { return m_before; }
    int phoneAfter() const { return m_after; }
    QList<QVariantMap> chosenProjects() const { return m_chosen; }
    int contactRows() const { return m_contacts.size(); }
    CustomPhoneInputWidget *phoneInput() const { return m_phone; }
    // The form as it would be sent; empty with *warning set when a check fails.
    QMap<QString, QString> collect(QString *warning) const;

signals:
    void addSuccess();

public slots:
    void addNewLinkPeople(const QVariantMap &map);
    void addBaoBeiProduct();
    // Projects from the picker: "id", "title", "telbefore", "telafter".
    void baoBeiChoose(const QList<QVariantMap> &list);
    void deleteBaoBeiProductItem(int id);
    void submitDataClick();

private:
    QVBoxLayout *m_content = nullptr;
    QWidget *m_afterContacts = nullptr;
    ApplicationItemChooseView *m_projects = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_sex = nullptr;
    CustomPhoneInputWidget *m_phone = nullptr;
    QPushButton *m_from = nullptr;
    QPushButton *m_to = nullptr;
    QPushButton *m_reporterButton = nullptr;
    QComboBox *m_first = nullptr, *m_huji = nullptr, *m_shebao = nullptr, *m_hunyin = nullptr, *m_pay = nullptr;
    QLineEdit *m_ratio = nullptr;
    QTextEdit *m_zhengxin = nullptr, *m_bank = nullptr, *m_remark = nullptr;
    QList<AddLinkPeopleView *> m_contacts;
    QList<QVariantMap> m_chosen;
    QVariantMap m_reporter;
    int m_before = 3;
    int m_after = 4;
};
