#include "growth/content.h"

#include "core/main.h"

namespace yoi {

void loadTables(const std::string&, TablesContent&, std::vector<Problem>&) {}
void applyTables(const TablesContent&, charaste&, main&, platform::Assets&) {}

}  // namespace yoi
