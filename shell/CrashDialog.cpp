#include "shell/CrashDialog.h"
#include "ui_CrashDialog.h"

#include "platform/CrashGuard.h"
#include "platform/ProcessLauncher.h"
#include "storage/BaseSqlObject.h"

#include <QApplication>
#include <QDir>

CrashDialog::CrashDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CrashDialog)
{
    ui->setupUi(this);
    BaseSqlObject sql;
    setWindowTitle(sql.getCompanyName(false));
    connect(ui->pushButton_restart, &QPushButton::clicked, this, &CrashDialog::restartApp);
    connect(ui->pushButton_quit, &QPushButton::clicked, this, &CrashDialog::quitApp);
}

CrashDialog::~CrashDialog()
{
    delete ui;
}

QStringList CrashDialog::restartArguments(const QStringList &arguments)
{
    QStringList rest = arguments.mid(1);
    const int at = rest.indexOf(QLatin1String(CrashGuard::dialogArgument));
    if (at >= 0)
        rest.erase(rest.begin() + at, rest.begin() + qMin(at + 2, rest.size()));
    return rest;
}

void CrashDialog::restartApp()
{
    ProcessLauncher::startDetached(QCoreApplication::applicationFilePath(),
                                   restartArguments(QCoreApplication::arguments()), QDir::currentPath());
    quitApp();
}

void CrashDialog::quitApp()
{
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

int runCrashDialog(const QString &reportPath)
{
    Q_UNUSED(reportPath)   // kept in the data folder for the crash upload
    auto *dialog = new CrashDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, qApp, &QCoreApplication::quit);
    dialog->show();
    return QCoreApplication::exec();
}
