#pragma once
// The commands of the main window that belong to subsystems built elsewhere (file commands, the
// calculation run, dialogs, printing, the user-load and shotgun windows). The menus and the toolbar
// always call through here; a subsystem registers its routine under the routine's name when it is
// linked in, so nobody edits the menu code to wire a command. An unregistered command does nothing.

#include <QString>
#include <functional>
#include <map>

namespace dorvik::mainwindow {

class CommandRegistry {
public:
    using Command = std::function<void()>;
    using TextCommand = std::function<void(const QString&)>;

    void set(const QString& name, Command command) { commands_[name] = std::move(command); }
    void setText(const QString& name, TextCommand command) { textCommands_[name] = std::move(command); }
    void remove(const QString& name)
    {
        commands_.erase(name);
        textCommands_.erase(name);
    }
    bool has(const QString& name) const { return commands_.count(name) || textCommands_.count(name); }

    // Runs the named command; false when none is registered under that name.
    bool run(const QString& name) const;
    bool run(const QString& name, const QString& argument) const;

    std::map<QString, Command>& commands() { return commands_; }
    std::map<QString, TextCommand>& textCommands() { return textCommands_; }

private:
    std::map<QString, Command> commands_;
    std::map<QString, TextCommand> textCommands_;
};

// Names under which the subsystems register. Commands without an argument:
namespace cmd {
inline const QString FileNew = QStringLiteral("mnuFileNew_Click");
inline const QString FileSave = QStringLiteral("mnuFileSave_Click");
inline const QString FileSaveAs = QStringLiteral("mnuFileSaveAs_Click");
inline const QString FileDelete = QStringLiteral("mnuFileDelete_Click");
inline const QString FilePageSetup = QStringLiteral("mnuFilePageSetup_Click");
inline const QString FilePrint = QStringLiteral("mnuFilePrint_Click");
inline const QString FilePrintForm = QStringLiteral("mnuFilePrintForm_Click");
inline const QString FilePrintGraph = QStringLiteral("mnuFilePrintGraph_Click");
inline const QString FilePrintMultiGraph = QStringLiteral("mnuFilePrintMultiGraph_Click");
inline const QString FilePreview = QStringLiteral("mnufilePreview_Click");
inline const QString ShowProfile = QStringLiteral("mnuShowProfile_click");
inline const QString ViewTable = QStringLiteral("MnuViewTable_Click");
inline const QString ViewGraph = QStringLiteral("MnuViewGraph_Click");
inline const QString ViewGraphall = QStringLiteral("MnuViewGraphall_Click");
inline const QString ShowUserOptions = QStringLiteral("frmUser.Show");             // one shared instance, modeless
inline const QString ShowConfigure = QStringLiteral("FrmConfigure.Show");          // one shared instance, modeless
inline const QString ShowProperties = QStringLiteral("frmproperties.Show");        // a new instance, modeless
inline const QString ShowShotgun = QStringLiteral("FrmShotgun.Show");              // one shared instance, modeless
inline const QString ShowUserLoad = QStringLiteral("FrmUserLoad.Show");            // one shared instance, modeless
inline const QString ShowCatalogueOptions = QStringLiteral("frmOptions.Show");     // a new instance, modeless
inline const QString ShowSoilNail = QStringLiteral("FrmSoilNail.Show");            // a new instance, modeless, on
                                                                                   // shared().jobdatabasename
inline const QString ShowSoilEdit = QStringLiteral("frmSoilEdit.Show");            // a new instance, modal, on the active job
// Commands with a text argument:
inline const QString OpenJob = QStringLiteral("OpenJob");             // "open" or a path
inline const QString SetAnchorType = QStringLiteral("SetAnchorType"); // a type key
inline const QString Run = QStringLiteral("mnurun_click");            // a run action such as "ALL"
inline const QString ShowBrowser = QStringLiteral("frmBrowser.Show"); // the starting address
} // namespace cmd

} // namespace dorvik::mainwindow
