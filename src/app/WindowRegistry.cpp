#include "WindowCatalogue.h"

#include "TfrmDBMssql.h"

// One line per working window; a window not listed here shows disabled in the
// navigation until its line is added (with its header above).
void RegisterWindows(WindowCatalogue &catalogue)
{
    catalogue.add<TfrmDBMssql>(WindowId::DBMssql);
}
