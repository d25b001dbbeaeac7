#pragma once

#include "report/designer/RearrangeObjectsCommand.h"

// Bring to front, send to back: within each band the objects are drawn
// last (over the others) or first, keeping their order among themselves.
// They stay selected.
class RestackObjectsCommand : public RearrangeObjectsCommand
{
public:
    RestackObjectsCommand(DesignDocument *document, const ObjectRefs &refs, bool toFront);

private:
    static Lists restacked(const DesignDocument &document, const ObjectRefs &refs, bool toFront);
};
