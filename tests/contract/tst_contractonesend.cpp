#include "../estate/OneSendFamilyTest.h"

#include "DemoStandin.h"

#include "contract/detail/AddContractGetMoneyWidget.h"
#include "contract/list/ContractListWidget.h"
#include "contract/settings/SaleContractSetWidget.h"
#include "contract/steps/AddAppointAddressWidget.h"
#include "contract/steps/AddStepAppointWidget.h"
#include "core/FormBody.h"
#include "standin/server/StandinServer.h"
#include "storage/SearchParamValue.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/lists/SortWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <QtTest>

// Every writing action of the contracts sends once per press, by mouse or by key,
// while its request is out.
class TestContractOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"appointment address", "receipt", "sale settings", "appointment"}; }
    onesend::Action action(const QString &name) override;
    bool prepare() override;

private:
    int m_contract = 0;
    QString m_step;
};

bool TestContractOneSend::prepare()
{
    // A sale contract still open, as the list shows it.
    ContractListWidget list(0);
    SearchParamValue values;
    values.contractState = QStringLiteral("正常");
    list.dealSearchParam(values);
    if (!QTest::qWaitFor([&list] { return !list.rowsValue().isEmpty(); }, 15000))
        return false;
    m_contract = list.rowsValue().first().id;
    // Its first step not yet done, to book.
    const SessionOutcome steps = sessionCall(fixture().server().rootUrl() + QStringLiteral("app/scontractstepposts"),
                                             FormBody().add(QStringLiteral("contractid"), m_contract));
    for (const QJsonValue &step : steps.data.toArray()) {
        if (step.toObject().value(QStringLiteral("state")).toInt() <= 1) {
            m_step = step.toObject().value(QStringLiteral("stepname")).toString();
            break;
        }
    }
    return m_contract > 0 && !m_step.isEmpty();
}

onesend::Action TestContractOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("appointment address")) {
        a.path = QStringLiteral("app/scontractaddressadd");
        a.open = [](QWidget *host) {
            auto *page = new AddAppointAddressWidget(host);
            page->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("签约中心 & 一号"));
            page->findChild<QLineEdit *>(QStringLiteral("addressLineEdit"))->setText(QStringLiteral("长江路 1 号"));
            return page;
        };
        a.button = [](QWidget *page) { return page->findChild<QToolButton *>(QStringLiteral("sureToolButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("receipt")) {
        a.path = QStringLiteral("app/scontractfinanceadd");
        const int contract = m_contract;
        a.open = [contract](QWidget *host) {
            auto *form = new AddContractGetMoneyWidget(host);
            form->setContract(0, {{QStringLiteral("id"), contract}});
            form->findChild<QRadioButton *>(QStringLiteral("radioButton_peopleB"))->setChecked(true);
            form->findChild<QLineEdit *>(QStringLiteral("lineEdit_money"))->setText(QStringLiteral("60"));
            return form;
        };
        // The subjects come from the company's settings.
        a.ready = [](QWidget *page) { return page->findChild<CustomComboBox *>(QStringLiteral("comboBox_Item"))->count() > 0; };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addGetMoneySuccess());
    } else if (name == QLatin1String("sale settings")) {
        a.path = QStringLiteral("app/scontractSettingUpdate");
        a.open = [](QWidget *host) { return new SaleContractSetWidget(host); };
        a.ready = [](QWidget *page) {
            auto *settings = static_cast<ContractKindSetWidget *>(page);
            return !settings->tags().isEmpty() && !settings->chargeTypes().isEmpty()
                   && !settings->columnGrid()->itemViews().isEmpty();
        };
        a.button = [](QWidget *page) { return static_cast<ContractKindSetWidget *>(page)->applyButton(); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("appointment")) {
        // A step booked again stays booked: each way books the same one.
        a.path = QStringLiteral("app/scontractappointadd");
        const int contract = m_contract;
        const QString step = m_step;
        a.open = [contract, step](QWidget *host) {
            auto *form = new AddStepAppointWidget(host);
            form->setContractStep(contract, step);
            form->remarkEdit()->setPlainText(QStringLiteral("带齐证件"));
            return form;
        };
        a.ready = [](QWidget *page) {
            return !static_cast<AddStepAppointWidget *>(page)->addressBox()->currentText().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    }
    return a;
}

QTEST_MAIN(TestContractOneSend)
#include "tst_contractonesend.moc"
