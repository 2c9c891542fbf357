// Which anchors get rows, the 45-degree message, the weak-soil scan and re-finding the current anchor.

#include "run/resulttable.h"
#include "runtesting.h"

#include "data/datacontrol.h"
#include "engine/module1.h"

#include <functional>
#include <limits>
#include <memory>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::run;
using namespace dorvik::run::testing;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {

// Counts the anchors that got rows: each computed anchor has one row whose number cell starts with
// "Number:". The closing row has no such prefix, so a run that computed nothing counts 0.
int blocksIn(const std::vector<PlatesRow>& rows)
{
    int n = 0;
    for (const PlatesRow& r : rows)
        n += r.anchornumber.startsWith("Number:") ? 1 : 0;
    return n;
}

} // namespace

// One departure from a complete anchor and what the run must make of it. The two outcomes are
// separate: an anchor may be left out silently (false, false) or left out with the 45-degree
// message (false, true).
struct ValidationCase {
    const char* name;
    const char* jobType;
    std::function<void(RunJob&)> setUp; // on slot 1, a complete WJ 1 anchor "32" of 20 ft at 90 degrees
    bool computed;
    bool message;
};

// Carries nothing but the parameter. The plain TESTs below share its name, not this class: they
// run on the default fixture, while the parameterised cases are listed under the prefix "Cases/".
class AnchorValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(AnchorValidation, LeavesOutIncompleteAnchors)
{
    const ValidationCase& c = GetParam();
    RunJob job;
    job.setJobInfo("anchortype", c.jobType);
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    // Comes after catalogueAnchor, which leaves its slot current, so the change lands on an anchor
    // that is otherwise complete and the outcome can be put down to that change alone.
    c.setUp(job);
    job.table();
    const auto rows = job.plates();
    EXPECT_EQ(blocksIn(rows), c.computed ? 1 : 0);
    if (!c.computed) {
        // Stricter than a count of 0: an anchor that is left out may not leave a stray row of its
        // block behind either, only the closing row remains.
        EXPECT_EQ(rows, std::vector<PlatesRow>{closingRow()});
    }
    const QStringList texts = job.services.messages.texts();
    if (c.message) {
        // An ASSERT because the checks below call front(), which an empty list does not allow; an
        // EXPECT would carry on into them.
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts.front(), "Minimum Installation angle of 45 degrees for grout friction piles.");
        EXPECT_EQ(job.services.messages.shown.front().buttons, platform::Buttons::Ok);
        EXPECT_EQ(job.services.messages.shown.front().title, QString());
    } else {
        EXPECT_TRUE(texts.isEmpty()) << texts.join("; ").toStdString();
    }
}

// Writes to the current anchor, which is slot 1 in the cases below. Taking a Value lets the cases
// pass numbers, texts and nulls alike.
static void set(RunJob& j, const char* f, const Value& v) { j.setAnchor(f, v); }

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorValidation,
    ::testing::Values(
        ValidationCase{"Complete", "tension", [](RunJob&) {}, true, false},
        ValidationCase{"Length099", "tension", [](RunJob& j) { set(j, "extensionlength", 0.99); }, false, false},
        ValidationCase{"Length1", "tension", [](RunJob& j) { set(j, "extensionlength", 1); }, true, false},
        ValidationCase{"NoSeries", "tension", [](RunJob& j) { set(j, "anchorfamily", Value::null()); }, false, false},
        ValidationCase{"CatalogueWithoutNumber", "tension",
                       [](RunJob& j) { set(j, "leadconfigurex", Value::null()); }, false, false},
        ValidationCase{"UserConfigurationWithoutNumber", "tension",
                       [](RunJob& j) {
                           set(j, "leadconfiguration", 6);
                           set(j, "leadconfigurex", Value::null());
                       },
                       true, false},
        ValidationCase{"SoilNailWithoutSeriesOrConfiguration", "soilnail",
                       [](RunJob& j) {
                           set(j, "anchorfamily", Value::null());
                           set(j, "leadconfiguration", Value::null());
                           set(j, "leadconfigurex", Value::null());
                       },
                       true, false},
        ValidationCase{"NoAngle", "tension", [](RunJob& j) { set(j, "installangle", Value::null()); }, false, false},
        ValidationCase{"GroutFrictionAt449", "compression",
                       [](RunJob& j) {
                           set(j, "calculate", "2");
                           set(j, "installangle", 44.9);
                       },
                       false, true},
        ValidationCase{"GroutFrictionAt45", "compression",
                       [](RunJob& j) {
                           set(j, "calculate", "2");
                           set(j, "installangle", 45);
                       },
                       true, false},
        ValidationCase{"SteelFrictionAt30", "compression",
                       [](RunJob& j) {
                           set(j, "calculate", "2");
                           set(j, "FRICTIONMATERIAL", "STEEL");
                           set(j, "installangle", 30);
                       },
                       true, false},
        ValidationCase{"BearingOnlyConcreteAt30", "compression",
                       [](RunJob& j) {
                           set(j, "calculate", "0");
                           set(j, "installangle", 30);
                       },
                       true, false},
        // A free slot still holding a grout friction configuration at a flat angle is told too.
        ValidationCase{"FreeSlotWithFlatGroutFriction", "compression",
                       [](RunJob& j) {
                           set(j, "extensionlength", 0);
                           set(j, "calculate", "1");
                           set(j, "installangle", 30);
                       },
                       false, true}),
    namedBy([](const ValidationCase& c) { return c.name; }));

TEST(AnchorValidation, IncompleteAnchorBetweenCompleteOnesIsLeftOut)
{
    RunJob job;
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    job.catalogueAnchor(2, "WJ 1", "32", 20);
    // Works on slot 2, still current from the line above. Moved below the next catalogueAnchor it
    // would spoil anchor 3 instead.
    job.setAnchor("leadconfigurex", Value::null());
    job.catalogueAnchor(3, "WJ 1", "32", 12);
    // Makes the anchor that will be left out the current one. The run writes no rows for it, so
    // the position check at the end shows that restoring the position does not depend on having
    // results.
    job.selectAnchor(2);
    const TableResult result = job.table();
    EXPECT_EQ(result.anchorsWritten, 2);
    QStringList numbers;
    for (const PlatesRow& r : job.plates())
        if (r.anchornumber.startsWith("Number:"))
            numbers << r.anchornumber;
    // The numbers are those stored with the anchors, not a running count of the blocks: the second
    // block is still number 3.
    EXPECT_EQ(numbers, (QStringList{"Number:1", "Number:3"}));
    // The anchor current before the run is current after it, although it was left out.
    EXPECT_EQ(job.ctx.anchors().absolutePosition(), 1);
}

// A stored value no anchor can have (not finite, or beyond 1000 ft / 360 degrees) makes the anchor
// incomplete, naming the field; values within the physical range pass as ever.
TEST(AnchorValidation, ImpossibleStoredValuesMakeTheAnchorIncomplete)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The limit is one physical length whatever the unit: 1000 ft is 304.8 m, so a metric length
    // of 304 passes and 305 does not, and for "cpdistance1" 304e3 and 305e3 lie on either side of
    // 304,800 mm. Both ends are covered, as -1e308 is refused too, and the limit itself still
    // passes (1000 ft, -360 degrees).
    struct Case {
        const char* units;
        const char* field;
        Value value;
        bool impossible;
    } cases[] = {
        {"English", "extensionlength", 1e308, true}, {"English", "extensionlength", inf, true},
        {"English", "datumdepth", -1e308, true},     {"English", "installangle", inf, true},
        {"English", "installangle", 1e308, true},    {"English", "cpwidth1", 1e308, true},
        {"English", "discdistance2", inf, true},     {"English", "extensionlength", 1000.5, true},
        {"English", "extensionlength", 1000, false}, {"English", "installangle", -360, false},
        {"Metric", "extensionlength", 305, true},    {"Metric", "cpdistance1", 305e3, true},
        {"Metric", "extensionlength", 304, false},   {"Metric", "cpdistance1", 304e3, false},
    };
    // One job serves all neighbouring cases of the same units. The table lists the English cases
    // first and the metric ones after them, so only two jobs are built; mixing the order would
    // still work but build more.
    std::unique_ptr<RunJob> made;
    for (const Case& c : cases) {
        // True for the first case and whenever the job at hand has the other units. The test for
        // null must come first, as the second half dereferences the job.
        if (!made || engine::isMetricJob(made->ctx) != (QLatin1String(c.units) == QLatin1String("Metric"))) {
            made.reset(); // its test services go before the next job's come
            made = std::make_unique<RunJob>();
            made->setJobInfo("units", c.units);
            made->catalogueAnchor(1, "WJ 1", "32", 20);
        }
        RunJob& job = *made;
        const Value before = job.ctx.anchors().field(c.field);
        job.setAnchor(c.field, c.value);
        // Without a shotgun angle the anchor's own "installangle" is judged, which the angle cases
        // rely on.
        const AnchorRun a = validateAnchor(job.ctx, false, std::nullopt);
        // Put back before the checks, so that the next case starts from a complete anchor again,
        // whatever this one found.
        job.setAnchor(c.field, before);
        EXPECT_EQ(a.complete, !c.impossible) << c.units << " " << c.field << " " << c.value.toText().toStdString();
        // Compares the field's name as well, since an anchor could be incomplete for another
        // reason. With a possible value both sides are the empty string.
        EXPECT_EQ(a.impossible ? a.impossible->field : QString(), c.impossible ? QString::fromLatin1(c.field) : QString());
    }
}

// Such an anchor gets no "Length:Inf" rows: it is left out and told, the anchors beside it computed.
TEST(AnchorValidation, AnAnchorWithAnImpossibleValueIsLeftOutAndTold)
{
    RunJob job;
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    job.catalogueAnchor(2, "WJ 1", "32", 20);
    job.setAnchor("extensionlength", std::numeric_limits<double>::infinity());
    job.table();
    QStringList numbers;
    for (const PlatesRow& r : job.plates()) {
        if (r.anchornumber.startsWith("Number:"))
            numbers << r.anchornumber;
        // Looks at every row, not only the "Number:" ones, and ignores case so that both "Inf" and
        // "inf" are caught.
        EXPECT_FALSE(r.platedepth.contains("inf", Qt::CaseInsensitive)) << r.platedepth.toStdString();
    }
    EXPECT_EQ(numbers, QStringList{"Number:1"});
    // Comparing the whole list also fixes the number of messages: one for anchor 2 and none for
    // anchor 1.
    EXPECT_EQ(job.services.messages.texts(),
              QStringList{"Anchor 2 was left out of the results: its field \"extensionlength\" holds inf, a value "
                          "no anchor can have. Please enter it again."});
    EXPECT_EQ(job.services.messages.shown.front().icon, platform::Icon::Warning);
}

// A soil layer holding a value no soil can have would make every helix "Inf": the run says which layer
// and field, and computes no anchor.
TEST(AnchorValidation, ImpossibleSoilValuesAreFoundAndNamed)
{
    const double inf = std::numeric_limits<double>::infinity();
    // As with anchors, the size counts and not the sign (-1e10 is refused), and an empty field is
    // no impossible value. The depth limit is tried at 999 and 1001.
    struct Case {
        const char* field;
        Value value;
        bool impossible;
    } cases[] = {
        {"gamma", "1e308", true}, {"phi", "1e300", true}, {"c", Value(-1e10), true}, {"N", "2e9", true},
        {"adhesion", "5e9", true}, {"depth", Value(-inf), true}, {"depth", 1001.0, true},
        {"gamma", "120", false}, {"c", "2000000", false}, {"depth", 999.0, false}, {"N", Value::null(), false},
    };
    RunJob job;
    job.sand();
    job.addSoilLayer(10, {{"soiltype", "Clay"}, {"c", "1000"}, {"gamma", "115"}});
    for (const Case& c : cases) {
        data::Recordset& layers = job.ctx.soilLayers();
        layers.moveLast();
        // Remembers the clay layer, because the cursor is moved away before the scan and the old
        // value has to go back into this same row.
        const dorvik::data::Bookmark clay = layers.bookmark();
        const Value before = layers.field(c.field);
        layers.setAndUpdate(c.field, c.value);
        // Leaves the changed layer, so the scan has to find it from another row and return to
        // where it started.
        layers.moveFirst();
        const std::optional<ImpossibleValue> found = impossibleSoilValue(job.ctx);
        EXPECT_EQ(layers.absolutePosition(), 0); // the grid's row stays
        layers.setBookmark(clay);
        layers.setAndUpdate(c.field, before);
        EXPECT_EQ(found.has_value(), c.impossible) << c.field << " " << c.value.toText().toStdString();
        if (found && c.impossible) {
            EXPECT_EQ(found->field, c.field);
        }
    }
    // A text no number field of ours would take, as another program may have written it.
    job.ctx.soilLayers().connection().exec("UPDATE SoilLayers SET NQ = '1e400' WHERE depth = 10");
    // The UPDATE went past the recordset, which has to be read again to see it. The loop above has
    // restored each value, so NQ is the only impossible one left.
    job.ctx.soilLayers().requery();
    const std::optional<ImpossibleValue> found = impossibleSoilValue(job.ctx);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->field, "NQ");
    // 1e400 is beyond the largest double, about 1.8e308, so it reads as infinity and is told as
    // "inf" rather than as the stored text.
    EXPECT_EQ(impossibleSoilMessage(*found), "No anchor was computed: the soil layer at depth 10 holds inf in its "
                                             "field \"NQ\", a value no soil can have. Please enter it again.");
}

TEST(AnchorValidation, ASoilValueNoSoilCanHaveLeavesEveryAnchorOutAndIsTold)
{
    RunJob job;
    job.sand(Value("1e308"));
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    job.table();
    // The anchor itself is complete; the soil alone stops the run, and the message names the layer
    // instead of an anchor.
    EXPECT_EQ(job.plates(), std::vector<PlatesRow>{closingRow()});
    EXPECT_EQ(job.services.messages.texts(),
              QStringList{"No anchor was computed: the soil layer at depth 0 holds 1e+308 in its field \"gamma\", "
                          "a value no soil can have. Please enter it again."});
}

TEST(AnchorValidation, AnImpossibleShotgunAngleIsNamedToo)
{
    RunJob job;
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    // The angle handed in takes the place of the stored one, which is a valid 90 degrees. The
    // finding is still reported under "installangle".
    const AnchorRun a = validateAnchor(job.ctx, false, Value(1e308));
    EXPECT_FALSE(a.complete);
    ASSERT_TRUE(a.impossible.has_value());
    EXPECT_EQ(a.impossible->field, "installangle");
    EXPECT_EQ(impossibleValueMessage(Value(1), "installangle", 1e308),
              "Anchor 1 was left out of the results: its field \"installangle\" holds 1e+308, a value no anchor "
              "can have. Please enter it again.");
}

// A series no catalogue row has, or a helix count that is missing or no count at all, as an older or
// damaged file may store: the anchor is left out and named in the words of the window that mends it,
// the others are computed.
TEST(AnchorValidation, AnUnknownSeriesOrHelixCountLeavesTheAnchorOutAndIsTold)
{
    // Null is told for the helix configuration but is not among the series cases: an anchor
    // without any series is left out silently, as the NoSeries case above expects.
    struct Case {
        const char* field;
        Value value;
        const char* told;
    } cases[] = {
        {"anchorfamily", Value(99), "product series"},
        {"anchorfamily", Value(-3), "product series"},
        {"anchorfamily", Value(1e308), "product series"},
        {"leadconfiguration", Value::null(), "helix configuration"},
        {"leadconfiguration", Value(999), "helix configuration"},
        {"leadconfiguration", Value(-1), "helix configuration"},
        {"leadconfiguration", Value("abc"), "helix configuration"},
    };
    for (const Case& c : cases) {
        RunJob job;
        job.sand();
        job.catalogueAnchor(1, "WJ 1", "32", 20);
        job.catalogueAnchor(2, "WJ 1", "32", 20);
        // Written as another program would: the field's own type would not take 1e308.
        job.ctx.anchors().connection().exec(
            QStringLiteral("UPDATE Anchors SET %1 = ? WHERE anchornumber = 2").arg(QString::fromLatin1(c.field)),
            {c.value});
        // Needed for the run to see the value written straight through the connection.
        job.ctx.anchors().requery();
        const TableResult result = job.table();
        EXPECT_EQ(result.anchorsWritten, 1) << c.field << " " << c.value.toText().toStdString();
        QStringList numbers;
        for (const PlatesRow& r : job.plates())
            if (r.anchornumber.startsWith(QLatin1String("Number:")))
                numbers << r.anchornumber;
        EXPECT_EQ(numbers, QStringList{"Number:1"}) << c.field;
        EXPECT_EQ(job.services.messages.texts(),
                  QStringList{QStringLiteral("Anchor 2 was left out of the results: its %1 is not one the program "
                                             "knows. Please choose it again with Series on the toolbar.")
                                  .arg(QString::fromLatin1(c.told))})
            << job.services.messages.texts().join("; ").toStdString();
    }
    // A free slot with a stored series stays silent.
    RunJob job;
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    // A length of 0 marks the slot as free, which spares it the message about series 99. The
    // 45-degree message differs: it is given for a free slot too.
    job.setAnchorFields(2, {{"anchorfamily", Value(99)}, {"extensionlength", Value(0)}});
    job.table();
    EXPECT_TRUE(job.services.messages.texts().isEmpty());
}

TEST(AnchorValidation, RefindsTheCurrentAnchorAmongRepeatedNumbers)
{
    RunJob job;
    job.sand();
    // An old job may repeat an anchor number: slots 3 and 4 both numbered 7, slot 4 current.
    job.ctx.anchors().connection().exec("DROP INDEX Anchors_keyorder");
    job.selectAnchor(3);
    job.setAnchor("anchornumber", 7);
    job.selectAnchor(4);
    job.setAnchor("anchornumber", 7);
    job.table();
    // Positions count from 0, so this is slot 4. A search by number alone would stop at the first
    // 7, in slot 3, and give 2.
    EXPECT_EQ(job.ctx.anchors().absolutePosition(), 3);
}

TEST(AnchorValidation, AnchorWhoseNumberIsGoneLeavesACurrentRow)
{
    RunJob job;
    job.sand();
    job.selectAnchor(5);
    // The saved row is gone and its number too: the same position is current again.
    reselectAnchor(job.ctx, Value(42), std::nullopt, 4);
    // No anchor is numbered 42 and there is no bookmark, so the position given last decides.
    EXPECT_EQ(job.ctx.anchors().absolutePosition(), 4);
    reselectAnchor(job.ctx, Value(42), std::nullopt, 99);
    // Position 99 is past the last row, so the first row becomes current; -1 with a null number
    // below ends there as well. A current row is left in each case.
    EXPECT_EQ(job.ctx.anchors().absolutePosition(), 0);
    reselectAnchor(job.ctx, Value::null(), std::nullopt, -1);
    EXPECT_EQ(job.ctx.anchors().absolutePosition(), 0);
    reselectAnchor(job.ctx, Value(6), std::nullopt, 0);
    // A number that exists wins over the position: anchor 6 is at position 5, although position 0
    // was passed.
    EXPECT_EQ(job.ctx.anchors().absolutePosition(), 5);
}

// One value set on a clay layer, and whether the scan must call the soil weak for it.
struct WeakCase {
    const char* units;
    const char* field;
    const char* value;
    bool weak;
};

class WeakSoil : public ::testing::TestWithParam<WeakCase> {};

TEST_P(WeakSoil, VerySoftOrLooseLayers)
{
    RunJob job;
    job.setJobInfo("units", GetParam().units);
    // A layer with none of the tested fields filled in. The cases expecting false show that
    // missing values do not count as weak, and those expecting true that the scan goes on to the
    // second layer.
    job.addSoilLayer(0, {{"soiltype", "Sand"}, {"gamma", "110"}});
    job.addSoilLayer(10, {{"soiltype", "Clay"}, {GetParam().field, GetParam().value}});
    EXPECT_EQ(hasWeakSoil(job.ctx), GetParam().weak);
}

// The bounds themselves are not weak: N is weak below 4, c below 500 psf and phi below 28.5. The
// value 0.1 is exempt for N and c. In metric that exemption has to be tested before converting,
// since 0.1 kPa is about 2.1 psf and would otherwise count as weak.
INSTANTIATE_TEST_SUITE_P(
    Bounds, WeakSoil,
    ::testing::Values(WeakCase{"English", "N", "3", true}, WeakCase{"English", "N", "4", false},
                      WeakCase{"English", "N", "0.1", false}, WeakCase{"English", "c", "499", true},
                      WeakCase{"English", "c", "500", false}, WeakCase{"English", "c", "0.1", false},
                      WeakCase{"English", "phi", "28.4", true}, WeakCase{"English", "phi", "28.5", false},
                      // 23.9 kPa = 499.2 psf; 24 kPa = 501.3 psf; 0.1 kPa is compared as stored.
                      WeakCase{"Metric", "c", "23.9", true}, WeakCase{"Metric", "c", "24", false},
                      WeakCase{"Metric", "c", "0.1", false}),
    namedBy([](const WeakCase& c) { return caseName(c.units, c.field, c.value); }));
