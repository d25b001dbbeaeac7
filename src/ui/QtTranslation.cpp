#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
const QString kName = QStringLiteral("qtbase_zh_CN");
}

bool QtTranslation::Install()
{
    QCoreApplication *app = QCoreApplication::instance();
    // The translator belongs to the application object, so one that a test
    // destroyed and created again gets its own.
    if (app->findChild<QTranslator *>(kName, Qt::FindDirectChildrenOnly))
        return true;
    auto *translator = new QTranslator(app);
    translator->setObjectName(kName);
    if (!translator->load(kName, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
