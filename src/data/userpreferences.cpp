/*
 * Reads and writes the one preferences row through a DataControl that is either lent by the caller
 * or owned here. Getters fetch through field(), which gives Null when the row or field is absent,
 * and then convert the value by rules of their own. Setters pass a field map through write() to
 * row(), which throws when there is no row, so reading tolerates an empty table and writing does
 * not. Both sides use the control's current record and move to the first one only when there is
 * none.
 */
#include "data/userpreferences.h"

namespace dorvik::data {

// setToolbarButtons() compares the button keys exactly, case included, so a changed spelling here
// leaves that flag unwritten.
const std::array<ToolbarFlag, 20>& toolbarFlags()
{
    static const std::array<ToolbarFlag, 20> flags{{
        {"showinfoicon", "File Properties"}, {"showprinticon", "Print"},       {"showzoomicon", "Zoom"},
        {"showcompressicon", "compression"}, {"showtensionicon", "tension"},   {"showtiebackicon", "tieback"},
        {"showsoilnailicon", "soilnail"},    {"showfamilyicon", "Anchor Family"}, {"showprofileicon", "Profile"},
        {"showrunicon", "Execute"},          {"showtableicon", "showtable"},   {"showshotgunicon", "shotgun"},
        {"showfilenewicon", "filenew"},      {"showopenicon", "fileopen"},     {"showsaveicon", "filesave"},
        {"showsaveasicon", "filesaveas"},    {"showpreviewicon", "preview"},   {"showfrictionicon", "friction"},
        {"showuserloadicon", "userload"},    {"showcustomicon", "customize"},
    }};
    return flags;
}

bool storedFlag(const Value& v)
{
    if (v.isBool())
        return v.boolValue();
    // Every nonzero number counts as set, so -1 and 1 both read as true.
    return v.leadingNumber() != 0;
}

UserPreferences::UserPreferences(DataControl& user) : control_(&user)
{
    if (!control_->isOpen())
        control_->refresh();
}

// control_ takes its pointer from own_, so own_ must stay declared before it in the class: members
// are initialised in declaration order.
UserPreferences::UserPreferences(const QString& settingsDatabase)
    : own_(std::make_unique<DataControl>(QStringLiteral("user"))), control_(own_.get())
{
    own_->setDatabaseName(settingsDatabase);
    own_->refresh();
}

UserPreferences::~UserPreferences() = default;

Recordset& UserPreferences::row()
{
    Recordset& rs = control_->recordset();
    if (!rs.hasCurrent())
        rs.moveFirst();
    if (!rs.hasCurrent())
        throw DataError(QStringLiteral("The settings database holds no preferences row."));
    return rs;
}

// A missing row or field reads as Null, which every reader takes as its default.
Value UserPreferences::field(const QString& name)
{
    Recordset& rs = control_->recordset();
    if (!rs.hasCurrent())
        rs.moveFirst();
    return rs.hasCurrent() && rs.hasField(name) ? rs.field(name) : Value::null();
}

void UserPreferences::write(const std::map<QString, Value>& fields)
{
    // One update is one write of the row: all of it or none.
    row().setAndUpdateAll(fields);
}

QString UserPreferences::username() { return field(QStringLiteral("username")).toText(); }
QString UserPreferences::units() { return field(QStringLiteral("units")).toText(); }

std::uint32_t UserPreferences::formBackColor()
{
    // The signed 64-bit step lets a negative stored number be masked: -1 gives 0xFFFFFF.
    return std::uint32_t(static_cast<long long>(field(QStringLiteral("FormBackColor")).leadingNumber()) & 0xFFFFFF);
}

bool UserPreferences::printMultigraphColor()
{
    const Value v = field(QStringLiteral("printmultigraphcolor"));
    // Unlike in storedFlag(), a number or text is false here: a stored -1 does not print in
    // colour.
    return v.isBool() && v.boolValue();
}

bool UserPreferences::showNewWorksheet()
{
    const Value v = field(QStringLiteral("shownewworksheet"));
    if (v.isNull() || v.isEmpty())
        return true;
    if (v.isBool())
        return v.boolValue();
    if (v.isNumber())
        return v.leadingNumber() != 0;
    // Text is true unless it is one of three words: " no " gives false, "off" gives true.
    const QString t = v.toText().trimmed().toUpper();
    return !(t == QLatin1String("FALSE") || t == QLatin1String("0") || t == QLatin1String("NO"));
}

QString UserPreferences::displayState() { return field(QStringLiteral("displaystate")).toText(); }
bool UserPreferences::toolbarFlag(const QString& name) { return storedFlag(field(name)); }

void UserPreferences::setUsername(const QString& name) { write({{QStringLiteral("username"), Value(name)}}); }
void UserPreferences::setUnits(const QString& units) { write({{QStringLiteral("units"), Value(units)}}); }
void UserPreferences::setFormBackColor(std::uint32_t colour)
{
    write({{QStringLiteral("FormBackColor"), Value(std::int64_t(colour & 0xFFFFFF))}});
}
void UserPreferences::setPrintMultigraphColor(bool colour)
{
    write({{QStringLiteral("printmultigraphcolor"), Value(colour)}});
}
void UserPreferences::setShowNewWorksheet(bool show) { write({{QStringLiteral("ShowNewWorksheet"), Value(show)}}); }
void UserPreferences::setDisplayState(const QString& state) { write({{QStringLiteral("displaystate"), Value(state)}}); }

void UserPreferences::setToolbarButtons(const std::map<QString, bool>& shownByKey)
{
    std::map<QString, Value> fields;
    for (const ToolbarFlag& f : toolbarFlags()) {
        const auto it = shownByKey.find(QString::fromLatin1(f.buttonKey));
        if (it != shownByKey.end())
            fields[QString::fromLatin1(f.field)] = Value(it->second);
    }
    // Keys that match no button are ignored; with no match at all the row is not touched, so a
    // missing row raises no error then.
    if (!fields.empty())
        write(fields);
}

} // namespace dorvik::data
