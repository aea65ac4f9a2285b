// The balance lab's page stands alone (nothing fetched, no scripts), draws every minute figure,
// and shows what it was given as text: labels escaped, secret settings hidden.
#include <gtest/gtest.h>

#include "content/lab/BalancePage.h"
#include "content/lab/BalanceReport.h"
#include "content/lab/ReportComparison.h"

namespace minicade::content {
namespace {

// Each search restarts one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// One run of three minutes whose crowd grows by the same amount each minute: 10 gives 10, 20, 30,
// in step with the 180 seconds passed on.
BalanceReport reportOf(std::string label, int crowd) {
    LabRun run;
    run.seed = 1;
    run.minutes.seed = 1;
    for (int minute = 1; minute <= 3; ++minute) {
        MinuteSample s;
        s.minute = minute;
        s.crowd = crowd * minute;
        s.weapons = {"sword"};
        run.minutes.minutes.push_back(s);
    }
    return buildReport(std::move(label), 180, {run});
}

TEST(LabPage, StandsAloneDrawsEveryFigureAndShowsItsInputAsText) {
    // The labels carry the characters that markup would interpret, and the crowds differ threefold
    // in each minute so that the comparison has a change to mark.
    std::vector<BalanceReport> reports{reportOf("shipped <waves>", 10), reportOf("dense & \"fast\"", 30)};
    ReportComparison changes = compareReports(reports[0], reports[1]);
    PageSetup setup{{1}, 180, {{"save.key=0123456789ABCDEF0123456789ABCDEF"}, {"arena.waves=/tmp/a<b>.waves"}}};
    const std::string page = balancePage(setup, reports, &changes);

    EXPECT_EQ(occurrences(page, "<svg"), std::size(kMinuteFigures));
    for (const char* outside : {"<script", "src=", "href=", "@import", "url("}) EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    // Only the first half of the value is searched for, so a page that cut the value short would
    // fail as well.
    EXPECT_EQ(page.find("0123456789ABCDEF"), std::string::npos);
    EXPECT_NE(page.find("save.key=(set)"), std::string::npos);
    for (const char* raw : {"<waves>", "a<b>", "& \"fast\""}) EXPECT_EQ(page.find(raw), std::string::npos) << raw;
    // Finding the escaped label shows that it was written out, not merely dropped.
    EXPECT_NE(page.find("shipped &lt;waves&gt;"), std::string::npos);
    EXPECT_NE(page.find("class=\"marked\""), std::string::npos);
}

}  // namespace
}  // namespace minicade::content
