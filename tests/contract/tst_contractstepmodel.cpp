/*
 * Feeds JSON of many shapes to the step template model and compares the two lists it builds with
 * an expected text. Each data row holds the raw bytes and the flattened form of the step list and
 * of the template list, and one test function parses, flattens and compares them. Malformed input
 * is expected to give empty lists, blank names or zero ids, not an error.
 */
#include "contract/steps/ContractStepSet_Model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The step template model: what each shape of reply turns into.
class TestContractStepModel : public QObject
{
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
};

void TestContractStepModel::parses_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("steps");      // "id:name" joined by "|"
    QTest::addColumn<QString>("templates");  // "id:name:ids" joined by "|"

    // The template's ids come out as 5,3, in the order of the reply, not in the order of the step
    // list.
    QTest::newRow("both lists") << QByteArray(R"({"stepinfo":[{"id":3,"name":"网签"},{"id":5,"name":"缴税"}],)"
                                              R"("stepgroup":[{"id":12,"name":"全款","step":[5,3]}]})")
                                << "3:网签|5:缴税" << "12:全款:5,3";
    QTest::newRow("not an object") << QByteArray(R"([1,2])") << "" << "";
    QTest::newRow("text instead of an object") << QByteArray(R"("x")") << "" << "";
    // The two lists are read apart from each other: the steps are lost, yet the template survives
    // with its id 1, which no step here has.
    QTest::newRow("no step array") << QByteArray(R"({"stepinfo":{"id":1},"stepgroup":[{"id":2,"name":"a","step":[1]}]})")
                                   << "" << "2:a:1";
    QTest::newRow("no template array") << QByteArray(R"({"stepinfo":[{"id":1,"name":"a"}],"stepgroup":"x"})")
                                       << "1:a" << "";
    // The text "4" gives 4, while 4.5 gives 0 and its entry is kept; inside a template 2.5 becomes
    // 0 in the same way.
    QTest::newRow("ids as text read as spelt, a fraction 0")
        << QByteArray(R"({"stepinfo":[{"id":"4","name":"a"},{"id":4.5,"name":"b"}],)"
                      R"("stepgroup":[{"id":"9","name":"t","step":[1,"2",2.5]}]})")
        << "4:a|0:b" << "9:t:1,2,0";
    // 3000000003 is above 2147483647, the largest 32-bit int, so ids must not pass through an int
    // on the way.
    QTest::newRow("ids past an int, as numbers and texts")
        << QByteArray(R"({"stepinfo":[{"id":3000000003,"name":"a"}],"stepgroup":[{"id":"3000000009","name":"t","step":[3000000003,"3000000004"]}]})")
        << "3000000003:a" << "3000000009:t:3000000003,3000000004";
    QTest::newRow("elements that are no objects skipped")
        << QByteArray(R"({"stepinfo":[1,{"id":1,"name":"a"},"x",{"id":2,"name":"b"}],"stepgroup":[null,{"id":7,"name":"t"}]})")
        << "1:a|2:b" << "7:t:";
    QTest::newRow("template steps not an array") << QByteArray(R"({"stepgroup":[{"id":7,"name":"t","step":"1,2"}]})")
                                                 << "" << "7:t:";
    // A number sent for a name is its digits; a flag or a list is no text.
    QTest::newRow("name of another type")
        << QByteArray(R"({"stepinfo":[{"id":1,"name":5},{"id":2},{"id":3,"name":true},{"id":4,"name":["a"]}]})")
        << "1:5|2:|3:|4:" << "";
    // Text is unpacked at two levels here: the list itself, and the "[5,3]" inside a template. The
    // result equals that of the first row.
    QTest::newRow("lists as their JSON text")
        << QByteArray(R"({"stepinfo":"[{\"id\":3,\"name\":\"网签\"},{\"id\":5,\"name\":\"缴税\"}]",)"
                      R"("stepgroup":"[{\"id\":12,\"name\":\"全款\",\"step\":\"[5,3]\"}]"})")
        << "3:网签|5:缴税" << "12:全款:5,3";
}

void TestContractStepModel::parses()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, steps);
    QFETCH(QString, templates);

    // A bare JSON value is wrapped to read it the way a reply's data arrives.
    const QJsonValue value = QJsonDocument::fromJson("[" + data + "]").array().at(0);
    ContractStepSet_Model model(value);
    QStringList gotSteps;
    for (const auto &step : model.stepInfoList)
        gotSteps << QStringLiteral("%1:%2").arg(step.id.toString(), step.name);
    QStringList gotTemplates;
    for (const auto &group : model.stepGroupList) {
        QStringList ids;
        // A template without ids leaves nothing after its second colon, as in "7:t:".
        for (const RecordId id : group.stepIds)
            ids << id.toString();
        gotTemplates << QStringLiteral("%1:%2:%3").arg(group.id.toString(), group.name, ids.join(','));
    }
    QCOMPARE(gotSteps.join('|'), steps);
    QCOMPARE(gotTemplates.join('|'), templates);
}

QTEST_GUILESS_MAIN(TestContractStepModel)
#include "tst_contractstepmodel.moc"
