#include "StyleSheetCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QHash>

#include <memory>
#include <vector>
#include <QtTest>

// Every style sheet of the program reads whole: the sheets of every form
// (.ui) and every sheet written out in the code, as one text.
class TestStyleSheets : public QObject
{
    Q_OBJECT

private slots:
    void checkerReadsAsQtDoes_data();
    void checkerReadsAsQtDoes();
    void everyFormSheetReads();
    void everyCodeSheetReads();
    void panelFontsReachWhatTheyHold();
    void codePanelFontsReachWhatTheyHold();
};

void TestStyleSheets::checkerReadsAsQtDoes_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("fault");
    QTest::newRow("one widget's declarations") << "color:red; font:14px \"微软雅黑\";" << "";
    QTest::newRow("rules") << "QLabel#a{color:red;}QPushButton:hover{image:url(\":/a{b}.png\");}" << "";
    QTest::newRow("a comment") << "/* the bar */ QWidget{font:13px;}" << "";
    QTest::newRow("a declaration after the rules")
        << "#widget{background:white;}font:14px \"微软雅黑\";" << "outside any rule";
    QTest::newRow("a declaration after the rules, no semicolon")
        << "#widget{background:white;}font:14px" << "stands after the last rule";
    QTest::newRow("declarations before a rule") << "font:14px;background:white;\nQLabel{color:red;}" << "outside any rule";
    QTest::newRow("a rule never closed") << "QLabel{color:red;" << "never closed";
    QTest::newRow("a brace too many") << "QLabel{color:red;}}" << "closes no rule";
    QTest::newRow("a declaration without a value") << "QLabel{color;}" << "is no declaration";
}

void TestStyleSheets::checkerReadsAsQtDoes()
{
    QFETCH(QString, sheet);
    QFETCH(QString, fault);
    const QStringList faults = styleSheetFaults(sheet);
    if (fault.isEmpty())
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    else
        QVERIFY2(faults.join(QStringLiteral("; ")).contains(fault), qPrintable(faults.join(QStringLiteral("; "))));
}

namespace {

QStringList sourceFiles(const QStringList &patterns)
{
    const QDir top(QStringLiteral(DOMORA_SOURCE_DIR));
    QStringList files;
    QDirIterator it(top.path(), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = top.relativeFilePath(file);
        // The program's own sources: not the build, the tests or the tools.
        if (relative.startsWith(QLatin1String("build")) || relative.startsWith(QLatin1String("tests/"))
            || relative.startsWith(QLatin1String("tools/")) || relative.startsWith(QLatin1String(".")))
            continue;
        files << relative;
    }
    files.sort();
    return files;
}

QString read(const QString &relative)
{
    QFile file(QDir(QStringLiteral(DOMORA_SOURCE_DIR)).filePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The text of adjacent C++ string literals, escapes read.
QString literalText(const QString &literals)
{
    static const QRegularExpression one(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QString out;
    auto it = one.globalMatch(literals);
    while (it.hasNext()) {
        QString part = it.next().captured(1);
        part.replace(QLatin1String("\\\""), QLatin1String("\""));
        part.replace(QLatin1String("\\n"), QLatin1String("\n"));
        part.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        out += part;
    }
    return out;
}

} // namespace

void TestStyleSheets::everyFormSheetReads()
{
    const QStringList forms = sourceFiles({QStringLiteral("*.ui")});
    QVERIFY(forms.size() > 100);
    QStringList faults;
    for (const QString &form : forms) {
        QXmlStreamReader xml(read(form));
        QStringList widgets;
        bool inSheet = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("widget"))
                widgets << xml.attributes().value(QStringLiteral("name")).toString();
            else if (xml.isEndElement() && xml.name() == QLatin1String("widget") && !widgets.isEmpty())
                widgets.removeLast();
            else if (xml.isStartElement() && xml.name() == QLatin1String("property"))
                inSheet = xml.attributes().value(QStringLiteral("name")) == QLatin1String("styleSheet");
            else if (inSheet && xml.isStartElement() && xml.name() == QLatin1String("string")) {
                inSheet = false;
                const QString where = QStringLiteral("%1 %2").arg(form, widgets.isEmpty() ? QString() : widgets.last());
                for (const QString &fault : styleSheetFaults(xml.readElementText()))
                    faults << QStringLiteral("%1: %2").arg(where, fault);
            }
        }
        if (xml.hasError())
            faults << QStringLiteral("%1: %2").arg(form, xml.errorString());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestStyleSheets::everyCodeSheetReads()
{
    // A sheet written whole in one call or one named constant; sheets put
    // together from parts are read where they are shown.
    static const QRegularExpression call(QStringLiteral(
        "setStyleSheet\\(\\s*(?:QStringLiteral\\(|QString::fromUtf8\\(|QString::fromLatin1\\(|QLatin1String\\()?\\s*"
        "((?:\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*)+)\\)\\s*\\)?\\s*;"));
    static const QRegularExpression constant(QStringLiteral(
        "(?:const|constexpr)\\s+char\\s+(\\w+)\\[\\]\\s*=\\s*((?:\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*)+);"));
    const QStringList files = sourceFiles({QStringLiteral("*.cpp"), QStringLiteral("*.h")});
    QStringList faults;
    int sheets = 0;
    for (const QString &file : files) {
        const QString source = read(file);
        auto calls = call.globalMatch(source);
        while (calls.hasNext()) {
            const auto match = calls.next();
            ++sheets;
            const int line = source.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1;
            for (const QString &fault : styleSheetFaults(literalText(match.captured(1))))
                faults << QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(fault);
        }
        auto constants = constant.globalMatch(source);
        while (constants.hasNext()) {
            const auto match = constants.next();
            const QString text = literalText(match.captured(2));
            // Only whole sheets: a fragment joined to others reads where shown.
            if (!text.contains(QLatin1Char('{')) || !text.trimmed().endsWith(QLatin1Char('}')))
                continue;
            ++sheets;
            const int line = source.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1;
            for (const QString &fault : styleSheetFaults(text))
                faults << QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(fault);
        }
    }
    QVERIFY(sheets > 300);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

namespace {

// One widget of a form: its class, name, own sheet, whether it has a font
// property, and the widgets it holds.
struct FormWidget
{
    QString className;
    QString name;
    QString sheet;
    bool fontProperty = false; // a font of the form with its size
    QString text;
    bool icon = false;
    QString toolButtonStyle;
    FormWidget *parent = nullptr;
    std::vector<std::unique_ptr<FormWidget>> children;
};

struct Form
{
    std::unique_ptr<FormWidget> top;
    QHash<QString, QString> extends; // a custom widget's class -> the class it extends
};

Form readForm(const QString &text)
{
    Form form;
    QXmlStreamReader xml(text);
    FormWidget *current = nullptr;
    QString property;
    QString customClass;
    QString element;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            if (element == QLatin1String("widget")) {
                auto widget = std::make_unique<FormWidget>();
                widget->className = xml.attributes().value(QStringLiteral("class")).toString();
                widget->name = xml.attributes().value(QStringLiteral("name")).toString();
                widget->parent = current;
                FormWidget *raw = widget.get();
                if (current)
                    current->children.push_back(std::move(widget));
                else if (!form.top)
                    form.top = std::move(widget);
                current = raw;
            } else if (element == QLatin1String("property") && current) {
                property = xml.attributes().value(QStringLiteral("name")).toString();
            } else if (element == QLatin1String("string") && property == QLatin1String("styleSheet") && current) {
                current->sheet = xml.readElementText();
                property.clear();
            } else if (element == QLatin1String("string") && property == QLatin1String("text") && current) {
                current->text = xml.readElementText();
            } else if (element == QLatin1String("iconset") && property == QLatin1String("icon") && current) {
                current->icon = true;
            } else if ((element == QLatin1String("pointsize") || element == QLatin1String("pixelsize"))
                       && property == QLatin1String("font") && current) {
                // A font of the form that names its family alone takes its size
                // from elsewhere.
                current->fontProperty = true;
            } else if (element == QLatin1String("enum") && property == QLatin1String("toolButtonStyle") && current) {
                current->toolButtonStyle = xml.readElementText();
            } else if (element == QLatin1String("class")) {
                customClass = xml.readElementText();
            } else if (element == QLatin1String("extends")) {
                form.extends.insert(customClass, xml.readElementText());
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("widget") && current)
                current = current->parent;
            else if (xml.name() == QLatin1String("property"))
                property.clear();
        }
    }
    return form;
}

// The class and every class it is made from, as far as a form tells or Qt's
// own classes are known here.
QStringList lineage(const Form &form, QString className)
{
    static const QHash<QString, QString> qtBases = {
        {QStringLiteral("QLabel"), QStringLiteral("QFrame")},
        {QStringLiteral("QTextBrowser"), QStringLiteral("QTextEdit")},
        {QStringLiteral("QTextEdit"), QStringLiteral("QAbstractScrollArea")},
        {QStringLiteral("QPlainTextEdit"), QStringLiteral("QAbstractScrollArea")},
        {QStringLiteral("QAbstractScrollArea"), QStringLiteral("QFrame")},
        {QStringLiteral("QPushButton"), QStringLiteral("QAbstractButton")},
        {QStringLiteral("QToolButton"), QStringLiteral("QAbstractButton")},
        {QStringLiteral("QCheckBox"), QStringLiteral("QAbstractButton")},
        {QStringLiteral("QRadioButton"), QStringLiteral("QAbstractButton")},
        {QStringLiteral("QSpinBox"), QStringLiteral("QAbstractSpinBox")},
        {QStringLiteral("QDoubleSpinBox"), QStringLiteral("QAbstractSpinBox")},
        {QStringLiteral("QDateEdit"), QStringLiteral("QDateTimeEdit")},
        {QStringLiteral("QDateTimeEdit"), QStringLiteral("QAbstractSpinBox")},
    };
    QStringList classes;
    while (!className.isEmpty() && !classes.contains(className)) {
        classes << className;
        className = form.extends.value(className, qtBases.value(className));
    }
    classes << QStringLiteral("QWidget");
    return classes;
}

// What shows text of its own: captions, fields, buttons, choosers.
bool showsText(const QStringList &classes)
{
    static const QStringList kinds = {QStringLiteral("QLabel"), QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"),
                                      QStringLiteral("QPlainTextEdit"), QStringLiteral("QAbstractButton"),
                                      QStringLiteral("QComboBox"), QStringLiteral("QAbstractSpinBox")};
    for (const QString &kind : kinds)
        if (classes.contains(kind))
            return true;
    return false;
}

// A button that shows a picture and no text: an icon-only tool button, or
// a button without text whose look is an icon or an image of its sheet.
bool picturesOnly(const FormWidget &widget, const QStringList &classes)
{
    if (!classes.contains(QLatin1String("QAbstractButton")))
        return false;
    const bool picture = widget.icon || widget.sheet.contains(QLatin1String("image:"));
    if (classes.contains(QLatin1String("QToolButton")) && widget.icon
        && (widget.toolButtonStyle.isEmpty() || widget.toolButtonStyle.endsWith(QLatin1String("ToolButtonIconOnly"))))
        return true;
    return picture && widget.text.isEmpty();
}

struct SheetRule
{
    QStringList selectors;
    bool setsFont = false;
};

QList<SheetRule> rulesOf(QString sheet)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression rule(QStringLiteral("([^{}]*)\\{([^{}]*)\\}"));
    static const QRegularExpression font(QStringLiteral("(^|[;\\s])font(-size|-family)?\\s*:"));
    sheet.remove(comment);
    QList<SheetRule> rules;
    if (!sheet.contains(QLatin1Char('{'))) {
        // One widget's own declarations: Qt reads them as "*{…}", for the
        // widget and all it holds.
        rules.append({{QStringLiteral("*")}, font.match(sheet).hasMatch()});
        return rules;
    }
    auto it = rule.globalMatch(sheet);
    while (it.hasNext()) {
        const auto match = it.next();
        SheetRule one;
        for (const QString &selector : match.captured(1).split(QLatin1Char(',')))
            one.selectors << selector.trimmed();
        one.setsFont = font.match(match.captured(2)).hasMatch();
        rules << one;
    }
    return rules;
}

// Whether the last step of a selector names the widget at rest (a state such
// as :hover is not rest; the steps before it are taken as met).
bool selects(const QString &selector, const FormWidget &widget, const QStringList &classes)
{
    static const QRegularExpression between(QStringLiteral("[\\s>]+"));
    const QStringList steps = selector.split(between, Qt::SkipEmptyParts);
    const QString last = steps.isEmpty() ? QString() : steps.constLast();
    static const QRegularExpression step(QStringLiteral("^(\\.?)([A-Za-z_*][A-Za-z0-9_]*|\\*)?(?:#([A-Za-z0-9_]+))?$"));
    const auto match = step.match(last);
    if (!match.hasMatch())
        return false;
    const QString type = match.captured(2);
    const QString id = match.captured(3);
    if (!id.isEmpty() && id != widget.name)
        return false;
    if (type.isEmpty() || type == QLatin1String("*"))
        return true;
    return match.captured(1).isEmpty() ? classes.contains(type) : type == widget.className;
}

// Whether a rule written on the way down to widget (its own sheet or an
// outer one), other than skip, gives it a font.
bool fontReaches(const Form &form, const FormWidget &widget, const FormWidget *skipContainer)
{
    if (widget.fontProperty)
        return true;
    const QStringList classes = lineage(form, widget.className);
    for (const FormWidget *at = &widget; at; at = at->parent) {
        for (const SheetRule &rule : rulesOf(at->sheet)) {
            if (!rule.setsFont)
                continue;
            for (const QString &selector : rule.selectors) {
                if (skipContainer && selector.endsWith(QLatin1Char('#') + skipContainer->name))
                    continue;
                if (selects(selector, widget, classes))
                    return true;
            }
        }
    }
    return false;
}

void collect(const FormWidget &widget, QList<const FormWidget *> *all)
{
    *all << &widget;
    for (const auto &child : widget.children)
        collect(*child, all);
}

// The captions, fields and buttons inside panel that no rule but the
// panel's own gives a font.
QStringList bareInside(const Form &form, const FormWidget &panel)
{
    QList<const FormWidget *> inside;
    collect(panel, &inside);
    QStringList bare;
    for (const FormWidget *widget : inside)
        if (widget != &panel && showsText(lineage(form, widget->className))
            && !picturesOnly(*widget, lineage(form, widget->className)) && !fontReaches(form, *widget, &panel))
            bare << widget->name;
    return bare;
}

FormWidget *findNamed(FormWidget *widget, const QString &name)
{
    if (widget->name == name)
        return widget;
    for (const auto &child : widget->children)
        if (FormWidget *found = findNamed(child.get(), name))
            return found;
    return nullptr;
}

// A font rule whose selector names one widget by its object name alone
// ("#panel", "QWidget#panel"): the panel's name, or empty.
QString idOnlySelector(const QString &selector)
{
    static const QRegularExpression idOnly(QStringLiteral("^([A-Za-z]*)#([A-Za-z0-9_]+)$"));
    const auto match = idOnly.match(selector);
    if (!match.hasMatch())
        return {};
    // A caption, field or button named so is styled itself.
    const QString type = match.captured(1);
    if (!type.isEmpty() && type != QLatin1String("QWidget") && type != QLatin1String("QFrame"))
        return {};
    return match.captured(2);
}

} // namespace

// A rule "#panel{font:…}" styles the panel itself, never what it holds: a
// caption, field or button inside shows the default font unless a rule of
// its own gives it one. Where a form gives a panel a font for its text, the
// panel's sheet says so for all it holds ("*{font:…}").
void TestStyleSheets::panelFontsReachWhatTheyHold()
{
    // Panels whose own rule is for the panel alone, with why.
    static const QHash<QString, QString> panelOnly = {
        {QStringLiteral("econtract/AddElectronicContractTemplateWidget.ui widget_6"),
         QStringLiteral("the template's text has its fonts in the document (body style, typing format); the view's "
                        "own font is what a saved template's body records")},
        {QStringLiteral("econtract/EleContractDetailStackWidget.ui widget"),
         QStringLiteral("its tab buttons take a 15 px font with their look from the code")},
        {QStringLiteral("personal/PersonalHomePageStackWidget.ui widget"),
         QStringLiteral("its tab buttons take a 15 px font with their look from the code")},
        {QStringLiteral("personal/PersonalHomePageYeJiRankStackWidget.ui PersonalHomePageYeJiRankStackWidget"),
         QStringLiteral("its tab buttons take a 15 px font with their look from the code")},
    };
    QStringList faults;
    QStringList stale = panelOnly.keys();
    for (const QString &file : sourceFiles({QStringLiteral("*.ui")})) {
        const Form form = readForm(read(file));
        if (!form.top)
            continue;
        QList<const FormWidget *> all;
        collect(*form.top, &all);
        QHash<QString, const FormWidget *> byName;
        for (const FormWidget *widget : all)
            byName.insert(widget->name, widget);
        for (const FormWidget *holder : all) {
            for (const SheetRule &rule : rulesOf(holder->sheet)) {
                if (!rule.setsFont)
                    continue;
                for (const QString &selector : rule.selectors) {
                    static const QRegularExpression idOnly(QStringLiteral("^[A-Za-z]*#([A-Za-z0-9_]+)$"));
                    const auto match = idOnly.match(selector);
                    const FormWidget *panel = match.hasMatch() ? byName.value(match.captured(1)) : nullptr;
                    if (!panel)
                        continue;
                    const QStringList bare = bareInside(form, *panel);
                    if (bare.isEmpty())
                        continue;
                    const QString key = QStringLiteral("%1 %2").arg(file, panel->name);
                    if (panelOnly.contains(key)) {
                        stale.removeAll(key);
                        continue;
                    }
                    faults << QStringLiteral("%1: the font of “%2” reaches none of %3")
                                  .arg(file, selector, bare.join(QStringLiteral(", ")));
                }
            }
        }
    }
    // One line each: a long list would be cut in a single message.
    for (const QString &fault : qAsConst(faults))
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 panels, above").arg(faults.size())));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("no longer found: ") + stale.join(QStringLiteral(", "))));
}

// The same for sheets the code writes: a font rule for a panel of the
// class's form (Foo.cpp beside Foo.ui) is read as if the form wrote it on the
// panel; for a panel the code builds, the same text must give what it holds
// the font too (a "*" or a kind's rule), since nothing else is known of it.
void TestStyleSheets::codePanelFontsReachWhatTheyHold()
{
    // Panels built in code whose own rule is for the panel alone, with why.
    static const QHash<QString, QString> panelOnly = {
    };
    static const QRegularExpression literals(QStringLiteral("((?:\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*)+)"));
    static const QRegularExpression textName(
        QStringLiteral("^(label|pushButton|toolButton|lineEdit|textEdit|comboBox|checkBox|radioButton)|(Btn|Button|Label)$"));
    QStringList faults;
    QStringList stale = panelOnly.keys();
    int fontRules = 0;
    for (const QString &file : sourceFiles({QStringLiteral("*.cpp")})) {
        const QString source = read(file);
        QString formFile = file;
        formFile.replace(QRegularExpression(QStringLiteral("\\.cpp$")), QStringLiteral(".ui"));
        Form form;
        bool formRead = false;
        auto it = literals.globalMatch(source);
        while (it.hasNext()) {
            const auto match = it.next();
            const QString text = literalText(match.captured(1));
            if (!text.contains(QLatin1Char('{')))
                continue;
            const QList<SheetRule> sheetRules = rulesOf(text);
            for (const SheetRule &rule : sheetRules)
                fontRules += rule.setsFont ? 1 : 0;
            // Whether the text also gives a font to what panels hold.
            bool contentsRule = false;
            for (const SheetRule &rule : sheetRules)
                for (const QString &selector : rule.selectors)
                    if (rule.setsFont && !selector.contains(QLatin1Char('#')))
                        contentsRule = true;
            for (const SheetRule &rule : sheetRules) {
                if (!rule.setsFont)
                    continue;
                for (const QString &selector : rule.selectors) {
                    const QString name = idOnlySelector(selector);
                    if (name.isEmpty() || textName.match(name).hasMatch())
                        continue;
                    const int line = source.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1;
                    const QString key = QStringLiteral("%1 %2").arg(file, name);
                    if (!formRead) {
                        form = readForm(read(formFile));
                        formRead = true;
                    }
                    FormWidget *panel = form.top ? findNamed(form.top.get(), name) : nullptr;
                    QString fault;
                    if (panel) {
                        const QString kept = panel->sheet;
                        panel->sheet += text;
                        const QStringList bare = bareInside(form, *panel);
                        panel->sheet = kept;
                        if (!bare.isEmpty())
                            fault = QStringLiteral("reaches none of ") + bare.join(QStringLiteral(", "));
                    } else if (!contentsRule) {
                        fault = QStringLiteral("styles a panel built in code alone");
                    }
                    if (fault.isEmpty())
                        continue;
                    if (panelOnly.contains(key)) {
                        stale.removeAll(key);
                        continue;
                    }
                    faults << QStringLiteral("%1:%2: the font of “%3” %4").arg(file).arg(line).arg(selector, fault);
                }
            }
        }
    }
    QVERIFY(fontRules > 100);
    for (const QString &fault : qAsConst(faults))
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 panels, above").arg(faults.size())));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("no longer found: ") + stale.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestStyleSheets)
#include "tst_stylesheets.moc"
