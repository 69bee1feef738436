/*
 * Copies a value to bytes and back through its own Serialize, with the archive opened on the byte
 * vector.
 */
#include "storedvalue.h"

#include "archive.h"
#include "paramvalue.h"

StoredValue TakeStoredValue(CParamValue& value)
{
    StoredValue stored;
    if (value.GetKind() == PARAM_TABLE) {
        const auto& table = static_cast<const CTableParam&>(value);
        stored.columns = table.GetDimension(0);
        stored.rows = table.GetDimension(1);
    }
    CArchive ar(stored.bytes);
    value.Serialize(ar);
    return stored;
}

void RestoreStoredValue(CParamValue& value, const StoredValue& stored)
{
    // Shaped first, so that Serialize reads into a table of the stored size.
    if (value.GetKind() == PARAM_TABLE)
        static_cast<CTableParam&>(value).Resize(stored.columns, stored.rows);
    CArchive ar(stored.bytes);
    value.Serialize(ar);
}
