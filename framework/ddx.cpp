/*
 * Moves values between a dialog's controls and its members: from control to member when
 * m_bSaveAndValidate is true, the other way when it is false. A DDX function first prepares its
 * control, which makes it the one Fail returns the focus to. Numbers are parsed into a temporary,
 * so a refused entry shows a message, leaves its member as it was and ends the exchange with a
 * CUserException. A control that is absent or of the wrong kind is a programming error and stops
 * the program through qFatal.
 */
#include "ddx.h"

#include "dialog.h"
#include "dialogcontrol.h"
#include "numbertext.h"
#include "prompt.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// The whole text, blanks around it aside, must be one number of the type.
template <class Number> std::errc ReadNumberText(std::string_view text, Number& value)
{
    // from_chars accepts neither leading blanks nor a plus sign, so both are taken off first.
    text = SkipPlusSign(TrimBlanks(text));
    if (text.empty())
        return std::errc::invalid_argument;
    Number read {};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), read);
    // Tested before the error code: "12abc" stops at the "a" and is no number, and "1e99x" is
    // malformed rather than out of range. "1e99" is read to its end and keeps its range error.
    if (result.ptr != text.data() + text.size())
        return std::errc::invalid_argument;
    if (result.ec == std::errc())
        value = read;
    return result.ec;
}

template <class Number> std::optional<Number> ParseNumberText(std::string_view text)
{
    Number value {};
    if (ReadNumberText(text, value) != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

FloatTextRefusal ReadFloatText(std::string_view text, float& value)
{
    float read = 0.0f;
    const std::errc error = ReadNumberText(text, read);
    if (error == std::errc()) {
        // from_chars reads "inf" and "nan" successfully, so success alone does not make the value
        // usable.
        if (!std::isfinite(read))
            return FloatTextRefusal::NotFinite;
        value = read;
        return FloatTextRefusal::None;
    }
    if (error == std::errc::result_out_of_range)
        return FloatTextRefusal::OutOfRange;
    // "2,5" is a number where the comma is the decimal separator; say so
    // rather than just "not a number".
    if (text.find(',') != std::string_view::npos) {
        std::string pointed(text);
        std::replace(pointed.begin(), pointed.end(), ',', '.');
        float ignored = 0.0f;
        // An out-of-range result counts as well, so "1,5e99" is reported for its comma.
        // "1,234,567" turns into "1.234.567", which fails at the second point and stays "not a
        // number".
        if (ReadNumberText(std::string_view(pointed), ignored) != std::errc::invalid_argument)
            return FloatTextRefusal::DecimalComma;
    }
    return FloatTextRefusal::NotANumber;
}

std::optional<float> ParseFloatText(std::string_view text)
{
    float value = 0.0f;
    if (ReadFloatText(text, value) != FloatTextRefusal::None)
        return std::nullopt;
    return value;
}

QString FloatRefusalMessage(FloatTextRefusal refusal, const QString& where)
{
    // The blank belongs to the inserted text, so the sentence reads right with and without it:
    // "The number for Mass has a comma", "The number has a comma".
    const QString place = where.isEmpty() ? QString() : QStringLiteral(" ") + where;
    switch (refusal) {
    case FloatTextRefusal::OutOfRange:
        return QObject::tr("The number%1 is out of range: a single-precision value lies between "
                           "-3.4028235e+38 and 3.4028235e+38, and one nearer zero than 1e-45 "
                           "cannot be kept.")
            .arg(place);
    case FloatTextRefusal::DecimalComma:
        return QObject::tr("The number%1 has a comma: the point is the decimal separator, as in 2.5.")
            .arg(place);
    case FloatTextRefusal::NotFinite:
        return QObject::tr("The value%1 is not a finite number: enter one such as 2.5, not inf or nan.")
            .arg(place);
    case FloatTextRefusal::NotANumber:
    case FloatTextRefusal::None:
        break;
    }
    return QObject::tr("Please enter a number%1.").arg(place);
}

std::optional<int> ParseIntText(std::string_view text)
{
    // "2.5" gives nothing, since reading stops at the point; so does an integer too large for int.
    return ParseNumberText<int>(text);
}

CDataExchange::CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate)
    , m_pDlgWnd(pDlgWnd)
{
}

QWidget* CDataExchange::PrepareCtrl(int nIDC)
{
    QWidget* widget = m_pDlgWnd->GetDlgItem(nIDC);
    if (!widget)
        qFatal("Dialog %d has no control %d to exchange with", m_pDlgWnd->GetTemplate().nId, nIDC);
    m_pLastControl = widget;
    m_bEditLastControl = false;
    return widget;
}

QWidget* CDataExchange::PrepareEditCtrl(int nIDC)
{
    QWidget* widget = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag for controls of any kind.
    m_bEditLastControl = true;
    return widget;
}

void CDataExchange::Fail()
{
    if (m_pLastControl && m_bSaveAndValidate)
        m_pDlgWnd->GotoDlgCtrl(m_pLastControl);
    // Leaves DoDataExchange at once: the controls after this one are not read, while members saved
    // before it keep their new values.
    throw CUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CDialogControl& rControl)
{
    QWidget* widget = pDX->PrepareCtrl(nIDC);
    // Attaches on the first exchange only; later passes, in either direction, find the same widget
    // in place.
    if (rControl.GetWidget() != widget && !rControl.Attach(widget))
        qFatal("Control %d is not of the kind its member expects", nIDC);
}

void DDX_Text(CDataExchange* pDX, int nIDC, QString& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(nIDC);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value);
}

CFloatFormat::~CFloatFormat() = default;

std::string CFloatFormat::Text(float value) const
{
    return ShownFloatText(value);
}

QString CFloatFormat::Read(std::string_view text, float& value, const QString& where) const
{
    const FloatTextRefusal refusal = ReadFloatText(text, value);
    // An empty string means the text was accepted and value is set; callers test for that.
    return refusal == FloatTextRefusal::None ? QString() : FloatRefusalMessage(refusal, where);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    DDX_Text(pDX, nIDC, value, CFloatFormat());
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value, const CFloatFormat& format, const QString& where)
{
    pDX->PrepareEditCtrl(nIDC);
    // Needed in both directions. On saving, the member still holds the value the box was filled
    // from, so formatting it again gives the text to compare with; this relies on the member not
    // being changed while the dialog is open.
    const std::string shown = format.Text(value);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, QString::fromStdString(shown));
        return;
    }
    const std::string text = pDX->m_pDlgWnd->GetDlgItemText(nIDC).toStdString();
    // Unchanged text: keep the value itself, NaN payloads included.
    if (text == shown)
        return;
    float parsed = 0.0f;
    if (const QString strRefusal = format.Read(text, parsed, where); !strRefusal.isEmpty()) {
        AfxMessageBox(strRefusal, MB_OK | MB_ICONWARNING);
        // Fail throws, so the assignment below is reached only with an accepted number. The
        // message comes first, and the focus goes to the box once it is closed.
        pDX->Fail();
    }
    value = parsed;
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value, const QString& where)
{
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, QString::number(value));
        return;
    }
    int parsed = 0;
    // The temporary string lives until the end of this statement, long enough for the view that is
    // parsed.
    const std::errc error = ReadNumberText(pDX->m_pDlgWnd->GetDlgItemText(nIDC).toStdString(), parsed);
    if (error != std::errc()) {
        const QString place = where.isEmpty() ? QString() : QStringLiteral(" ") + where;
        // "3000000000" is an integer: asking for one would not say what is wrong.
        AfxMessageBox(error == std::errc::result_out_of_range
                ? QObject::tr("The integer%1 is out of range: it lies between -2147483648 and 2147483647.")
                      .arg(place)
                : QObject::tr("Please enter an integer%1.").arg(place),
            MB_OK | MB_ICONWARNING);
        pDX->Fail();
    }
    value = parsed;
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* combo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!combo)
        qFatal("Control %d is not a combo box", nIDC);
    // Saving stores -1 when nothing is selected. Filling clears the selection for an index outside
    // the list: with three items, 3 and -2 both become -1. The items must therefore be in the list
    // before an index can take effect.
    if (pDX->m_bSaveAndValidate)
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}
