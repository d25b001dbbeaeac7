#include "AppError.h"
#include "Database.h"
#include "SqlDialect.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label;
    label.setMargin(24);
    const ConnectionSettings settings = Database::CurrentSettings();
    const QString target = settings.kind == DatabaseKind::Sqlite ? settings.sqliteFilePath()
                                                                 : settings.dataSource + u'/' + settings.database;
    try {
        const DataSet users = Database::Query(SqlText().line(QStringLiteral(" select count(*) from tb_User")));
        label.setText(QStringLiteral("已打开数据库：%1（%2），用户数：%3")
                          .arg(settings.kindName(), target)
                          .arg(users.value(0, 0).toInt()));
    } catch (const AppError &error) {
        label.setText(QStringLiteral("无法打开数据库：%1（%2）\n%3").arg(settings.kindName(), target, error.message()));
    }
    label.setWindowTitle(QStringLiteral("Zelvan网络版 V3.0"));
    label.show();
    return app.exec();
}
