// Pictures of the estate pages against an in-process demo company, for
// docs/estate/: the archive forms and the building table. Usage:
// domora-estate-shots <folder> [forms|buildings]; both sets by default.

#include <QApplication>
#include <QString>

int formShots(const QString &folder);
int buildingShots(const QString &folder);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString which = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    int status = 0;
    if (which.isEmpty() || which == QLatin1String("forms"))
        status = formShots(folder);
    if (status == 0 && (which.isEmpty() || which == QLatin1String("buildings")))
        status = buildingShots(folder);
    return status;
}
