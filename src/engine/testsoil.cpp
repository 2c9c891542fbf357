#include "engine/testsoil.h"

#include "engine/module1.h"
#include "engine/soilcorrelations.h"
#include "platform/services.h"

#include <optional>

namespace dorvik::engine {

namespace {

const QString kPass = QStringLiteral("PASS");
const QString kFail = QStringLiteral("FAIL");

// A number as the messages write it: leading blank when not negative, no 0 before the point
// (" 5", "-2", " .5"). A text that is wholly a number is written the same way.
QString messageNumber(const Value& v)
{
    if (v.isNumber() || v.isBool())
        return v.toNumberText();
    double parsed = 0;
    if (v.isText() && isWhollyNumber(v.textValue(), &parsed))
        return numberToText(parsed);
    return v.toText();
}

QString fail(const QString& action, const QString& message, const QString& title)
{
    if (action == QLatin1String("DOTELL")) {
        if (platform::MessageService* messages = platform::services().messages)
            messages->show(message, platform::Buttons::Ok, platform::Icon::None, title);
    }
    return kFail;
}

} // namespace

QString TESTSOIL(JobContext& job, const QString& ACTION)
{
    data::Recordset& soils = job.soilLayers();

    // 1. Soil layers at all.
    if (soils.recordCount() == 0)
        return fail(ACTION, QStringLiteral("Please enter soil profile first"), QStringLiteral("error"));

    // The type word is compared exactly: "Tieback" is not a tieback job. A Null type matches nothing.
    const Value anchortype = jobInfoField(job, QStringLiteral("anchortype"));
    std::optional<QString> typeWord;
    if (!anchortype.isNull())
        typeWord = anchortype.toText().left(7);
    const bool tieback = typeWord && *typeWord == QLatin1String("tieback");
    const bool soilnail = typeWord && *typeWord == QLatin1String("soilnai");

    // 2. A tieback is designed against its failure surface.
    if (tieback && job.faults().recordCount() < 2)
        return fail(ACTION, QStringLiteral("Tiebacks require a failure surface"), QStringLiteral("error"));

    // Remember the soil grid's row so that a passing check leaves the user where they were. A row
    // deleted just before has no bookmark: start from the first one then.
    if (!soils.hasCurrent())
        soils.moveFirst();
    const data::Bookmark mark = soils.bookmark();
    soils.moveFirst();
    Value firstDepth = soils.field(QStringLiteral("depth"));
    const double top1 = LengthFromJobUnits(job, firstDepth);

    // 3. Ground level at 0 (tieback and soil-nail jobs follow their ground profile instead).
    if (top1 != 0 && typeWord && !tieback && !soilnail)
        return fail(ACTION, QStringLiteral("First soil layer must be at 0"), QStringLiteral("Run validation"));

    // 4. Under a ground profile the soil must reach up to its highest point (least y, y grows downward).
    //    Both sides in the job's length unit, as stored.
    if ((tieback || soilnail) && job.profiles().recordCount() >= 1) {
        data::Recordset& profiles = job.profiles();
        profiles.moveFirst();
        double leastY = profiles.field(QStringLiteral("y")).leadingNumber();
        for (profiles.moveNext(); !profiles.eof(); profiles.moveNext()) {
            const double y = profiles.field(QStringLiteral("y")).leadingNumber();
            if (y < leastY)
                leastY = y;
        }
        if (firstDepth.leadingNumber() > leastY)
            return fail(ACTION,
                        QStringLiteral("First soil layer must be a minimum of") + numberToText(leastY)
                            + QStringLiteral(" due to profile settings."),
                        QStringLiteral("Run validation"));
    }

    // 5. Two layers with one top: only neighbours in recordset order are compared.
    soils.moveFirst();
    Value previous = soils.field(QStringLiteral("depth"));
    for (;;) {
        soils.moveNext();
        if (soils.eof())
            break;
        const Value depth = soils.field(QStringLiteral("depth"));
        if (valuesEqual(depth, previous))
            return fail(ACTION, QStringLiteral("More than one soil layer at ") + messageNumber(depth),
                        QStringLiteral("Run validation"));
        previous = depth;
    }

    // 6. Every layer has a soil type the engine knows: a layer without one would count as no soil at
    //    all (no friction, no helix capacity) with no word to the user.
    for (soils.moveFirst(); !soils.eof(); soils.moveNext()) {
        if (soil::familyByFirstFourLetters(soils.field(QStringLiteral("soiltype"))) == SoilFamily::None)
            return fail(ACTION,
                        QStringLiteral("No soil type for the soil layer at ")
                            + messageNumber(soils.field(QStringLiteral("depth"))),
                        QStringLiteral("Run validation"));
    }
    soils.moveFirst();
    soils.setBookmark(mark);
    return kPass;
}

} // namespace dorvik::engine
