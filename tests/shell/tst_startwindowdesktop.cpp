#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "platform/DataProtector.h"
#include "shell/Account.h"
#include "shell/Enter.h"
#include "shell/LoginInput.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/ClickableLabel.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The start window on a real X server with a window manager: the keyboard
// after a remembered number is picked, and what closes the number list.
namespace {

const QString newer = QStringLiteral("13811112222");
const QString older = QStringLiteral("13800000001");

} // namespace

class TestStartWindowDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pickedNumberLeavesTheKeyboardWithThePassword();
    void pressOutsideTheListClosesItWithoutPicking_data();
    void pressOutsideTheListClosesItWithoutPicking();

private:
    // The start window shown and active, its number list open.
    LoginInput *openList();
    QListWidget *list() const { return m_input->accountListWidgetForTest(); }
    QLineEdit *field(const char *name) const { return m_input->findChild<QLineEdit *>(QLatin1String(name)); }
    // Types text into whatever has the keyboard of the start window, as the
    // keyboard does.
    void type(const QString &text);

    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    QPointer<Enter> m_window;
    LoginInput *m_input = nullptr;
};

void TestStartWindowDesktop::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    m_server.setFallbackHandler([](const standin::Request &) { return standin::Reply::envelope(200, QJsonObject()); });
}

void TestStartWindowDesktop::init()
{
    m_root = std::make_unique<TempAppRoot>();
    LoginInput::writeAccounts({newer, older});
}

void TestStartWindowDesktop::cleanup()
{
    delete m_window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_input = nullptr;
    m_root.reset();
}

LoginInput *TestStartWindowDesktop::openList()
{
    m_window = new Enter;
    m_window->initLogin(1);
    m_window->versionCheckTimer()->stop();
    m_window->show();
    if (!QTest::qWaitForWindowActive(m_window, 20000))
        return nullptr;
    m_input = m_window->findChild<LoginInput *>();
    if (!m_input)
        return nullptr;
    if (!QTest::qWaitFor([this] { return m_input->dropDownButton() != nullptr; }, 20000))
        return nullptr;
    QTest::mouseClick(m_input->dropDownButton(), Qt::LeftButton);
    if (!list() || !list()->isVisible() || list()->count() != 2)
        return nullptr;
    return m_input;
}

void TestStartWindowDesktop::type(const QString &text)
{
    QWindow *window = m_window->windowHandle();
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            QTest::keyClick(window, Qt::Key_Space);
        else
            QTest::keyClick(window, c.toLatin1());
    }
}

// Before, the keyboard stayed with the first button of the window that
// takes it by Tab, the title bar's minimise button: the password went
// nowhere and Space minimised the start window.
void TestStartWindowDesktop::pickedNumberLeavesTheKeyboardWithThePassword()
{
    QVERIFY(openList());
    auto *row = qobject_cast<Account *>(list()->itemWidget(list()->item(1)));
    QVERIFY(row);
    QTest::mouseClick(row->findChild<ClickableLabel *>("label_content"), Qt::LeftButton);
    QTRY_VERIFY(!list()->isVisible());
    QCOMPARE(field("lineEdit_tel_num")->text(), older);

    type(QStringLiteral("abc d"));
    QCOMPARE(field("lineEdit_password")->text(), QStringLiteral("abc d"));
    QVERIFY(!m_window->isMinimized());
    QVERIFY(m_window->isVisible());
    for (const char *name : {"tb_min", "tb_close"})
        QCOMPARE(m_window->findChild<QToolButton *>(QLatin1String(name))->focusPolicy(), Qt::NoFocus);
}

void TestStartWindowDesktop::pressOutsideTheListClosesItWithoutPicking_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("the phone field") << "lineEdit_tel_num";
    QTest::newRow("the start window") << "";
}

void TestStartWindowDesktop::pressOutsideTheListClosesItWithoutPicking()
{
    QFETCH(QString, where);
    QVERIFY(openList());
    const QString shown = field("lineEdit_tel_num")->text();
    QWidget *target = where.isEmpty() ? static_cast<QWidget *>(m_window) : field(qPrintable(where));
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(!list()->isVisible());
    QCOMPARE(field("lineEdit_tel_num")->text(), shown);

    // The list opens and closes again by its arrow.
    QTest::mouseClick(m_input->dropDownButton(), Qt::LeftButton);
    QVERIFY(list()->isVisible());
    QTest::mouseClick(m_input->dropDownButton(), Qt::LeftButton);
    QVERIFY(!list()->isVisible());
}

QTEST_MAIN(TestStartWindowDesktop)
#include "tst_startwindowdesktop.moc"
