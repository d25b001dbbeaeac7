/*
 * File prompts take the paths queued by answerFile, oldest first. When the queue is empty, the
 * prompt goes to next(): the console presenter, or the program's once after showNextAsProgram.
 */
#include "ShotPresenter.h"

QString ShotPresenter::chooseOpenFile(const QString &caption, const QString &folder, const QString &filter)
{
    if (m_files.isEmpty())
        return next().chooseOpenFile(caption, folder, filter);
    return m_files.takeFirst();
}

QString ShotPresenter::chooseSaveFile(const QString &caption, const QString &start, const QString &filter,
                                      ExistingFile existing)
{
    if (m_files.isEmpty())
        return next().chooseSaveFile(caption, start, filter, existing);
    return m_files.takeFirst();
}
