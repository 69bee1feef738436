/*
 * Keeps the editor's one choice of units and turns stored values into text in those units, and
 * typed text back. CShownUnits loads the choice from the profile on first use, writes it back on a
 * change and signals the change. The functions at the end take the choice as an argument instead
 * of asking the singleton, so a caller passes Get() or a choice of its own. Each builds a
 * conversion from the member's stored unit to its shown one.
 */
#include "shownunits.h"

#include "paramvalue.h"
#include "sectioncatalogue.h"
#include "winapp.h"

#include <QCoreApplication>
#include <QSettings>

#include <array>
#include <utility>

namespace {

constexpr auto kSection = "Units";
constexpr auto kSystemKey = "System";
constexpr auto kDegreesKey = "AnglesInDegrees";

// The profile's words for the systems, which stay when the menu's texts are translated.
constexpr std::array<std::pair<UnitSystem, const char*>, 3> kSystemNames { {
    { UnitSystem::AsStored, "stored" },
    { UnitSystem::SI, "si" },
    { UnitSystem::Imperial, "imperial" },
} };

QSettings Profile()
{
    // With no application object the settings still need a name, so Qt's application name serves
    // as both organization and program. Either way the object is built directly in the caller, as
    // a QSettings cannot be copied.
    const CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName());
    return QSettings(pApp->ProfileOrganization(), pApp->ProfileName());
}

// The dimensions as messages name them.
QString DimensionText(Dimension dimension)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // dimension added without a text here.
    switch (dimension) {
    case Dimension::Length:
        return QCoreApplication::translate("CShownUnits", "length");
    case Dimension::Area:
        return QCoreApplication::translate("CShownUnits", "area");
    case Dimension::Mass:
        return QCoreApplication::translate("CShownUnits", "mass");
    case Dimension::Force:
        return QCoreApplication::translate("CShownUnits", "force");
    case Dimension::Power:
        return QCoreApplication::translate("CShownUnits", "power");
    case Dimension::Speed:
        return QCoreApplication::translate("CShownUnits", "speed");
    case Dimension::Angle:
        return QCoreApplication::translate("CShownUnits", "angle");
    case Dimension::AngularRate:
        return QCoreApplication::translate("CShownUnits", "angular rate");
    case Dimension::Time:
        return QCoreApplication::translate("CShownUnits", "time");
    case Dimension::MomentOfInertia:
        return QCoreApplication::translate("CShownUnits", "moment of inertia");
    case Dimension::Moment:
        return QCoreApplication::translate("CShownUnits", "moment");
    case Dimension::RotationSpeed:
        return QCoreApplication::translate("CShownUnits", "rotation speed");
    case Dimension::LoadFactor:
        return QCoreApplication::translate("CShownUnits", "load factor");
    case Dimension::NotKnown:
    case Dimension::Dimensionless:
        break;
    }
    return QCoreApplication::translate("CShownUnits", "no unit");
}

// Adapts a UnitConversion to the interface the float boxes and cells use. It holds its own
// conversion, fixed when it is made, so a later change of units needs a new format object.
class CMemberFloatFormat : public CFloatFormat
{
public:
    explicit CMemberFloatFormat(UnitConversion conversion)
        : m_conversion(conversion)
    {
    }

    std::string Text(float value) const override { return m_conversion.Text(value); }
    double ShownValue(float value) const override { return m_conversion.ToShown(value); }

    // Returns an empty string when the text was taken, else the message to show. The conversion
    // also reports which unit was typed, which the wrong-dimension messages below need.
    QString Read(std::string_view text, float& value, const QString& where) const override
    {
        Unit typed = Unit::None;
        const UnitTextRefusal refusal = m_conversion.Read(text, value, &typed);
        // The space travels with the place, so that "The value%1 has" reads properly both with a
        // place and without one.
        const QString place = where.isEmpty() ? QString() : QStringLiteral(" ") + where;
        switch (refusal) {
        case UnitTextRefusal::None:
            return QString();
        case UnitTextRefusal::NotANumber:
            return FloatRefusalMessage(FloatTextRefusal::NotANumber, where);
        case UnitTextRefusal::OutOfRange:
            return FloatRefusalMessage(FloatTextRefusal::OutOfRange, where);
        case UnitTextRefusal::DecimalComma:
            return FloatRefusalMessage(FloatTextRefusal::DecimalComma, where);
        case UnitTextRefusal::NotFinite:
            return FloatRefusalMessage(FloatTextRefusal::NotFinite, where);
        // The one refusal that needs both units named, so it leaves the switch for the longer
        // messages below.
        case UnitTextRefusal::WrongDimension:
            break;
        }
        const UnitDef& typedDef = GetUnitDef(typed);
        const QString strTyped = QString::fromUtf8(typedDef.symbol);
        const QString strTypedDimension = DimensionText(typedDef.dimension);
        // A member stored without a unit has no dimension or symbol to offer as the expected one,
        // so it gets a message of its own.
        if (m_conversion.GetStoredUnit() == Unit::None)
            return QCoreApplication::translate("CShownUnits",
                "The value%1 has the unit %2, of %3, but this value is a number without a unit: enter "
                "the number alone.")
                .arg(place, strTyped, strTypedDimension);
        const UnitDef& shownDef = GetUnitDef(m_conversion.GetShownUnit());
        return QCoreApplication::translate(
            "CShownUnits", "The value%1 has the unit %2, of %3, but this value is of %4, in %5.")
            .arg(place, strTyped, strTypedDimension, DimensionText(shownDef.dimension),
                QString::fromUtf8(shownDef.symbol));
    }

private:
    UnitConversion m_conversion;
};

} // namespace

CShownUnits& CShownUnits::Instance()
{
    // The initializer runs once, at the first call. Load's changed() can reach nobody then, as no
    // caller has the object yet to connect to.
    static CShownUnits* pUnits = [] {
        auto* pNew = new CShownUnits;
        // Goes with the application, before Qt's own objects do.
        if (QCoreApplication* pCore = QCoreApplication::instance())
            pNew->setParent(pCore);
        pNew->Load();
        return pNew;
    }();
    return *pUnits;
}

CShownUnits::CShownUnits() = default;

void CShownUnits::Load()
{
    QSettings settings = Profile();
    settings.beginGroup(QLatin1String(kSection));
    const QString strSystem = settings.value(QLatin1String(kSystemKey)).toString();
    // A word that matches none of the names leaves the system at UnitChoice's default, so an
    // unknown entry in the profile is no error.
    UnitChoice choice;
    for (const auto& [system, pszName] : kSystemNames) {
        if (strSystem == QLatin1String(pszName))
            choice.system = system;
    }
    choice.bDegrees = settings.value(QLatin1String(kDegreesKey), false).toBool();
    // Loading the same choice again stays silent, which spares the views a redraw.
    if (choice != m_choice) {
        m_choice = choice;
        emit changed();
    }
}

void CShownUnits::Set(UnitChoice choice)
{
    if (choice == m_choice)
        return;
    // Stored before the signal goes out, so that a slot calling Get() already sees the new choice.
    m_choice = choice;
    QSettings settings = Profile();
    settings.beginGroup(QLatin1String(kSection));
    for (const auto& [system, pszName] : kSystemNames) {
        if (system == choice.system)
            settings.setValue(QLatin1String(kSystemKey), QLatin1String(pszName));
    }
    settings.setValue(QLatin1String(kDegreesKey), choice.bDegrees);
    emit changed();
}

std::shared_ptr<const CFloatFormat> MemberFloatFormat(MemberId member, UnitChoice choice)
{
    return std::make_shared<CMemberFloatFormat>(
        UnitConversion(GetStoredUnit(member), GetShownUnit(member, choice)));
}

QString ShownMemberLabel(MemberId member, UnitChoice choice)
{
    return QString::fromStdString(GetShownLabel(member, choice));
}

std::string ShownValueText(const CParamValue& value, MemberId member, UnitChoice choice)
{
    // Three cases follow: equal units use the plain formatting, floats and table cells are
    // converted one number at a time, and other kinds have no number to convert and fall through
    // to the plain text.
    const UnitConversion conversion(GetStoredUnit(member), GetShownUnit(member, choice));
    if (conversion.IsIdentity())
        return FormatValueText(value);
    // The kind must be checked before the cast, since static_cast does not verify the object's
    // real type.
    if (value.GetKind() == PARAM_FLOAT)
        return conversion.Text(static_cast<const CFloatParam&>(value).GetValue());
    if (value.GetKind() == PARAM_TABLE)
        return FormatTableText(static_cast<const CTableParam&>(value),
            [&conversion](float cell) { return conversion.Text(cell); });
    return FormatValueText(value);
}
