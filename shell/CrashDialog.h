#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class CrashDialog;
}

// Shown by a fresh process after the program crashed: suggests a break and
// offers to restart the program or to quit. Every way out ends the process.
class CrashDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CrashDialog(QWidget *parent = nullptr);
    ~CrashDialog() override;

    // The arguments a restarted program gets: this process's own, without the
    // program path and the crash-dialog request.
    static QStringList restartArguments(const QStringList &arguments);

public slots:
    void restartApp();
    void quitApp();

private:
    Ui::CrashDialog *ui;
};

// The whole life of a crash-dialog process: shows the dialog and returns the
// exit code once it has been answered.
int runCrashDialog(const QString &reportPath);
