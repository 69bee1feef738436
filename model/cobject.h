#pragma once

class CArchive;

// Root of everything that can be written to and read from a model file.
// Objects are owned in place and never copied.
class CObject
{
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    // Stores into or loads from the archive, by ar.IsStoring().
    virtual void Serialize(CArchive& ar);
};
