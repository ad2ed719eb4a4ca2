// The card's options in the settings store.

#include "card/card.h"

#include "card/card_screen.h"
#include "common/failure.h"
#include "common/module_state.h"
#include "connection/settings_keys.h"
#include "connection/settings_store.h"
#include "host/seams.h"

#include <QCheckBox>
#include <QLineEdit>

namespace ardcard {

// Runs every option through step, so one failing control or setting does not stop the rest; it
// returns the first failure's description, or nullopt when every step succeeded.
std::optional<QString> Card::saveOrLoadOptions(int action, const QString& app,
                                               const QString& section) {
    ModuleState& state = moduleState();
    std::optional<QString> firstFailure;
    const auto step = [&](const auto& body) {
        try {
            body();
        } catch (const Failure& failure) {
            // Later failures are dropped; only the first is reported.
            if (!firstFailure)
                firstFailure = failure.description();
        } catch (const std::exception& failure) {
            if (!firstFailure)
                firstFailure = QString::fromUtf8(failure.what());
        }
    };
    // Each control is saved from, or loaded into, its widget under the key's name, with the key's
    // fallback as default.
    const auto control = [&](const keys::Key& key, QObject* widget, int kind) {
        step([&] {
            SetGetRegControl(action, app, section, keys::name(key), widget, kind,
                             keys::fallback(key));
        });
    };

    control(keys::CompanyDir, ui_->txtCompPath, RegText);
    // Read after the CompanyDir control, so on load the shared text follows the loaded box, and on
    // save it matches what was saved.
    state.CompanyDirText = ui_->txtCompPath->text();
    control(keys::OnlyOpenTrans, ui_->ChkOnlyOpenTrans, RegValue);
    control(keys::ReadNegdiName, ui_->chkNegdiName, RegValue);
    control(keys::ShowHeadDetails, ui_->chkShowHeadDetails, RegValue);
    control(keys::DateOrder, ui_->chkDateOrder, RegValue);
    control(keys::ShowAgeing, ui_->chkShowAgeing, RegValue);

    // Grid state and the two directory values are written only when saving; loading here does not
    // read the grid state back.
    if (action == RegSave) {
        step([&] { SaveSetting(app, section, keys::name(keys::GridState), gridState()); });
        step([&] { SaveSetting(app, section, keys::name(keys::MainDrive), state.MainDrive); });
        step([&] { SaveSetting(app, section, keys::name(keys::MainDir), state.MainDir); });
    } else if (action == RegLoad) {
        state.MainDrive =
            ReadSetting(app, section, keys::name(keys::MainDrive), keys::fallback(keys::MainDrive));
        state.MainDir =
            ReadSetting(app, section, keys::name(keys::MainDir), keys::fallback(keys::MainDir));
    }
    return firstFailure;
}

void Card::SetGetRegParams(int Action, const QString& RegApp, const QString& RegSection) {
    // Options are a convenience: a store that cannot be read or written
    // leaves the controls as they are.
    saveOrLoadOptions(Action, RegApp, RegSection);
}

void Card::cmdSave_Click() {
    // Every option is still tried; the clerk learns that the save failed.
    if (const std::optional<QString> failure = saveOrLoadOptions(RegSave, kRegApp, kRegSection))
        host::messageBox().show(QStringLiteral("תקלה"), *failure, host::MessageIcon::Critical);
}

} // namespace ardcard
