#pragma once
// The user's preferences: the one row of the settings database's table `user`, shared by every job
// window, every dialog and every run of the program. Readers and writers go through this class rather
// than naming fields: it reads the stored value at the moment it is asked (so a value one window stored
// is what the next reader sees), writes a field, or all twenty toolbar flags, in one edit and update of
// the row, and never writes Null.

#include "core/value.h"
#include "data/datacontrol.h"

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace dorvik::data {

// The twenty toolbar flags in the order of the toolbar's buttons, each with the key of its button.
struct ToolbarFlag {
    const char* field;
    const char* buttonKey;
};
const std::array<ToolbarFlag, 20>& toolbarFlags();

class UserPreferences {
public:
    // Over a control whose record source is the table `user` (a job window's `User` control); a
    // control that has no recordset yet is refreshed. DataError when it cannot be.
    explicit UserPreferences(DataControl& user);
    // Over the settings database at `settingsDatabase`, with a control of its own.
    explicit UserPreferences(const QString& settingsDatabase);
    ~UserPreferences();
    UserPreferences(const UserPreferences&) = delete;
    UserPreferences& operator=(const UserPreferences&) = delete;

    QString username();
    QString units();                // the unit system given to new jobs, as stored
    std::uint32_t formBackColor();  // red in the lowest byte, then green, then blue
    bool printMultigraphColor();    // only a stored True prints in colour
    bool showNewWorksheet();        // Null or empty count as True
    QString displayState();         // "ALL", "TABLE", "SOIL" or "NONE" as stored
    bool toolbarFlag(const QString& field);

    void setUsername(const QString& name);
    void setUnits(const QString& units);
    void setFormBackColor(std::uint32_t colour);
    void setPrintMultigraphColor(bool colour);
    void setShowNewWorksheet(bool show);
    void setDisplayState(const QString& state);
    // The flags of the buttons named by key, all in one update; the other flags keep their values.
    void setToolbarButtons(const std::map<QString, bool>& shownByKey);

private:
    Recordset& row();
    Value field(const QString& name);
    void write(const std::map<QString, Value>& fields);

    std::unique_ptr<DataControl> own_;
    DataControl* control_;
};

// A stored Yes/No value as a flag: a Bool as itself, a number or text by its leading number.
bool storedFlag(const Value& v);

} // namespace dorvik::data
