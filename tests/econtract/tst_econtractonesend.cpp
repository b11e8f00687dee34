#include "../estate/OneSendFamilyTest.h"

#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleContractSetWidget.h"
#include "econtract/EleContractTemplateSetWidget.h"
#include "econtract/EleContractToolItem_Model.h"
#include "econtract/Eletemplate_MoreChoose_ToolsWidget.h"
#include "widgets/controls/CustomComboBox.h"

#include <QLineEdit>
#include <QPushButton>

#include <QtTest>

// Every writing action of the e-contracts sends once per press, by mouse or by key,
// while its request is out.
class TestEContractOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    QStringList actionNames() const override { return {"number rule", "settings", "choice group"}; }
    onesend::Action action(const QString &name) override;
};

onesend::Action TestEContractOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("number rule")) {
        // Told by its tip and, once, to the package list.
        a.path = QStringLiteral("itcontract/setcoderule");
        a.open = [](QWidget *host) { return new EleContractTemplateSetWidget(3, host); };
        a.ready = [](QWidget *page) {
            return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->isEnabled();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("settings")) {
        a.path = QStringLiteral("itcontract/config");
        a.open = [](QWidget *host) { return new EleContractSetWidget(host); };
        a.ready = [](QWidget *page) {
            return !static_cast<EleContractSetWidget *>(page)->companyNameEdit()->text().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("choice group")) {
        // A new group of choices in the first tool group.
        a.path = QStringLiteral("itcontract/toolsadd");
        a.open = [](QWidget *host) -> QWidget * {
            auto *page = new Eletemplate_MoreChoose_ToolsWidget(host);
            page->setGroupData(EleContractToolItem_Model::ItemData());
            if (!QTest::qWaitFor([page] { return page->groupBox()->count() > 0; }, 10000))
                return nullptr;
            page->groupBox()->setCurrentIndex(0);
            page->nameEdit()->setText(QStringLiteral("违约"));
            CustomEleContractData_Model::AddContent row;
            row.type = 0;
            row.name = QStringLiteral("不约定");
            row.key = QStringLiteral("k0");
            page->addItemView(row, nullptr);
            return page;
        };
        a.button = [](QWidget *page) { return static_cast<Eletemplate_MoreChoose_ToolsWidget *>(page)->submitButton(); };
        a.tips = 0;
        a.successSignal = SIGNAL(operateSuccess());
    }
    return a;
}

QTEST_MAIN(TestEContractOneSend)
#include "tst_econtractonesend.moc"
