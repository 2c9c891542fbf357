#pragma once
// A fixture job with the configuration dialog's model on it, opened on an anchor slot.

#include "configure/configuremodel.h"
#include "engine/jobfixture.h"
#include "support/fixtures.h"

#include <QString>

namespace dorvik::configure::testing {

struct ConfigureJob : engine::testing::JobFixture {
    ConfigureModel model{ctx};
    int stores = 0;

    ConfigureJob() { model.onStored = [this] { ++stores; }; }

    // Opens the dialog's model on anchor slot `slot`.
    bool openOn(int slot = 1)
    {
        selectAnchor(slot);
        return model.open();
    }
    // The anchor's field as the job file holds it.
    Value file(const char* field, int slot = 1) { return stored("Anchors", field, slot - 1); }
    // The anchor's field as the dialog holds it: what a save would write.
    Value held(const char* field) { return model.stored(QString::fromLatin1(field)); }
    // Clicks option `index` of a group as the user does.
    static void click(OptionGroup& group, int index) { group.select(index); }
    // Sets a price of the settings database's catalogue and reads the catalogue again.
    void setPrices(const QString& column, const QString& levelLike, const Value& price)
    {
        dorvik::testing::execOnFile(folder.settingsDatabase(),
                                    "UPDATE LeadConfiguration SET " + column + " = ? WHERE menulevel LIKE ?",
                                    {price, Value(levelLike)});
        ctx.leadConfiguration().requery();
    }
};

} // namespace dorvik::configure::testing
