// TDesignChecksReport: the second report page of the cycle modes, "Design Checks". The
// sized design, each check with its rule, formula, value, limit, margin and result, the
// charging window and what sets it, the charging table, the pressure-equipment category
// and the stored energy, all read from the document and its design-check inputs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/app/DesignChecks.h"
#include "core/report/PrintBase.h"

namespace vessaro {

class ProjectDocument;

class TDesignChecksReport : public TPrintBase
{
public:
    explicit TDesignChecksReport(ProjectDocument& doc);

    static constexpr const char* Title = "Design Checks";

    /** The standard sizes the page chooses from; none chosen without them. */
    void SetCatalogue(std::vector<CatalogueEntry> entries) { m_catalogue = std::move(entries); }
    /** Evaluates the checks from the document; false when the mode or the results give no page 2. A refused
        input gives a page that says so. */
    bool Prepare();
    const std::optional<DesignCheckReport>& Report() const { return m_outcome.report; }

protected:
    void SetupTitles() override;
    void ReportBody() override;

private:
    /** Text across the frame, broken at blanks into lines that fit. */
    void WriteWrapped(const std::string& text, int indent = 0);
    void Heading(const std::string& text);

    ProjectDocument& m_doc;
    DesignCheckOutcome m_outcome;
    std::optional<std::vector<CatalogueEntry>> m_catalogue;
};

} // namespace vessaro
