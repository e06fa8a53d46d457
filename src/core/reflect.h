#pragma once
// The driver names of `main`'s fields.
namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;

void reflectMain(main& m, platform::Registry& r);

}  // namespace yoi
