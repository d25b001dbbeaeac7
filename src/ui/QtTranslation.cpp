#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString kName = QStringLiteral("qtbase_zh_CN");
const QString kGapsName = QStringLiteral("zelvan_qt_zh_CN");

// The words of Qt's dialogs that its Chinese catalogue lacks (the file
// dialog names a folder's type here, on every platform under its own source
// text) or leaves in English (the colour dialog's "HTML"). Searched before
// the catalogue; a word it does not know falls through to it.
class QtGaps final : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const struct {
            const char *context;
            const char *source;
            const char16_t *chinese;
        } words[] = {
            {"QAbstractFileIconProvider", "Folder", u"文件夹"},
            {"QAbstractFileIconProvider", "File Folder", u"文件夹"},
            {"QAbstractFileIconProvider", "Drive", u"驱动器"},
            {"QAbstractFileIconProvider", "Alias", u"快捷方式"},
            {"QAbstractFileIconProvider", "Shortcut", u"快捷方式"},
            {"QColorDialog", "&HTML:", u"颜色代码(&H)："},
        };
        for (const auto &w : words) {
            if (qstrcmp(context, w.context) == 0 && qstrcmp(sourceText, w.source) == 0)
                return QString::fromUtf16(w.chinese);
        }
        return QString();
    }
};

} // namespace

namespace {

bool InstallCatalogue(QCoreApplication *app)
{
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

} // namespace

bool QtTranslation::Install()
{
    QCoreApplication *app = QCoreApplication::instance();
    // The translators belong to the application object, so one that a test
    // destroyed and created again gets its own.
    const bool installed = InstallCatalogue(app);
    // The program's words go in last, so that they are searched first.
    delete app->findChild<QTranslator *>(kGapsName, Qt::FindDirectChildrenOnly);
    auto *gaps = new QtGaps;
    gaps->setParent(app);
    gaps->setObjectName(kGapsName);
    QCoreApplication::installTranslator(gaps);
    return installed;
}
