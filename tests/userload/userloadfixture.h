#pragma once
// A job for the user-load search with a fixture catalogue of our own, so every figure can be worked by
// hand: one sand layer from 0 ft (100 pcf, Nq 20, c 0), no water table, vertical anchor with its head
// at 0.05 ft, English tension job shown to 40 ft. The head sits between two tenths so that every point
// lies a little below a whole foot whatever the rounding of sin 90 (the overburden list holds every
// tenth: the point reads the pressure at the whole foot above it). Series "WJ 4" costs 5 per foot and 20 per 80-inch section.
// Configurations (12-in helices, area 0.77 ft2, so the three points of a helix stand whole feet apart):
//   "11" one helix at the tip                       price 100
//   "21" two helices, at the tip and 3 ft above it  price 150
//   "22" the same, not priced for WJ 4              price 0
//   "31" three helices 3 ft apart                   price 200
//
// A helix at depth z carries 20 x 0.77 x 100 x (mean depth of its three points) lb, nothing above 5 ft:
// in tension the points lie at z, z - 1, z - 2 (1540 (z - 1)); in compression at z, z + 1, z + 2.

#include "engine/jobcontext.h"
#include "jobfixture.h"
#include "userload/series.h"

namespace dorvik::userload::testing {

struct UserLoadJob : engine::testing::JobFixture {
    UserLoadJob()
    {
        auto& lead = ctx.leadConfiguration();
        lead.connection().exec("DELETE FROM LeadConfiguration");
        lead.connection().exec("UPDATE AnchorFamily SET PriceFoot = 5, PriceUpset = 20 WHERE selection = 'WJ 4'");
        ctx.anchorFamily().requery();
        lead.requery();
        configuration("11", "12\"", "305 mm", 100, {{1, 0}});
        configuration("21", "12\",12\"", "305-305 mm", 150, {{1, 0}, {2, 36}});
        configuration("22", "12\"-12\" other", "305-305 mm", 0, {{1, 0}, {2, 36}});
        configuration("31", "12\"-12\"-12\"", "305-305-305 mm", 200, {{1, 0}, {2, 36}, {3, 72}});

        setJobInfo("anchortype", "tension");
        setJobInfo("watertable", "None");
        setJobInfo("overburdencorrection", "None");
        setJobInfo("depthshown", 40);
        setAnchor("anchorfamily", seriesIndex("WJ 1"));
        setAnchor("leadconfiguration", 0);
        setAnchor("leadconfigurex", 0);
        setAnchor("extensionlength", 20);
        setAnchor("installangle", 90);
        setAnchor("datumdepth", "0.05");
        addSoilLayer(0, {{"soiltype", "Sand"}, {"gamma", "100"}, {"phi", "30"}, {"NQ", "20"}, {"c", "0"}, {"NC", "9"}});
        requerySoil();
        ctx.mainWindow.userLoadInUse = true;
    }

    struct Helix {
        int number;
        double fromEnd; // in
    };
    void configuration(const char* key, const char* caption, const char* metricCaption, double price,
                       std::initializer_list<Helix> helices)
    {
        auto& lead = ctx.leadConfiguration();
        lead.addNew();
        lead.setField("selection", caption);
        lead.setField("selectionmetric", metricCaption);
        lead.setField("menulevel", key);
        lead.setField("PriceHelixWJ4", price);
        lead.setField("PriceHelixWJ1", 1);
        lead.update();
        for (const Helix& h : helices) {
            lead.addNew();
            lead.setField("menulevel", key);
            lead.setField("platenumber", h.number);
            lead.setField("platewidth", 12);
            lead.setField("platefromend", h.fromEnd);
            lead.update();
        }
    }
};

} // namespace dorvik::userload::testing
