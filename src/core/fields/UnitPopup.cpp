#include "fields/UnitPopup.h"

namespace vessaro {

std::vector<UnitPopup> PopupColumns(const UnitPopup& items)
{
    std::vector<UnitPopup> columns;
    for (const UnitPopupItem& item : items) {
        if (columns.empty() || item.breakBefore)
            columns.emplace_back();
        columns.back().push_back(item);
    }
    return columns;
}

void AddUnitItems(UnitPopup& items, size_t baseCount, const std::string& exampleUnits,
                  const std::function<void(const EEngrUnknownUnitInExample&)>& onUnknownExample)
{
    int previousKind = -1;
    for (const EngineeringUnitType& entry : EngineeringUnitList()) {
        try {
            unsigned char kind = 0;
            if (AcceptableUnit(entry.Name, kind, exampleUnits)) {
                if (items.size() > baseCount && kind != previousKind)
                    items.front().breakBefore = true;
                items.insert(items.begin(), UnitPopupItem{entry.RawName, UnitPopupItem::Command::Unit, false});
            }
        } catch (const EEngrUnknownUnitInExample& e) {
            onUnknownExample(e);
        }
        previousKind = entry.UnitKind;
    }
}

} // namespace vessaro
