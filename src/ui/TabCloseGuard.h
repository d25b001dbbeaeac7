#pragma once

// A window embedded in a tab of the main window that may hold on to its tab:
// asked before the tab closes (one tab, the others or all of them), it may
// ask the clerk and refuse. Closing several tabs stops at the first refusal.
class TabCloseGuard
{
public:
    virtual ~TabCloseGuard() = default;
    // Whether the tab may close now.
    virtual bool confirmTabClose() = 0;
};
