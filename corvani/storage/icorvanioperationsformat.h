/*
    What a storage back end of the host implements to read a data set from a
    file into a storage manager and to write it out again. The core itself
    neither implements nor calls it.
*/

#ifndef ICORVANIOPERATIONSFORMAT_H
#define ICORVANIOPERATIONSFORMAT_H

#include "zvk_corvani_export.h"

class QIODevice;
class QString;
class CorvaniStorageMgr;

class ZVK_CORVANI_EXPORT ICorvaniOperationsFormat
{
public:
    /// Reports progress: @p current of @p total steps, with an optional text.
    typedef void (*ProgressCallback)(int current, int total, const QString &text);

    virtual ~ICorvaniOperationsFormat();

    /// Fills @p storage, a store fresh from its constructor, from @p device.
    virtual void readFile(QIODevice *device, CorvaniStorageMgr *storage) = 0;
    /// Writes the whole data set of @p storage to @p device.
    virtual void writeFile(QIODevice *device, CorvaniStorageMgr *storage) = 0;
    /// Calls @p callback while reading or writing; null for no reports.
    virtual void setProgressCallback(ProgressCallback callback) = 0;
};

#endif
