#pragma once

#include <QPointer>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

class CDialog;
class CDialogControl;
class QWidget;

// Thrown by CDataExchange::Fail once the user has been told; UpdateData
// catches it and reports false.
struct CUserException
{
};

// One run of a dialog's data exchange, into the controls or out of them.
class CDataExchange
{
public:
    CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate);

    // The control with this id; a missing control is a programming error.
    QWidget* PrepareCtrl(int nIDC);
    // As PrepareCtrl, and the control gets the focus if a value is refused.
    QWidget* PrepareEditCtrl(int nIDC);
    // Puts the focus on the control last prepared and ends the exchange.
    [[noreturn]] void Fail();

    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

private:
    QPointer<QWidget> m_pLastControl;
    bool m_bEditLastControl = false;
};

// How a float box or grid cell shows its value and reads a typed text. This
// one shows the stored number itself and reads a plain number; a shown unit
// other than the stored one converts both ways.
class CFloatFormat
{
public:
    virtual ~CFloatFormat();
    virtual std::string Text(float value) const;
    // The value in the unit Text shows it in, for drawing.
    virtual double ShownValue(float value) const { return value; }
    // Sets value and gives an empty text when text reads; otherwise the
    // message for the user, where naming the place ("in cell B2") or empty
    // where the dialog has one box.
    virtual QString Read(std::string_view text, float& value, const QString& where) const;
};

void DDX_Control(CDataExchange* pDX, int nIDC, CDialogControl& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, QString& value);
// Shown as the shortest text that reads back to the same single; text left
// as it was shown keeps the value bit for bit.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// As above, shown and read by format; a refusal names the box by where
// ("for wingSpan [ft]"), or only the value where it is empty.
void DDX_Text(
    CDataExchange* pDX, int nIDC, float& value, const CFloatFormat& format, const QString& where = QString());
// A refusal names the box by where, as for a float, and tells a number
// beyond a 32-bit integer's range from one that is no integer.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value, const QString& where = QString());
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);

// Number text as the exchange reads it: the C locale's point, whatever
// locale the process runs in. A text reads only if all of it, blanks around
// it aside, is one number of the type, and a float a finite one. Floats are
// shown by ShownFloatText.
std::optional<float> ParseFloatText(std::string_view text);
std::optional<int> ParseIntText(std::string_view text);

// Why a text does not read as a float, so the user can be told what to mend.
enum class FloatTextRefusal {
    None,
    NotANumber,
    // A number, but beyond a single's range or too small to keep.
    OutOfRange,
    // A number once its comma is a point.
    DecimalComma,
    // "nan", "inf": no value a model keeps means either.
    NotFinite,
};

// As ParseFloatText; value is set only when the text reads.
FloatTextRefusal ReadFloatText(std::string_view text, float& value);

// The message for a refused text; where names the place ("in cell B2"), or
// is empty where the dialog has one box.
QString FloatRefusalMessage(FloatTextRefusal refusal, const QString& where = QString());
