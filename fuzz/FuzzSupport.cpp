/*
 * Keeps the fuzz targets free of dialogs. InitFuzzing builds one process-wide core application and
 * installs a presenter that declines everything, and FuzzText turns the raw input into text.
 * InitFuzzing must run before any code that reaches the presenter.
 */
#include "FuzzSupport.h"

#include "core/AppContext.h"
#include "core/MessagePresenter.h"

#include <QCoreApplication>

namespace {

// Every question is answered in the negative: no confirmation, Cancel on save, no file and no
// text. Code under test therefore takes its refusal paths.
class SilentPresenter final : public MessagePresenter
{
public:
    void showInfo(const QString &) override {}
    void showError(const QString &) override {}
    bool askConfirm(const QString &, Answer) override { return false; }
    void showHint(const QString &) override {}
    void showWarning(const QString &) override {}
    void showFailureReport(const QString &) override {}
    SaveAnswer askSaveChanges(const QString &) override { return SaveAnswer::Cancel; }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return QString(); }
    QString chooseSaveFile(const QString &, const QString &, const QString &, ExistingFile) override
    {
        return QString();
    }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override { return std::nullopt; }
};

} // namespace

void InitFuzzing()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static SilentPresenter presenter;
    AppContext::instance().setPresenter(&presenter);
}

QString FuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}
