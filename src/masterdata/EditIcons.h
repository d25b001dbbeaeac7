#pragma once

#include <QIcon>

// The 20 x 20 pictures of the editing buttons ("增加", "修改", "删除",
// "清空"/"重置") and of the refresh pictures beside the drop-downs, drawn at
// run time so that they need no image files and stay sharp.
namespace EditIcons {

QIcon Add();
QIcon Update();
QIcon Delete();
QIcon Clean();
QIcon Refresh();

} // namespace EditIcons
