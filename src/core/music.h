#pragma once
// The music switch: plays tune k (1 field, 2 dungeon/victory, 3 battle) when music is on.
namespace yoi {

class main;

void musicons(main& m, int k);

}  // namespace yoi
