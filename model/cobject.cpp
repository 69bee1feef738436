/*
 * Gives the root class a Serialize that transfers nothing.
 */
#include "cobject.h"

void CObject::Serialize(CArchive&)
{
}
