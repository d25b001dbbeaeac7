// Developer tool for the report engine:
//   reporttool templates <folder>                 writes the shipped receipt templates
//   reporttool render <template.fr3> <out.pdf> <lines> [mark [stamp]]
//                                                  renders a sample receipt (mark: its
//                                                  reprint mark; stamp: across every page)
//   reporttool calibration <out.pdf> <width> <height>    the printer calibration page
#include "ReceiptTemplates.h"
#include "report/ReceiptSample.h"
#include "report/ReportFileError.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"
#include "report/ReportStamp.h"
#include "report/TemplateFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// Prints the three command forms to stderr and returns 2. It is also reached when a command is
// recognised but has the wrong number of arguments.
int usage()
{
    QTextStream(stderr) << "usage: reporttool templates <folder>\n"
                           "       reporttool render <template.fr3> <out.pdf> <lines> [mark [stamp]]\n"
                           "       reporttool calibration <out.pdf> <width-mm> <height-mm>\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Only fills in an unset platform, so an explicit QT_QPA_PLATFORM still wins. It must run
    // before QGuiApplication reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    try {
        if (args.at(0) == QLatin1String("templates") && args.size() == 2) {
            // Creates the folder and any missing parents, then saves each template as <name>.fr3
            // inside it.
            QDir().mkpath(args.at(1));
            for (const auto &[name, design] : ReceiptTemplates::all())
                TemplateFile::save(design, QDir(args.at(1)).filePath(name + QStringLiteral(".fr3")));
            return 0;
        }
        // Takes 4 to 6 arguments: command, template, output, line count, then an optional mark and
        // stamp.
        if (args.at(0) == QLatin1String("render") && args.size() >= 4 && args.size() <= 6) {
            const ReportTemplate design = TemplateFile::load(args.at(1));
            // A missing mark comes through value(4) as an empty string, and a non-numeric line
            // count converts to 0.
            ReportDocument doc = ReportLayout::run(design, ReceiptSample::data(args.at(3).toInt(), args.value(4)));
            // value(5) is an empty string when no stamp is given.
            ReportStamp::stampEveryPage(doc, args.value(5), QColor(Qt::red));
            for (const QString &w : doc.warnings)
                QTextStream(stderr) << "warning: " << w << "\n";
            ReportOutput::writePdfFile(doc, args.at(2));
            QTextStream(stdout) << doc.pageCount() << " page(s)\n";
            return 0;
        }
        if (args.at(0) == QLatin1String("calibration") && args.size() == 4) {
            // Width and height are read as millimetres. Text that is not a number reads as 0.
            ReportOutput::writePdfFile(
                ReportOutput::calibrationPage(QSizeF(args.at(2).toDouble(), args.at(3).toDouble())), args.at(1));
            return 0;
        }
    } catch (const ReportFileError &e) {
        // Only ReportFileError from loading or saving is caught and turned into exit code 1.
        QTextStream(stderr) << e.message() << "\n";
        return 1;
    }
    return usage();
}
